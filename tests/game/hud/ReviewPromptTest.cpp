/*
 * Runs the review prompt from a collected mission to the pressed button. The manager's handler
 * passes missions to the view controller, which waits for the PopupLimiter, loads its view and
 * records the answer in the user data. Links are intercepted so that opened addresses land in a
 * list. Request and answer take several frames, so the tests run until a state is reached.
 */
#include "game/hud/ReviewPrompt.h"

#include "engine/io/Links.h"
#include "engine/ui/Button.h"
#include "game/hud/HudTest.h"
#include "game/hud/PopupLimiter.h"

namespace game {
namespace {

class ReviewPromptTest : public HudTest {
protected:
    ReviewPromptTest() {
        Root().Bind<PopupLimiter>();
        Root().Bind<ReviewPromptViewController>();
        Root().Bind<ReviewPromptManager>();
        StartWorld();
        prompt = Get<ReviewPromptViewController>();
        Await(Get<ReviewPromptManager>()->ManualStart({}));
        opened = Links::Intercept().Subscribe(
            [this](const std::string& address) { addresses.push_back(address); });
    }

    void Press(const std::string& name) {
        // The view may still be loading or waiting for permission, so it is awaited before its
        // button is looked up; afterwards both the request and the view must be gone.
        RunUntil([&] { return static_cast<bool>(prompt->View()); }, 5);
        prompt->View()->GetNode().FindDescendant(name)->Get<Button>()->OnClick.Raise();
        RunUntil([&] { return !prompt->IsRequestPending() && !prompt->IsLoaded(); }, 5);
    }

    UserDataBucket& User() { return Get<PeloraGameData>()->userData; }

    Ref<ReviewPromptViewController> prompt;
    Subscription opened;
    std::vector<std::string> addresses;
};

TEST_F(ReviewPromptTest, OnlyTheTwoMissionsAskAndAtMostOnceADay) {
    Get<ReviewPromptManager>()->HandleOnMissionCollected("M012");
    EXPECT_FALSE(prompt->IsRequestPending());
    Get<ReviewPromptManager>()->HandleOnMissionCollected("M013");
    EXPECT_TRUE(prompt->IsRequestPending());
    // The time is stamped when the prompt is asked for, before the player has answered.
    const int64_t asked = User().lastReviewPromptTimeStamp;
    EXPECT_GT(asked, 0);
    Press("Cancel");
    EXPECT_FALSE(User().isReviewDone);
    EXPECT_TRUE(addresses.empty());

    // The stamp is still fresh, so this request is dropped. Moving it back by one full delay makes
    // the next one due.
    Get<ReviewPromptManager>()->HandleOnMissionCollected("M034");
    EXPECT_FALSE(prompt->IsRequestPending());
    User().lastReviewPromptTimeStamp = asked - ReviewPromptViewController::REVIEW_PROMPT_DELAY;
    prompt->RequestUserReview({});
    Press("Confirm");
    EXPECT_TRUE(User().isReviewDone);

    // Once the player has agreed, nothing asks again.
    User().lastReviewPromptTimeStamp = 0;
    prompt->RequestUserReview({});
    EXPECT_FALSE(prompt->IsRequestPending());
}

TEST_F(ReviewPromptTest, APromptWaitsBehindAnotherFullScreen) {
    const PopupLimiter::Request levelUp = Await(Get<PopupLimiter>()->RequestPermission(
        "LevelUp", 50, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {}));
    prompt->RequestUserReview({});
    RunFor(0.5);
    EXPECT_FALSE(prompt->IsLoaded());
    Get<PopupLimiter>()->ReleasePermission(levelUp);
    Press("Cancel");
    // The prompt must hand its own permission back on closing, or later full screens would wait
    // for good.
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
}

} // namespace
} // namespace game
