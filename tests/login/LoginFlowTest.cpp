#include "engine/io/Files.h"
#include "foundation/localisation/LocalisedText.h"
#include "login/LoginTest.h"
#include "login/flow/LoginNodes.h"
#include "login/persistence/ConsentAndVersion.h"

#include <sys/stat.h>

namespace login {
namespace {

using testing::HasSubstr;

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status{};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

class LoginFlowTest : public LoginTest {};

TEST_F(LoginFlowTest, ANewGuestChoosesANewGameAndConsents) {
    PlayNewGuest();
    EXPECT_TRUE(core->IsCoreLoaded());
    EXPECT_EQ(account->GetAccountType(), AccountTypes::GUEST);
    EXPECT_NE(account->GetLocalSaveUserGameID(), 0u);
    EXPECT_TRUE(account->GetGDPRConsent());
    // The login's one save makes the player's game on the server, with the consent.
    EXPECT_EQ(server.Query("SELECT save_seq FROM players").at(0).Number(0), 1);
    EXPECT_FALSE(Shows("LoginCoreView"));
    EXPECT_FALSE(Shows("LoginGDPRView"));

    // The account file holds tokens: it is the owner's alone, as is a folder made for it.
    EXPECT_EQ(ModeOf(account->SavePath()), 0600u);
}

TEST_F(LoginFlowTest, AReturningGuestIsSignedInWithoutAScreen) {
    PlayNewGuest();
    const uint32_t userGameID = account->GetLocalSaveUserGameID();
    Relaunch();
    EXPECT_TRUE(FinishLogin());
    EXPECT_EQ(account->GetLocalSaveUserGameID(), userGameID);
    EXPECT_EQ(server.Query("SELECT id FROM players").size(), 1u);
    EXPECT_EQ(
        std::ranges::count_if(
            log, [](const LogLine& line) { return line.text.find("EnterLoginScene") != std::string::npos; }),
        1);
}

TEST_F(LoginFlowTest, StartingAgainAndAgainBeforePlayingRaisesNoSequence) {
    TestAccountProvider::progressStarted = false;
    PlayNewGuest();
    for (int start = 0; start < 12; ++start) {
        Relaunch();
        ASSERT_TRUE(FinishLogin());
    }
    EXPECT_EQ(account->GetLocalSaveSequence(), 1u);
    EXPECT_EQ(server.Query("SELECT save_seq FROM players").at(0).Number(0), 1);
}

// A guest whose account file is damaged or gone meets the first screen as if new, which says what
// happened and how to take the pond back; a new player reads the usual words there.
TEST_F(LoginFlowTest, AGuestWhoseAccountFileIsDamagedOrDeletedIsToldAndRecoversTheirPond) {
    const auto description = [&] {
        return Find("LoginSelectAccountTypeView", "Description")->Get<LocalisedText>()->Key();
    };
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    EXPECT_EQ(description(), "LOGIN_CHOOSE_DESC");
    QuitFoundation();
    PlayNewGuest();
    game->coins = 40;
    ASSERT_TRUE(Save());
    const uint32_t userGameID = account->GetLocalSaveUserGameID();
    const auto file = account->SavePath();

    for (const bool damaged : {true, false}) {
        QuitFoundation();
        if (damaged)
            Files::Write(file, "{\"userAccount\": ");
        else
            Files::Remove(file);
        Launch();
        WaitFor("LoginSelectAccountTypeView");
        EXPECT_EQ(description(), damaged ? "LOGIN_ACCOUNT_DAMAGED" : "LOGIN_ACCOUNT_MISSING");
        Tap("LoginSelectAccountTypeView", "Recover");
        WaitFor("LoginRecoverAccountListView");
        RunUntil([&] { return bool(Find("LoginRecoverAccountListView", "Play")); });
        Tap("LoginRecoverAccountListView", "Play");
        ASSERT_TRUE(FinishLogin());
        EXPECT_EQ(account->GetLocalSaveUserGameID(), userGameID);
        EXPECT_EQ(game->coins, 40);
        EXPECT_FALSE(Shows("LoginGDPRView"));
    }
    // The damaged file was set aside, not thrown away.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-1"));
}

// A computer that lost its id is one that the server has never seen the guest play on: it is refused once,
// and the first screen says so and offers the other ways in, of which a new pond is taken at once.
TEST_F(LoginFlowTest, AGuestRefusedOnThisComputerIsAskedOnceAndToldWhatToDo) {
    const auto description = [&] {
        return Find("LoginSelectAccountTypeView", "Description")->Get<LocalisedText>()->Key();
    };
    PlayNewGuest();
    const std::string first = account->GetLocalSaveUserID().value_or("");
    QuitFoundation();
    std::filesystem::remove(DataDir() / "device.json");
    std::filesystem::remove(DataDir() / "device_backup.json");
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    RunFor(60);
    EXPECT_EQ(description(), "LOGIN_ACCOUNT_REFUSED");
    EXPECT_EQ(proxy.Requests("POST /loginNative").size(), 2u) << "the refused sign-in was asked again";
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    ASSERT_TRUE(FinishLogin());
    EXPECT_NE(account->GetLocalSaveUserID().value_or(first), first);
}

// While the server takes no new guests, a new player is asked for again only a few times, further and further
// apart, and then told to come back; the next press of New Game, once the server takes them, begins the pond.
TEST_F(LoginFlowTest, ANewGuestWhomTheServerDoesNotTakeIsAskedForAFewTimesThenTold) {
    proxy.Spoil("POST /loginNative", Fault::Reply(R"({"errors":[44]})"), FaultProxy::ALWAYS);
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    RunFor(60);
    EXPECT_FALSE(Shows("LoginSelectAccountTypeView"));
    WaitFor("LoginSelectAccountTypeView", 60);
    RunFor(60);
    EXPECT_EQ(proxy.Requests("POST /loginNative").size(), 1u + Login::NEW_GUEST_RETRIES);
    EXPECT_EQ(Find("LoginSelectAccountTypeView", "Description")->Get<LocalisedText>()->Key(),
              "LOGIN_NEW_GAME_REFUSED");
    proxy.Mend();
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    EXPECT_TRUE(FinishLogin());
}

// A server that fails the sign-in, however it fails, is as good as no network for a player who played here:
// the game opens with this computer's copy, and once the server answers again it goes online by itself and
// is given what was played meanwhile.
TEST_F(LoginFlowTest, AServerThatFailsTheSignInLeavesAPlayerWhoPlayedHerePlayingOn) {
    PlayNewGuest();
    int64_t coins = 10;
    for (const Fault& fault : {Fault::Status(500), Fault::Reply("<html>noise"), Fault::CutShort()}) {
        game->coins = coins;
        ASSERT_TRUE(Save());
        QuitFoundation();
        proxy.Spoil("", fault, FaultProxy::ALWAYS);
        Launch();
        ASSERT_TRUE(FinishLogin(200));
        persistence->StartSaveLoop();
        EXPECT_EQ(game->coins, coins);
        EXPECT_FALSE(Shows("LoginServerErrorView"));
        game->coins = ++coins;
        ASSERT_TRUE(Save());
        proxy.Mend();
        RunUntil([&] { return CoinsOnServer() == coins; }, 120);
        EXPECT_EQ(CoinsOnServer(), coins);
        EXPECT_TRUE(Get<PlatformServer>()->IsOnline());
    }
}

TEST_F(LoginFlowTest, AnEMailAccountLogsInByItsLink) {
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "LogIn");
    WaitFor("LoginCorvaneView");
    Type("LoginCorvaneView", "Email", "  a+b@pond.io ");
    Tap("LoginCorvaneView", "SendLink");
    RunUntil([&] { return !server.LoginLink().empty(); });
    EXPECT_EQ(server.OpenLoginLink(), 200);
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    ASSERT_TRUE(FinishLogin());
    EXPECT_EQ(account->GetAccountType(), AccountTypes::CORVANE_LOGIN);
    EXPECT_EQ(account->GetEmail(), "a+b@pond.io");
    EXPECT_FALSE(account->GetUnconfirmedCorvaneEmail());

    Relaunch();
    EXPECT_TRUE(FinishLogin());
    EXPECT_EQ(account->GetAccountType(), AccountTypes::CORVANE_LOGIN);
}

// A sign-in unused for a month has ended on the server, and so has the e-mail account's refresh: the
// player is asked for their address again, and the link finds their pond.
TEST_F(LoginFlowTest, AMonthAwayAsksForTheAddressAgainAndFindsThePond) {
    const auto logInByLink = [&] {
        WaitFor("LoginSelectAccountTypeView");
        Tap("LoginSelectAccountTypeView", "LogIn");
        WaitFor("LoginCorvaneView");
        Type("LoginCorvaneView", "Email", "a@pond.io");
        const std::string earlier = server.LastAnnouncement();
        Tap("LoginCorvaneView", "SendLink");
        RunUntil([&] { return server.LastAnnouncement() != earlier; });
        EXPECT_EQ(server.OpenLoginLink(), 200);
    };
    Launch();
    logInByLink();
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    ASSERT_TRUE(FinishLogin());
    const uint32_t userGameID = account->GetLocalSaveUserGameID();

    QuitFoundation();
    loop.Skip(31 * 86'400.0);
    Launch();
    logInByLink();
    ASSERT_TRUE(FinishLogin());
    EXPECT_EQ(account->GetAccountType(), AccountTypes::CORVANE_LOGIN);
    EXPECT_EQ(account->GetLocalSaveUserGameID(), userGameID);
}

TEST_F(LoginFlowTest, ConsentIsAskedUntilGiven) {
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Read");
    RunFor(2);
    EXPECT_TRUE(Shows("LoginGDPRView"));
    EXPECT_FALSE(login.IsDone());
    EXPECT_EQ(links, std::vector<std::string>{constants->PRIVACY_POLICY_LINK});
    Tap("LoginGDPRView", "Accept");
    EXPECT_TRUE(FinishLogin());
}

TEST_F(LoginFlowTest, ARecommendedUpdateCanBeSkippedAndARequiredOneCannot) {
    server.EditContent("settings.json", [](Json& settings) { settings["recommended_version_ios"] = 5; });
    Launch();
    WaitFor("LoginUpdateRecommendedNotificationView");
    Tap("LoginUpdateRecommendedNotificationView", "Update");
    EXPECT_TRUE(Shows("LoginUpdateRecommendedNotificationView"));
    Tap("LoginUpdateRecommendedNotificationView", "Skip");
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    ASSERT_TRUE(FinishLogin());

    server.EditContent("settings.json", [](Json& settings) { settings["min_version_ios"] = 5; });
    Relaunch();
    WaitFor("LoginUpdateRequiredNotificationView");
    Tap("LoginUpdateRequiredNotificationView", "Update");
    RunFor(5);
    EXPECT_TRUE(Shows("LoginUpdateRequiredNotificationView"));
    EXPECT_FALSE(login.IsDone());
}

TEST_F(LoginFlowTest, MaintenanceAsksToStartAgainUntilItEnds) {
    server.EditContent("settings.json", [](Json& settings) { settings["maintenance"] = true; });
    Launch();
    WaitFor("LoginServerErrorView");
    EXPECT_EQ(Find("LoginServerErrorView", "Message")->Get<LocalisedText>()->Key(), "ERROR_TEXT_23");
    server.EditContent("settings.json", [](Json& settings) { settings["maintenance"] = false; });
    Tap("LoginServerErrorView", "Confirm");
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    EXPECT_TRUE(FinishLogin());
}

TEST_F(LoginFlowTest, AFailedDownloadIsShownAndTriedAgain) {
    proxy.Spoil("GET /_manifest.json", Fault::Status(500));
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    WaitFor("LoginRequireGameRestartView");
    EXPECT_EQ(Find("LoginRequireGameRestartView", "Message")->Get<LocalisedText>()->Key(), "ERROR_TEXT_31");
    Tap("LoginRequireGameRestartView", "Restart");
    EXPECT_TRUE(FinishLogin());
    EXPECT_EQ(proxy.Requests("GET /_manifest.json").size(), 2u);
}

TEST_F(LoginFlowTest, AServerThatIsDownThenBackIsWaitedFor) {
    server.Stop();
    Launch();
    WaitFor("LoginServerErrorView", 120);
    server.Start();
    Tap("LoginServerErrorView", "Confirm");
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    EXPECT_TRUE(FinishLogin());
    EXPECT_EQ(server.Query("SELECT save_seq FROM players").at(0).Number(0), 1);
}

} // namespace
} // namespace login
