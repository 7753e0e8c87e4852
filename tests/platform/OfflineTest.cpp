/*
 * Takes the network away, or makes the server fail, and checks what the client queues, keeps on
 * the device and sends once it is back. Several runs of one guest on the default device share that
 * device's files, which is how a game passes from one run to the next. Coming back takes more than
 * fifteen seconds, so the tests skip the clock past that before they expect a request to go out.
 * Commands that can neither be answered nor queued stay in RetryNoisy, and a test retries or
 * interrupts them.
 */
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "foundation/config/BuildConfiguration.h"
#include "platform/ClientTest.h"

namespace platform {
namespace {

using enum ServerCommandStatus;
using testing::ElementsAre;
using OfflineTest = ClientTest;

/// Saves as soon as it hears that the client is going online, as the save loop does.
struct EagerSaver final : Object, IOfflineSubscribable {
    void GoOnline() override {
        ++returns;
        // Only started and not waited for, because this runs inside the client's own return to the
        // server.
        commands->SaveUserInAccountProvider(1)->Execute();
    }
    void GoOffline() override {}

    Ref<ServerCommandFactory> commands;
    int returns = 0;
};

TEST_F(OfflineTest, QueuesAreSentInOrderAfterMoreThanFifteenSeconds) {
    const Player player = Play();
    Http::SetNetworkAvailable(false);
    player.client->LogError({.msg = "oops"});
    for (const CommandPtr& command :
         {player.commands->MarkAsRead(5), player.commands->AddHC("gift", 20, 3),
          player.commands->MarkListAsRead({6, 7}), player.commands->InitialiseHCBalance("start", 5),
          player.commands->SpendHC("hurry", 4, 1)}) {
        EXPECT_EQ(Run(command)->Status(), Success);
        EXPECT_FALSE(command->ExecutedOnline());
    }

    Http::SetNetworkAvailable(true);
    // After 15.5 seconds the client still answers by itself, with no news; one second more takes
    // it past the limit, and the same call brings it back online.
    loop.Skip(15.5);
    EXPECT_TRUE(Ask<NewsData>(player.commands->CheckNews())->newsItems.empty());
    // Counted before the call that reconnects, so that the queues it sends are part of the list.
    const size_t before = proxy.Requests().size();
    loop.Skip(1);
    EXPECT_FALSE(Ask<NewsData>(player.commands->CheckNews())->newsItems.empty());

    std::vector<std::string> sent;
    const auto requests = proxy.Requests();
    for (const auto& request : std::span(requests).subspan(before)) {
        sent.push_back(request.path.substr(request.path.find("api/") + 4) + " " + request.body);
    }
    // The order is that of the queues, not of the calls: the spend was made last and goes first,
    // and the opening balance goes before the gift made ahead of it. The marks as read keep their
    // order, then comes the report, and last the news request that brought the client back.
    EXPECT_THAT(sent, ElementsAre(R"(hc/spend {"item":"hurry","cost":-4,"quantity":1,"last_transaction":0})",
                                  R"(hc/earn {"source":"start","amount":5,"last_transaction":0})",
                                  R"(hc/earn {"source":"gift","amount":20,"last_transaction":0})",
                                  R"(mailbox/read { "mail_item_id": 5 })",
                                  R"(mailbox/read { "mail_item_id": [6,7] })",
                                  testing::StartsWith(R"(log {"code":0,"version":0,"msg":"oops")"), "news "));

    // Going online again must not send the queues a second time. The balance is -4 + 5 + 20 = 21,
    // and adding 0 reads it without a change.
    player.client->GoOnline();
    EXPECT_EQ(Ask<HCTransactionData>(player.commands->AddHC("none", 0))->current_hc, 21);
}

TEST_F(OfflineTest, AGamePlayedOfflineAcrossRunsReachesTheServer) {
    const Player first = Play();
    // Asked for while online, so that the second run, which has no network, can still get its
    // settings.
    Run(first.commands->GetSettings());
    Save(first, 1);
    Http::SetNetworkAvailable(false);
    Save(first, 2);
    EXPECT_TRUE(Save(first, 3)->HasError(Errors::OFFLINE_OK));
    // One save online and two offline make 2, not 3: the second offline save does not raise the
    // number again.
    EXPECT_EQ(first.account->record.userGame->save_seq, 2u);

    const Player second = Play();
    EXPECT_EQ(Run(second.commands->GetSettings())->Status(), Success);
    EXPECT_EQ(second.game->coins, 3);
    Save(second, 4);

    Http::SetNetworkAvailable(true);
    // Logging in with the network back must keep the 4 saved offline, not the 1 that the server
    // had last.
    const Player third = Play();
    EXPECT_EQ(third.game->coins, 4);
    EXPECT_TRUE(Save(third, 5)->ExecutedOnline());
    EXPECT_EQ(proxy.Requests("POST /user").back().headers.at("save-seq"), "3");
    EXPECT_EQ(CoinsOnServer(), 5);
}

// Without a server the device's copy is the save: it is answered once it is written, and a copy that
// cannot be written is a failed save that the player hears of, not a success.
TEST_F(OfflineTest, AnOfflineSaveIsAnsweredOnceOnTheDiskAndAFailedOneIsNotASuccess) {
    const Player player = Play();
    Save(player, 1);
    Http::SetNetworkAvailable(false);
    const CommandPtr saved = Save(player, 2);
    EXPECT_EQ(saved->Status(), Success);
    EXPECT_TRUE(saved->HasError(Errors::OFFLINE_OK));
    // Another run on the same device reads the copy straight after the answer, so it must already
    // be on the disk.
    EXPECT_EQ(Play().game->coins, 2);

    // The path leads through device.json, which is a file, so no folder can be made there and the
    // write fails.
    player.constants->cachedDataPath = TempDir() / "home/device.json/not-a-folder";
    const CommandPtr failed = Save(player, 3);
    EXPECT_EQ(failed->Status(), RetryNoisy);
    EXPECT_TRUE(failed->HasError(Errors::OFFLINE_ERROR));
    EXPECT_TRUE(Logged("not-a-folder"));
    // The command would otherwise go on waiting for the player after the test is done with it.
    failed->Interrupt();
}

TEST_F(OfflineTest, ASubscriberMaySaveWhileTheClientComesBack) {
    const Player player = Play();
    const auto saver = std::make_shared<EagerSaver>();
    saver->commands = player.commands;
    player.client->Subscribe(saver);
    // One failed check is enough to take the client offline, so the gift below goes into the
    // queue.
    proxy.Spoil("GET /platform", Fault::Status(503));
    player.client->CheckConnectionStatus();
    Step();
    EXPECT_FALSE(player.client->IsOnline());
    Run(player.commands->AddHC("gift", 20));

    player.game->coins = 8;
    // Skips past the fifteen seconds during which the client does not try the server again.
    loop.Skip(16);
    player.client->CheckConnectionStatus();
    Step(2);
    EXPECT_EQ(saver->returns, 1);
    EXPECT_EQ(CoinsOnServer(), 8);
    // The subscriber's save starts while the client is coming back; even so, the queued gift goes
    // out exactly once.
    EXPECT_EQ(proxy.Requests("POST /hc/earn").size(), 1u);
}

TEST_F(OfflineTest, WhatCannotBeDoneOfflineWaitsForThePlayerAndNeverFails) {
    Http::SetNetworkAvailable(false);
    const Player player = Start();
    const CommandPtr login = Run(player.commands->Login({.deviceId = "d", .userId = "ann"}));
    // However often the player retries without a network, the login keeps waiting and does not
    // turn into a failure.
    for (int i = 0; i < 6; ++i) {
        player.listener->RetryWaiting();
        EXPECT_EQ(login->Status(), RetryNoisy);
    }
    EXPECT_TRUE(login->HasError(Errors::OFFLINE_ERROR));

    // Earning is normally queued and succeeds offline; with offline play forbidden it has to wait
    // as the login does.
    player.context->Resolve<BuildConfiguration>()->allowOfflinePlay = false;
    const CommandPtr earning = Run(player.commands->AddHC("gift", 1));
    EXPECT_EQ(earning->Status(), RetryNoisy);
    // Interrupted so that the retry below concerns only the login.
    earning->Interrupt();

    Http::SetNetworkAvailable(true);
    player.listener->RetryWaiting();
    RunUntilIdle(login);
    EXPECT_EQ(login->Status(), Success);
}

TEST_F(OfflineTest, AReportThatCannotBeQueuedIsNotReportedForEver) {
    const Player player = Play();
    player.client->GoOffline();
    // With no folder to write to, the report cannot be queued, and that failure is logged as an
    // error itself.
    player.constants->cachedDataPath = TempDir() / "home/device.json/not-a-folder";
    int errors = 0;
    const Subscription reporting = Log::OnLine().Subscribe([&](const LogLine& line) {
        if (line.type == LogType::Error) {
            ++errors;
            // Reporting from inside the log's own callback can log again and come back here, which
            // would go on without end if each failed report were logged.
            player.client->LogError({.msg = line.text});
        }
    });
    Log::Error("The first");
    // One error is the line below the subscription and the other is the failure to queue its
    // report; the report of that second error must log nothing more.
    EXPECT_EQ(errors, 2);
}

} // namespace
} // namespace platform
