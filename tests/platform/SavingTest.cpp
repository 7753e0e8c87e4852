/*
 * Plays whole sessions against a running server, through a proxy that can spoil chosen requests,
 * and checks which copy of the game wins: the one in memory, on the device or on the server. Play
 * gives a player that can save at once; after Start a test logs in and loads for itself. Players
 * started on the same device meet the cache that earlier ones left there, so the order of sessions
 * within a test matters. PlayAlsoOn and Start("away") bring in a second device.
 */
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "platform/ClientTest.h"
#include "platform/Device.h"
#include "platform/client/LocalUserStore.h"

namespace platform {
namespace {

using enum ServerCommandStatus;
using testing::ElementsAre;

// Adds to ClientTest the state that two tests begin with: a device that is ahead of its server.
class SavingTest : public ClientTest {
protected:
    /// Leaves 10 coins at level 1 on the server, and 20 at level 2 on the device alone.
    void LeaveUnsentProgress() {
        const Player player = Play();
        player.profile->level = 1;
        Save(player, 10);
        // Save takes only the coins, so the level has to be set on the profile beforehand.
        player.profile->level = 2;
        // Five lost requests use up the first attempt and its four silent retries, so the save of
        // 20 does not arrive and only the device's copy has it.
        proxy.Spoil("POST /user", Fault::DropRequest(), 5);
        Save(player, 20);
        // Ends this player before a further attempt could succeed; the next one has to start from
        // what lies on the device.
        player.context->DestroyNow();
    }
};

TEST_F(SavingTest, ASaveComesBackOnAnotherDeviceExactly) {
    const Player player = Play();
    // The names are not in alphabetical order, so the comparison on the other device also shows
    // that their order is kept.
    player.game->fish = {{"tench", 1}, {"bream", 2}, {"perch", 3}};
    player.profile->level = 7;
    // The amount is 2^53 + 1, the first whole number a double cannot hold. Anything on the way
    // that went through a double would bring back a number ending in 992.
    EXPECT_EQ(Save(player, 9'007'199'254'740'993)->Status(), Success);

    const auto sent = proxy.Requests("POST /user").at(0);
    EXPECT_THAT(sent.headers, testing::IsSupersetOf(
                                  std::map<std::string, std::string>{{"is-diff", "n"},
                                                                     {"new-save", "y"},
                                                                     {"save-seq", "1"},
                                                                     {"retry", "n"},
                                                                     {"NewHttpClient", "true"},
                                                                     {"X-Client-Platform", "android"},
                                                                     {"Content-Type", "application/json"}}));
    // MatchesRegex has to match the whole body, so this holds the order of the fields and even the
    // space before the closing true.
    EXPECT_THAT(
        sent.body,
        testing::MatchesRegex(
            R"(\{"user":\{.*"userGame":\{.*"Level":7,"Name":""\},"userGameBucket":.*,"return_user": true\})"));

    const Player elsewhere = PlayAlsoOn("away", player);
    EXPECT_EQ(elsewhere.game->ToJson(),
              R"({"coins":9007199254740993,"fish":{"tench":1,"bream":2,"perch":3}})");
    EXPECT_EQ(elsewhere.profile->level, 7u);
    // Profile and record must share one object: a level set on the profile reaches the next save
    // only through the record.
    EXPECT_EQ(elsewhere.account->record.userGame->publicData, elsewhere.profile);
}

TEST_F(SavingTest, EveryAttemptRaisesTheSequence) {
    const Player player = Play();
    // Four ways for one attempt to fail. The last is a readable answer without error codes, but it
    // lacks the userGame and is retried like the others. The fifth attempt meets no fault.
    for (const Fault& fault :
         {Fault::DropRequest(), Fault::DropAnswer(), Fault::CutShort(), Fault::Reply(R"({"errors":[]})")}) {
        proxy.Spoil("POST /user", fault);
    }
    EXPECT_EQ(Save(player, 5)->Status(), Success);
    std::vector<std::string> attempts;
    for (const auto& request : proxy.Requests("POST /user")) {
        attempts.push_back(request.headers.at("save-seq") + request.headers.at("retry"));
    }
    // Each entry joins save-seq and retry, so "2y" is sequence 2, sent as a retry. The number
    // rises even after a lost answer, when the server may already have received the save.
    EXPECT_THAT(attempts, ElementsAre("1n", "2y", "3y", "4y", "5y"));
    EXPECT_EQ(CoinsOnServer(), 5);
}

TEST_F(SavingTest, AStaleDeviceIsToldToRestartAndThenLoadsTheNewerGame) {
    const Player stale = Play();
    const Player newer = PlayAlsoOn("away", stale);
    Save(newer, 1);
    Save(newer, 2);
    // This device loaded its game before both saves of the other one, so its own is refused.
    const CommandPtr refused = Save(stale, 99);
    EXPECT_EQ(refused->Status(), Restart);
    EXPECT_TRUE(refused->HasError(Errors::ERROR_RELOAD));
    Load(stale);
    // Being unsent is not enough to win. The 99 coins were built on an older game and give way to
    // the server's 2, unlike the progress from LeaveUnsentProgress, which is kept.
    EXPECT_EQ(stale.game->coins, 2);
}

// Both devices loaded the same game: the save that came first is kept, and the other device is sent to load
// it rather than being told that its own was kept too.
TEST_F(SavingTest, OfTwoDevicesThatSaveOnOneGameTheSecondLoadsTheFirstsSave) {
    const Player laptop = Play();
    const Player tablet = PlayAlsoOn("away", laptop);
    EXPECT_EQ(Save(laptop, 1)->Status(), Success);
    const CommandPtr second = Save(tablet, 2);
    EXPECT_EQ(second->Status(), Restart);
    EXPECT_TRUE(second->HasError(Errors::ERROR_RELOAD));
    EXPECT_EQ(CoinsOnServer(), 1);
    Load(tablet);
    EXPECT_EQ(tablet.game->coins, 1);
    // Loading put the tablet back in step with the server, so its next save is accepted.
    EXPECT_EQ(Save(tablet, 3)->Status(), Success);
    EXPECT_EQ(CoinsOnServer(), 3);
}

TEST_F(SavingTest, UnsentProgressSurvivesWhateverTheLoadAnswers) {
    LeaveUnsentProgress();
    // The progress is left once, before the loop, so each round relies on the earlier ones having
    // kept it. The final round has no fault and follows the Restart, to show that this answer did
    // not cost the device its copy either.
    const std::pair<std::optional<Fault>, ServerCommandStatus> cases[] = {
        {std::nullopt, Success},
        {Fault::Status(500), Success},
        {Fault::Delay(16), Success},
        {Fault::DropAnswer(), Success},
        {Fault::CutShort(), Success},
        {Fault::Reply("{}"), Success},
        {Fault::Reply(R"({"errors":[23]})"), Restart},
        {std::nullopt, Success},
    };
    for (const auto& [fault, status] : cases) {
        Player player = Start();
        LogIn(player, {.userId = "ann"});
        if (fault) {
            // Spoils a single request, so a load that tries again gets a true answer.
            proxy.Spoil("GET /user", *fault);
        }
        EXPECT_EQ(Load(player)->Status(), status);
        EXPECT_EQ(player.game->coins, 20);
        EXPECT_EQ(player.profile->level, 2u);
    }
}

TEST_F(SavingTest, ALoadThatIsCutShortAnswersWithACodeAndTouchesNothing) {
    const Player home = Play();
    Save(home, 10);
    Player player = Start("away");
    // Ties the new device to the first player before it logs in. The account then has a save on
    // the server and no copy on this device.
    server.Query("INSERT INTO devices (id, player) VALUES (?, ?)",
                 {player.context->Resolve<Device>()->uniqueIdentifier, home.userID});
    LogIn(player, {.userId = "ann"});
    // With each load spoiled there is nothing to fall back on, so the command has to end with a
    // code.
    proxy.Spoil("GET /user", Fault::CutShort(), FaultProxy::ALWAYS);
    EXPECT_THAT(Load(player)->Data()->errors, ElementsAre(Errors::ERROR_DESERIALISING_ON_RESUME));
    EXPECT_EQ(player.game->coins, 0);
    // A cache file written here would later pass for a game that was not received.
    EXPECT_FALSE(player.caches->IsFilePresent(CacheKind::USER_DATA));
}

TEST_F(SavingTest, AValueThatDoesNotFitCostsOnlyItself) {
    // The coins are text where a number belongs, placed between values that fit. They fall back to
    // 0, while the level and the fish are read.
    const auto guest = server->PlantGuest(R"({"public":{"level":4},"coins":"many","fish":{"pike":1}})");
    const Player player = Play(guest.accountID);
    EXPECT_EQ(player.game->ToJson(), R"({"coins":0,"fish":{"pike":1}})");
    EXPECT_EQ(player.profile->level, 4u);
    EXPECT_THAT(player.constants->deserialisationErrors, ElementsAre(testing::HasSubstr("coins")));
}

TEST_F(SavingTest, ADamagedOrMissingCacheStopsNeitherSavingNorLoading) {
    const Player player = Play();
    const std::filesystem::path cache = player.caches->PathOf(CacheKind::USER_DATA);
    // The cache is stored as digits alone. Three of the damaged contents below are digits too, so
    // they are wrong in a less obvious way than "pond".
    EXPECT_EQ(Files::Read(cache)->find_first_not_of("0123456789"), std::string::npos);
    std::filesystem::remove(cache);
    EXPECT_EQ(Save(player, 1)->Status(), Success);

    int64_t coins = 1;
    for (const char* damage : {"", "12", "999", "001002003", "pond", "{\"user\":"}) {
        Files::Write(cache, damage);
        EXPECT_EQ(Save(player, ++coins)->Status(), Success);
        // The save has just rewritten the cache, so it is damaged again before loading. The coins
        // expected next then have to come from the server.
        Files::Write(cache, damage);
        EXPECT_EQ(Play().game->coins, coins) << damage;
    }
    // A damaged file is set aside under a number, not lost; "pond" is the fifth content in the
    // list.
    EXPECT_EQ(Files::Read(cache.string() + ".damaged-5"), "pond");
}

TEST_F(SavingTest, AQueueThatReadsButIsNoListIsSetAsideAndTheNewEntryQueued) {
    const Player player = Start();
    const std::filesystem::path queue = player.caches->PathOf(CacheKind::MARK_READ);
    // Valid JSON, but an object where the queue expects a list.
    player.caches->Write(CacheKind::MARK_READ, R"({"messageID": "m1"})");
    // Reads the raw file, as its stored form need not be the text given to Write.
    const std::string damaged = *Files::Read(queue);
    player.caches->Queue(CacheKind::MARK_READ, "m2");
    EXPECT_EQ(Json(player.caches->ReadQueue(CacheKind::MARK_READ)).Dump(), R"(["m2"])");
    EXPECT_EQ(Files::Read(queue.string() + ".damaged-1"), damaged);
}

TEST_F(SavingTest, ARestoredBackupCanBeSavedOverANewerWipedGame) {
    const Player player = Play();
    const UserData& record = player.account->record;
    // The backup is made first and the two empty saves follow, so the server's sequence has moved
    // past it.
    player.client->SaveUserBackup(record.user, record.userGame, R"({"coins":40})");
    Save(player, 0);
    Save(player, 0);

    player.constants->FORCE_LOAD_LOCAL = true;
    Load(player);
    EXPECT_EQ(player.game->coins, 40);
    // The flag serves one load. Left on, it would bring the backup back over later progress.
    EXPECT_FALSE(player.constants->FORCE_LOAD_LOCAL);
    EXPECT_EQ(Save(player, 41)->Status(), Success);
}

TEST_F(SavingTest, NothingOfOneAccountReachesTheNext) {
    LeaveUnsentProgress();
    Player player = Play();
    player.client->SaveUserBackup(player.account->record.user, player.account->record.userGame,
                                  R"({"coins":20})");
    // Clears the game in memory, so 20 coins seen later would have come from the cache, the backup
    // or the delayed load.
    player.game->GenerateDefaultState();

    // The first account's load is still on its way when the second logs in.
    proxy.Spoil("GET /user", Fault::Delay(1));
    player.commands->GetUser()->Execute();
    Step();
    // Interrupts the load before the second login, so its late answer must not fill the new
    // account's game.
    player.listener->InterruptAll();
    LogIn(player, {.userId = "bob"});
    Load(player);
    EXPECT_EQ(player.game->coins, 0);
    EXPECT_FALSE(player.client->HasBackupSave());

    // Fetches the settings while there is a network, as the offline request at the end needs a
    // copy on the device.
    Run(player.commands->GetSettings());
    player.account->OnLogoutRequested.Raise();
    EXPECT_FALSE(player.caches->IsFilePresent(CacheKind::USER_DATA));
    EXPECT_FALSE(player.caches->IsFilePresent(CacheKind::LOGIN_DATA));
    // The game's settings are nobody's, and let the next account start without a network.
    Http::SetNetworkAvailable(false);
    EXPECT_EQ(Run(player.commands->GetSettings())->Status(), Success);
}

// Reading the device's copy says which save it is, and nothing of what it holds: not the player's e-mail.
TEST_F(SavingTest, TheDevicesCopyIsLoggedByItsSequenceAlone) {
    const Player player = Play();
    EXPECT_EQ(Save(player, 9)->Status(), Success);
    const auto store = player.context->Resolve<LocalUserStore>();
    auto copy = store->GetLocalUserData();
    ASSERT_TRUE(copy && copy->user && copy->userGame);
    User user = *copy->user;
    user.email = "ann@pond.example";
    // Passing null for the game leaves the stored one in place: its sequence is read again below.
    store->WriteCopy(CacheKind::USER_DATA, &user, nullptr, "");
    // Waits for the write to finish before the log is cleared, so the checks below concern only
    // the second read.
    Files::FinishWriting();
    log.clear();
    copy = store->GetLocalUserData();
    // Proves that the address was read; otherwise its absence from the log would show nothing.
    ASSERT_EQ(copy->user->email, "ann@pond.example");
    EXPECT_TRUE(Logged(fmt::format("PlatformServer.GetLocalUserData(USER_DATA) - save sequence {}",
                                   copy->userGame->save_seq)));
    EXPECT_FALSE(Logged("ann@pond.example"));
    EXPECT_FALSE(Logged("coins"));
}

TEST_F(SavingTest, TheDeviceRefillsAServerWhoseStoreWasDamaged) {
    Save(Play(), 30);
    server.Stop();
    // Done while the server is stopped, so it starts on a file that is no database.
    Files::Write(server.Options().dataFolder / "platform.db", std::string(8192, 'x'));
    server.Start();
    const Player player = Play();
    // Saves whatever the new player loaded. Had the device's copy not been used, this would store
    // 0 instead of 30.
    EXPECT_EQ(Save(player, player.game->coins)->Status(), Success);
    EXPECT_EQ(CoinsOnServer(), 30);
}

TEST_F(SavingTest, FlagsAndAnotherDataVersionAskForARestart) {
    const Player player = Play();
    // The answers carry no error code, only another data version or one flag, on the game or on
    // the user. Each must end in Restart, not count as a successful save.
    for (const char* answer :
         {R"({"serverVersion":2,"userGame":{"id":1}})", R"({"userGame":{"id":1,"reset":true}})",
          R"({"userGame":{"id":1,"maintenance":true}})",
          R"({"user":{"maintenance":true},"userGame":{"id":1}})"}) {
        proxy.Spoil("POST /user", Fault::Reply(answer));
        EXPECT_EQ(Save(player, 1)->Status(), Restart) << answer;
    }
}

TEST_F(SavingTest, MisuseThrowsAndSendsNothing) {
    // Start without a login: both calls must throw out of Execute itself.
    const Player player = Start();
    EXPECT_THROW(player.commands->GetUser()->Execute(), std::logic_error);
    EXPECT_THROW(player.commands->SaveUserInAccountProvider(0)->Execute(), PlayerIDInvalidException);
    // Gives a request that was wrongly queued a frame in which to reach the proxy.
    Step();
    EXPECT_TRUE(proxy.Requests().empty());
}

} // namespace
} // namespace platform
