#include "engine/io/Http.h"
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

// A refusal that no retry would change ends a command at its first answer. The logout, which the device does
// alone, is answered inside its call, and the log says how it went.
TEST_F(RetryTest, AFinalRefusalFailsAtOnceAndALogoutSucceedsInsideItsCall) {
    const Player player = Play();
    proxy.Spoil("GET /session", Fault::Reply(R"({"errors":[44]})"), FaultProxy::ALWAYS);
    int failures = 0;
    const CommandPtr command = player.commands->GetSession({}, [&](const CommandPtr&) { ++failures; });
    constexpr Errors REFUSED[] = {Errors::ERROR_EXTERNAL_LOGIN_FAILED};
    command->AddFinalErrors(REFUSED);
    Run(command);
    RunFor(5);
    EXPECT_EQ(command->Status(), Fail);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(proxy.Requests("GET /session").size(), 1u);

    const CommandPtr logout = player.commands->Logout(LogAnswer(LogType::Log, "Successfully logout : "),
                                                      LogAnswer(LogType::Log, " logout Failed : "));
    logout->Execute();
    EXPECT_EQ(logout->Status(), Success);
    EXPECT_TRUE(Logged("Successfully logout : ReturnedData StatusCode=0 has errors:(NONE)"));
    EXPECT_FALSE(Logged("logout Failed"));
    EXPECT_FALSE(player.caches->IsFilePresent(CacheKind::LOGIN_DATA));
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

// Stepped frames take no real time, and a request's time-out is counted in them alone: an answer that a busy
// machine is slow to give comes in the next frame, as it does on an idle one, and not as a time-out.
TEST_F(RetryTest, AStepOutwaitsAnAnswerThatTakesLongerThanItsTimeOut) {
    proxy.Spoil("GET /settings", Fault::Stall(0.75));
    const Task<HttpResponse> sent =
        Http::Send({.url = proxy.Url() + "/reedmere/api/settings", .timeoutSeconds = 0.25f});
    Step();
    ASSERT_TRUE(sent.IsDone());
    const HttpResponse answer = Await(sent);
    EXPECT_EQ(answer.error, "");
    EXPECT_NE(answer.status, 0);
}

// A request is answered in the frame after the one that sent it, whenever in that frame the server answered.
TEST_F(RetryTest, AQuickAnswerStillComesInTheNextFrame) {
    // Polled first in the next frame, this stands for a machine quick enough to answer during the frame.
    const auto answered = [] {
        Http::WaitForOpenRequests();
        return true;
    };
    const Task<> quickServer = Loop::Current().Wait(Phase::Input, answered, {});
    std::optional<Task<HttpResponse>> sent;
    Loop::Post([&] { sent = Http::Send({.url = proxy.Url() + "/reedmere/api/settings"}); });
    Step();
    ASSERT_TRUE(quickServer.IsDone() && sent);
    EXPECT_FALSE(sent->IsDone());
    Step();
    EXPECT_TRUE(sent->IsDone());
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
