/*
 * Raises the events that ask for a retry or a restart and checks what GameResetListener does once
 * the player confirms its error screen. Requests that arrive while the screen is up are gathered
 * behind it, and one press settles them all. A restart outranks the retries. A command's Attempts
 * tell whether it was sent again, and restartRequests counts the restarts put on the bus.
 */
#include "ShellTest.h"
#include "foundation/EventBus.h"
#include "game/shell/GameResetListener.h"
#include "login/LoginCore.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/commands/ServerCommandListener.h"

using namespace game;

namespace {

class ResetListenerTest : public ShellTest {
protected:
    ResetListenerTest() {
        // As the game does, which restarts itself.
        Get<LoginCore>()->DisableResetHandling();
        listener = Get<GameResetListener>();
        listener->StartListener();
        restarts = Get<EventBus>();
        // The bus takes a plain pointer as the listener's identity, which the Ref gives up through
        // its arrow operator.
        restarts->AddListener(GlobalEventType::RestartWithoutLogout, listener.operator->(),
                              [this] { ++restartRequests; });
    }

    CommandPtr Command() { return Get<ServerCommandFactory>()->GetSettings(); }
    void NeedsRetry(const CommandPtr& command) {
        Get<ServerCommandListener>()->OnRequiresNoisyRetry.Raise(command);
    }
    void NeedsRestart(const CommandPtr& command) {
        Get<LoginCore>()->OnRestartWithoutLogoutRequired.Raise(command);
    }
    bool Shown() { return static_cast<bool>(stage->FindScene(GameResetListener::SERVER_ERROR_SCENE)); }
    // Waits for the screen to go and then two more frames, so that the sending that follows the
    // press is over before a test reads its counts.
    void Confirm() {
        RunUntil([&] { return Shown(); });
        Press(std::string(GameResetListener::SERVER_ERROR_SCENE), "Confirm");
        RunUntil([&] { return !Shown(); });
        Step(2);
    }

    Ref<GameResetListener> listener;
    Ref<EventBus> restarts;
    int restartRequests = 0;
};

TEST_F(ResetListenerTest, OneScreenSendsAgainEveryRequestThatCameWhileItWasUp) {
    const CommandPtr first = Command();
    const CommandPtr second = Command();
    NeedsRetry(first);
    NeedsRetry(second);
    Step();
    // The same command a second time must not be sent twice: its Attempts stay at 1 below.
    NeedsRetry(first);
    Confirm();
    EXPECT_EQ(first->Attempts(), 1);
    EXPECT_EQ(second->Attempts(), 1);
    EXPECT_EQ(restartRequests, 0);
}

TEST_F(ResetListenerTest, ARestartAskedForMeanwhileWinsOverTheRetries) {
    const CommandPtr failed = Command();
    NeedsRetry(failed);
    RunUntil([&] { return Shown(); });
    NeedsRestart(Command());
    Confirm();
    EXPECT_EQ(restartRequests, 1);
    // The waiting retry is dropped, not put off. After the next screen the command stands at 1
    // attempt and not 2.
    EXPECT_EQ(failed->Attempts(), 0);

    // The next request has a screen of its own.
    NeedsRetry(failed);
    Confirm();
    EXPECT_EQ(failed->Attempts(), 1);
    EXPECT_EQ(restartRequests, 1);
}

TEST_F(ResetListenerTest, TheLoginsCleanUpEndsTheListening) {
    // Ends the listening that the fixture began. The two starts that follow must count as one, or
    // the command would be sent twice.
    Get<LoginCore>()->OnRestarting.Raise();
    listener->StartListener();
    listener->StartListener();
    const CommandPtr failed = Command();
    NeedsRetry(failed);
    Confirm();
    EXPECT_EQ(failed->Attempts(), 1);

    Get<LoginCore>()->OnRestarting.Raise();
    NeedsRetry(failed);
    // Five frames give a screen time to appear if anything were still listening.
    Step(5);
    EXPECT_FALSE(Shown());
}

} // namespace
