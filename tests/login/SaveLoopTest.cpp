#include "foundation/EventBus.h"
#include "login/LoginTest.h"
#include "login/SingleRun.h"

namespace login {
namespace {

class SaveLoopTest : public LoginTest {
protected:
    size_t SavesSent() const { return proxy.Requests("POST /user").size(); }
};

TEST_F(SaveLoopTest, TheLoopSavesEveryTwentySecondsAndAQueuedSaveGoesAtOnce) {
    PlayNewGuest();
    const size_t before = SavesSent();
    RunFor(41);
    EXPECT_EQ(SavesSent(), before + 2);
    persistence->QueueSave();
    RunFor(1);
    EXPECT_EQ(SavesSent(), before + 3);
}

TEST_F(SaveLoopTest, ASaveOnItsWayHoldsAQueuedOneBackForFiveSecondsAndIsGivenUpAfterFifteen) {
    PlayNewGuest();
    ASSERT_TRUE(Save());
    // Counted as they begin: the proxy takes one request at a time, and would hide the second.
    int started = 0;
    persistence->OnPreSave.Add(core.Lock().get(), [&] { ++started; });
    proxy.Spoil("POST /user", Fault::Delay(8));
    persistence->QueueSave();
    RunFor(1);
    ASSERT_EQ(started, 1);
    persistence->QueueSave();
    RunFor(3);
    EXPECT_EQ(started, 1) << "a queued save went before its time";
    RunFor(2);
    EXPECT_EQ(started, 2) << "a queued save was dropped";
    RunFor(4);

    // A save whose answers never come back must not hold the next one off for ever.
    proxy.Spoil("POST /user", Fault::Delay(60), FaultProxy::ALWAYS);
    persistence->QueueSave();
    RunFor(16);
    ASSERT_EQ(started, 3);
    persistence->QueueSave();
    Step();
    EXPECT_EQ(started, 3) << "the call that lets the stale save go makes none itself";
    persistence->QueueSave();
    Step();
    EXPECT_EQ(started, 4);
    proxy.Mend();
}

TEST_F(SaveLoopTest, NothingIsSavedWhileBlockedOrBeforeTheLoop) {
    PlayNewGuest();
    persistence->StopSaveLoop();
    EXPECT_FALSE(Save());
    EXPECT_TRUE(Logged("[PersistenceManager.SaveGameAsync] Saves are blocked or disabled"));

    persistence->StartSaveLoop();
    const int blocker = 0;
    persistence->BlockSaving(&blocker);
    persistence->BlockSaving(&blocker);
    EXPECT_FALSE(Save());
    persistence->UnblockSaving(&blocker);
    EXPECT_FALSE(persistence->IsSavingBlocked());
    EXPECT_TRUE(Save());
}

TEST_F(SaveLoopTest, LosingTheFocusSaves) {
    PlayNewGuest();
    const size_t before = SavesSent();
    Loop::Current().OnFocus.Raise(false);
    EXPECT_TRUE(persistence->IsEmergencySaveRunning());
    RunUntil([&] { return !persistence->IsEmergencySaveRunning(); });
    EXPECT_EQ(SavesSent(), before + 1);
    Loop::Current().OnFocus.Raise(true);
    RunFor(1);
    EXPECT_EQ(SavesSent(), before + 1);
}

// The forced save is kept only so that closing can wait for it: what goes wrong in it is reported as it goes
// wrong, and not at the next loss of focus, which may never come.
TEST_F(SaveLoopTest, AForcedSaveThatFailsIsReportedAtOnce) {
    PlayNewGuest();
    const Subscription failing =
        persistence->OnPreSave.Subscribe([] { throw std::runtime_error("The disk is full"); });
    Loop::Current().OnFocus.Raise(false);
    RunUntil([&] { return !persistence->IsEmergencySaveRunning(); });
    EXPECT_THAT(TakeExceptions(), testing::ElementsAre(testing::HasSubstr("The disk is full")));
    Loop::Current().OnFocus.Raise(true);
}

// Closing the game waits out its save in frames that wait for the server's answer, not in frames that pass
// while the answer is on its way: a busy machine, whose server is slow to answer, closes in as many frames
// as an idle one, so that a run that starts the game again goes on from the same moment on either.
TEST_F(SaveLoopTest, ClosingSavesInTheSameFramesHoweverSlowlyTheServerAnswers) {
    PlayNewGuest();
    const auto framesToClose = [&] {
        const size_t before = SavesSent();
        Loop::Current().OnFocus.Raise(false);
        const int64_t start = Time::FrameCount();
        FinishSaving(persistence, [&] { loop.Step(FRAME); });
        EXPECT_FALSE(persistence->IsEmergencySaveRunning());
        EXPECT_EQ(SavesSent(), before + 1);
        Loop::Current().OnFocus.Raise(true);
        return Time::FrameCount() - start;
    };
    const int64_t idle = framesToClose();
    proxy.Spoil("POST /user", Fault::Stall(0.5));
    EXPECT_EQ(framesToClose(), idle);
}

TEST_F(SaveLoopTest, WipedDataIsReloadedFromTheBackupThreeTimesAndThenReported) {
    PlayNewGuest();
    ASSERT_TRUE(Save());
    core->DisableResetHandling();
    int restarts = 0;
    Get<EventBus>()->AddListener(GlobalEventType::RestartWithoutLogout, core.Lock().get(),
                                 [&] { ++restarts; });
    std::vector<std::string> unusual;
    persistence->OnUnusualSaveErrorFound.Add(core.Lock().get(),
                                             [&](const std::string& message) { unusual.push_back(message); });

    TestAccountProvider::broken = true;
    for (int reload = 0; reload < 3; ++reload) {
        EXPECT_FALSE(persistence->CheckAndHandleBrokenData());
        EXPECT_TRUE(constants->FORCE_LOAD_LOCAL);
    }
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(unusual.size(), 3u);
    EXPECT_TRUE(Logged("reloading from local backup, reload count: 0."));
    EXPECT_THROW(persistence->CheckAndHandleBrokenData(), std::runtime_error);

    TestAccountProvider::broken = false;
    EXPECT_TRUE(persistence->CheckAndHandleBrokenData());
    TestAccountProvider::broken = true;
    EXPECT_FALSE(persistence->CheckAndHandleBrokenData());
}

TEST_F(SaveLoopTest, TwoCallersShareOneSignIn) {
    Launch();
    const Task<bool> second = core->StartEngine();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    EXPECT_TRUE(FinishLogin());
    EXPECT_TRUE(Await(second));
    EXPECT_EQ(proxy.Requests("GET /settings").size(), 1u);
    EXPECT_TRUE(Await(core->StartEngine()));
}

} // namespace
} // namespace login
