#include "platform/ClientTest.h"
#include "platform/commands/BasicCommands.h"

namespace platform {
namespace {

using enum ServerCommandStatus;
using RetryTest = ClientTest;

TEST_F(RetryTest, FourSilentRetriesThenThreeForThePlayerThenFailure) {
    const Player player = Play();
    for (const Fault& fault :
         {Fault::Status(500), Fault::DropRequest(), Fault::Delay(16), Fault::CutShort()}) {
        proxy.Spoil("GET /session", fault);
    }
    proxy.Spoil("GET /session", Fault::Reply(R"({"errors":[17]})"), FaultProxy::ALWAYS);

    std::vector<ServerCommandStatus> statuses;
    int failures = 0;
    const CommandPtr command = player.commands->GetSession({}, [&](const CommandPtr&) { ++failures; });
    const Subscription watching =
        command->OnAfterExecution.Subscribe([&] { statuses.push_back(command->Status()); });
    Run(command);
    RunFor(5);
    EXPECT_EQ(proxy.Requests("GET /session").size(), 5u);
    for (int i = 0; i < 4; ++i) {
        player.listener->RetryWaiting();
        RunUntilIdle(command);
    }
    EXPECT_THAT(statuses, testing::ElementsAre(RetrySilent, RetrySilent, RetrySilent, RetrySilent, RetryNoisy,
                                               RetryNoisy, RetryNoisy, Fail));
    EXPECT_EQ(failures, 1);
}

TEST_F(RetryTest, ASlowAnswerIsWaitedForAndADroppedCommandStillRuns) {
    const Player player = Play();
    proxy.Spoil("POST /hc/earn", Fault::Delay(10));
    int attempts = 0;
    player.commands->AddHC("gift", 3, [&](const CommandPtr& command) { attempts = command->Attempts(); })
        ->Execute();
    RunFor(9);
    EXPECT_EQ(attempts, 0);
    RunFor(2);
    EXPECT_EQ(attempts, 1);
}

TEST_F(RetryTest, AnInterruptedCommandIsNotSentAgainAndRunsNoCallback) {
    const Player player = Play();
    const auto never = [](const CommandPtr&) { ADD_FAILURE(); };
    proxy.Spoil("GET /news", Fault::Status(500));
    const CommandPtr betweenAttempts = player.commands->CheckNews(never, never);
    betweenAttempts->Execute();
    RunUntil([&] { return betweenAttempts->Status() == RetrySilent; });
    player.commands->GetSession(never, never)->Execute();
    player.listener->InterruptAll();
    RunFor(1);
    EXPECT_EQ(proxy.Requests("GET /news").size(), 1u);

    proxy.Spoil("GET /mailbox", Fault::Status(500), 5);
    const CancellationSource source;
    const CommandPtr awaited = player.commands->CheckMailbox(never, never);
    const Task<> task = awaited->ExecuteAsync(source.Token());
    RunUntilIdle(awaited);
    source.Cancel();
    EXPECT_THROW(Await(task), Cancelled);
    EXPECT_EQ(awaited->Status(), Interrupted);
}

TEST_F(RetryTest, OneConfirmationRetriesEveryWaitingCommandUnlessARestartCame) {
    const Player player = Play();
    server.Stop();
    const CommandPtr mail = Run(player.commands->CheckMailbox());
    const CommandPtr save = Save(player, 6);
    server.Start();
    player.listener->RetryWaiting();
    RunUntilIdle(save);
    EXPECT_EQ(mail->Status(), Success);
    EXPECT_EQ(CoinsOnServer(), 6);

    proxy.Spoil("GET /news", Fault::Status(500), 5);
    const CommandPtr news = Run(player.commands->CheckNews());
    server.EditContent("settings.json", [](Json& settings) { settings["maintenance"] = true; });
    const CommandPtr settings = Run(player.commands->GetSettings());
    EXPECT_EQ(settings->Attempts(), 1);
    EXPECT_EQ(player.listener->PendingRestart(), settings);
    player.listener->RetryWaiting();
    EXPECT_EQ(news->Attempts(), 5);
}

TEST_F(RetryTest, EndingTheGameInTheMiddleOfCommandsIsSafe) {
    const Player player = Play();
    proxy.Spoil("GET /news", Fault::Status(500));
    player.commands->CheckNews()->Execute();
    Step();
    const Task<> loading = player.commands->GetUser()->ExecuteAsync();
    player.context->DestroyNow();
    RunFor(1);
    EXPECT_TRUE(loading.IsDone());
    EXPECT_EQ(proxy.Requests("GET /news").size(), 1u);
}

} // namespace
} // namespace platform
