/*
 * Checks that the task of PlayOnceAsync finishes however the animation ends. An animation that
 * runs out gives a plain result, while a cancelled token or a destroyed rig makes Result throw
 * Cancelled.
 */
#include "engine/animation/rig/RigRenderer.h"
#include "game/data/helpers/SkeletonAnimationExtensions.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class PlayOnceTest : public EngineTest {
protected:
    PlayOnceTest() { fish->SetData(RigData::Load("Carp_3"), "001"); }

    Ref<RigRenderer> fish = Root().CreateNode("Fish")->Add<RigRenderer>();
};

TEST_F(PlayOnceTest, EndsWithTheAnimation) {
    const Task<> played = SkeletonAnimationExtensions::PlayOnceAsync(fish, "Turn");

    // Turning is short, so the test never waits long for its end.
    Await(played, *fish->AnimationLength("Turn") + 1);
    EXPECT_NO_THROW(played.Result());
}

TEST_F(PlayOnceTest, CancellingTheTokenEndsTheWaitLongBeforeTheAnimation) {
    const CancellationSource source;
    // At 0.01 the animation lasts far longer than the 0.1 seconds run below, so a finished task
    // can only come from the cancel.
    const Task<> played = SkeletonAnimationExtensions::PlayOnceAsync(fish, "Swim", 0.01f, source.Token());
    Step();

    source.Cancel();
    RunFor(0.1);

    ASSERT_TRUE(played.IsDone());
    EXPECT_THROW(played.Result(), Cancelled);
}

TEST_F(PlayOnceTest, ARigDestroyedMidAnimationEndsTheWait) {
    const Task<> played = SkeletonAnimationExtensions::PlayOnceAsync(fish, "Swim", 0.01f);
    Step();

    // No token is passed here, so the wait itself has to notice that its rig is gone.
    fish->GetNode().Destroy();
    RunFor(0.1);

    ASSERT_TRUE(played.IsDone());
    EXPECT_THROW(played.Result(), Cancelled);
}

TEST_F(PlayOnceTest, NothingIsPlayedForATokenCancelledAlready) {
    const CancellationSource source;
    source.Cancel();

    const Task<> played = SkeletonAnimationExtensions::PlayOnceAsync(fish, "Turn", 1, source.Token());
    RunFor(0.1);

    EXPECT_THROW(played.Result(), Cancelled);
    // The token is looked at before the rig is touched, so the animation never becomes the current
    // one.
    EXPECT_NE(fish->CurrentName(), "Turn");
}

} // namespace
