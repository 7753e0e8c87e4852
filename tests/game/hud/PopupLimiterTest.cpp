/*
 * Exercises the limiter that decides which popup may be on screen. A request names the space it
 * takes and a mask of the spaces it waits for; its task finishes when permission is granted, and
 * ReleasePermission then lets a waiting one in. Waiting tasks need frames to move on, so the tests
 * step the engine after a release or a cancel before they look.
 */
#include "game/hud/PopupLimiter.h"

#include "game/data/messages/MessagePost.h"
#include "support/EngineTest.h"

using namespace game;
using Request = PopupLimiter::Request;

namespace {

// The types are bits, so one mask can name both spaces.
constexpr int32_t BOTH = PopupLimiter::FullScreen | PopupLimiter::TutorialPanel;

struct ReleaseLog final : Object {
    void OnReleased(const std::string& requester) { released.push_back(requester); }
    std::vector<std::string> released;
};

class PopupLimiterTest : public EngineTest {
protected:
    PopupLimiterTest() {
        MessagePost::Listen(MessageIDs::OnPopupPermissionReleased, log.get(), &ReleaseLog::OnReleased);
    }
    // MessagePost is called without an instance, so the listener has to be cleared here or it
    // would remain after the test's log is gone.
    ~PopupLimiterTest() override { MessagePost::ClearAllListens(); }

    Task<Request> FullScreen(std::string requester, int priority, CancellationToken token = {}) {
        // The third argument is the space taken and the fourth the spaces waited for. A full
        // screen waits only for other full screens.
        return limiter->RequestPermission(std::move(requester), priority, PopupLimiter::FullScreen,
                                          PopupLimiter::FullScreen, std::move(token));
    }
    Task<Request> Tutorial(std::string requester, CancellationToken token = {}) {
        // A tutorial panel waits for both types, its own included, so two of them cannot be
        // granted together.
        return limiter->RequestPermission(std::move(requester), 0, PopupLimiter::TutorialPanel, BOTH,
                                          std::move(token));
    }

    std::shared_ptr<PopupLimiter> limiter = std::make_shared<PopupLimiter>();
    std::shared_ptr<ReleaseLog> log = std::make_shared<ReleaseLog>();
    // Refers into log, so it must be declared after it: members are initialised in the order of
    // declaration.
    std::vector<std::string>& released = log->released;
};

TEST_F(PopupLimiterTest, WaitingRequestsGoByPriorityThenByAge) {
    const Task<Request> dialog = FullScreen("DialogPopupController:Sure?", 10);
    // Nothing holds the space, so permission comes at once, without a step.
    ASSERT_TRUE(dialog.IsDone());
    // Asked for first but served last, as the lower number goes first: 50 before 1000. The two
    // requests at 50 go by age.
    const Task<Request> review = FullScreen("ReviewPrompt", 1000);
    const Task<Request> levelUp = FullScreen("LevelUp", 50);
    const Task<Request> second = FullScreen("LevelUp", 50);
    Step(3);
    EXPECT_FALSE(review.IsDone() || levelUp.IsDone());

    limiter->ReleasePermission(dialog.Result());
    Step(2);
    EXPECT_TRUE(levelUp.IsDone());
    EXPECT_FALSE(review.IsDone() || second.IsDone());
    limiter->ReleasePermission(levelUp.Result());
    Step(2);
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(review.IsDone());
    limiter->ReleasePermission(second.Result());
    Step(2);
    EXPECT_TRUE(review.IsDone());
    // The review prompt still holds its permission, so it is not among the released.
    EXPECT_EQ(released, (std::vector<std::string>{"DialogPopupController:Sure?", "LevelUp", "LevelUp"}));
}

TEST_F(PopupLimiterTest, TutorialPanelsWaitForFullScreensButNotTheOtherWayRound) {
    const Task<Request> full = FullScreen("LevelUp", 50);
    const Task<Request> tutorial = Tutorial("TutorialDialog");
    const Task<Request> character = Tutorial("CharacterDialog");
    Step(2);
    EXPECT_FALSE(tutorial.IsDone());
    EXPECT_TRUE(limiter->IsTypeBlocked(BOTH));
    // An empty mask names no space, so it is not blocked even while a full screen is up.
    EXPECT_FALSE(limiter->IsTypeBlocked(0));
    limiter->ReleasePermission(full.Result());
    Step(2);
    ASSERT_TRUE(tutorial.IsDone());
    // The first tutorial panel now holds the tutorial space, and this one waits for that as well.
    EXPECT_FALSE(character.IsDone());

    // A full-screen popup does not wait for a tutorial panel.
    const Task<Request> popup = FullScreen("ReviewPrompt", 1000);
    EXPECT_TRUE(popup.IsDone());
}

TEST_F(PopupLimiterTest, AReleaseCountsOnceAndAnEqualCopyReleasesToo) {
    const Request granted = Await(FullScreen("ReviewPrompt", 1000));
    // A separate object with the same contents: comparing pointers would call the two different.
    const Request copy = std::make_shared<PopupLimiter::PopupRequest>(*granted);
    EXPECT_TRUE(SameRequest(granted, copy));
    EXPECT_TRUE(SameRequest({}, {}));
    EXPECT_FALSE(SameRequest(granted, {}));
    limiter->ReleasePermission(copy);
    // The copy has already given the space back, so this second release only logs and sends no
    // message.
    limiter->ReleasePermission(granted);
    EXPECT_EQ(released.size(), 1u);
    EXPECT_TRUE(Logged("Attempted to release a popup request that was not current."));
}

TEST_F(PopupLimiterTest, ACancelledWaitHoldsNothingAndLetsTheNextIn) {
    const Request dialog = Await(FullScreen("Dialog", 10));
    CancellationSource cancel;
    const Task<Request> first = FullScreen("LevelUp", 50, cancel.Token());
    const Task<Request> next = FullScreen("ReviewPrompt", 1000);
    Step();
    cancel.Cancel();
    Step(2);
    EXPECT_TRUE(first.IsDone());
    EXPECT_THROW(first.Result(), Cancelled);
    // The cancelled request stood ahead at 50. Were it still queued, it would take the space and
    // the one at 1000 would wait on.
    limiter->ReleasePermission(dialog);
    Step(2);
    EXPECT_TRUE(next.IsDone());
}

TEST_F(PopupLimiterTest, CleanupFreesEverySpaceAndIdsGoOn) {
    const Request before = Await(FullScreen("A", 10));
    (void)Tutorial("TutorialDialog");
    limiter->Cleanup();
    EXPECT_FALSE(limiter->IsTypeBlocked(BOTH));
    const Request after = Await(FullScreen("B", 10));
    // Numbering does not restart at Cleanup, so a request kept from before cannot share its id
    // with a new one.
    EXPECT_GT(after->RequestID(), before->RequestID());
    EXPECT_EQ(after->ToString().substr(0, 28), "PopupRequest { Requester = B");
}

} // namespace
