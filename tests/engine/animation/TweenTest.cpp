/*
 * Runs tweens on one node through simulated frames and reads its position, rotation or scale in
 * between. The fixture makes the node, builds linear slides along x and hands out callbacks that
 * each add a letter to a shared string, so the order of calls is checked as text. Step and RunFor
 * let frames pass, while Await waits for a tween's task and throws Cancelled if the tween was
 * ended early.
 */
#include "engine/animation/TweenPlayer.h"
#include "engine/animation/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;

class TweenTest : public EngineTest {
protected:
    Tween SlideTo(float x, float seconds) { return Tweens::LocalMoveX(node, x, seconds).With(Ease::Linear); }
    std::function<void()> Note(char mark) {
        return [this, mark] { notes += mark; };
    }
    float X() const { return node->LocalPosition().x; }

    Ref<Node> node = Root().CreateNode("Thing");
    std::string notes;
};

TEST_F(TweenTest, StartsFromWhereItIsAfterItsDelayAndLandsExactly) {
    const Tween tween = SlideTo(0.3f, 1).After(0.5f).OnComplete(node, Note('c')).OnEnd(node, Note('e'));
    // Set after the tween is made: the slide must read its start when it begins, not when it is
    // built. Half a second after the delay it is halfway from 10.3 to 0.3, at 5.3, though the node
    // is inactive.
    node->SetLocalPosition({10.3f, 7});
    node->SetActive(false);
    RunFor(1);
    EXPECT_NEAR(X(), 5.3f, 0.2f);
    Await(tween.AsTask());
    // Compared without a tolerance, so the end must set the target itself; adding up float steps
    // could miss 0.3.
    EXPECT_EQ(node->LocalPosition(), Vec2(0.3f, 7));
    EXPECT_EQ(notes, "ce");
}

TEST_F(TweenTest, EveryWayOfDyingCancelsTheWaitWithoutCompleting) {
    const CancellationSource source;
    const Ref<Node> doomed = Root().CreateNode("Doomed");
    const Tween killed = SlideTo(9, 1).OnComplete(node, Note('c')).OnEnd(node, Note('e'));
    const Tween cancelled = SlideTo(9, 1).Until(source.Token()).OnComplete(node, Note('c'));
    const Tween orphaned = Tweens::Rotate(doomed, 90, 1).OnComplete(node, Note('c'));
    Step(6);
    const float reached = X();

    killed.Kill();
    // Kill raises OnEnd before it returns, and does not raise OnComplete.
    EXPECT_EQ(notes, "e");
    source.Cancel();
    doomed->Destroy();
    for (const Tween& tween : {killed, cancelled, orphaned})
        EXPECT_THROW(Await(tween.AsTask()), Cancelled);
    RunFor(2);
    EXPECT_EQ(X(), reached);
    EXPECT_EQ(notes, "e");
}

TEST_F(TweenTest, CompletingActsAtOnceUnlessTheTweenIsEndless) {
    const Tween endless = Tweens::Rotate(node, 90, 1).Loops(Tween::FOREVER);
    endless.Complete();
    EXPECT_TRUE(endless.IsPlaying());
    Tweens::Sequence(node)
        .Append(SlideTo(4, 1))
        .AppendCall(node, Note('a'))
        .OnComplete(node, Note('c'))
        .Complete();
    // No frame has passed: Complete itself carried the slide to its end, made the call and then
    // raised OnComplete.
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(notes, "ac");
}

TEST_F(TweenTest, ASequenceRunsItsPartsInTurnAndSideBySide) {
    // The slide fills 0 to 1 s, the joined turn 0 to 2, the interval 2 to 3 and the relative slide
    // 3 to 4. At 1.5 s the turn is at -720 * 0.75 = -540, and at 3.5 s x is 10 + 5 / 2 = 12.5.
    const Tween sequence = Tweens::Sequence(node)
                               .Append(SlideTo(10, 1))
                               .Join(Tweens::Rotate(node, -720, 2).With(Ease::Linear))
                               .AppendInterval(1)
                               .Append(SlideTo(5, 1).Relative());
    RunFor(1.5);
    EXPECT_EQ(X(), 10);
    EXPECT_NEAR(node->LocalRotation(), -540, 7);
    RunFor(2);
    EXPECT_NEAR(X(), 12.5f, 0.2f);
    Await(sequence.AsTask());
    EXPECT_EQ(X(), 15);
}

TEST_F(TweenTest, LoopingSequencesRewindOrRunBackwards) {
    const Tween repeated =
        Tweens::Sequence(node).AppendCall(node, Note('a')).AppendInterval(1).Append(SlideTo(10, 1)).Loops(3);
    RunFor(2.5);
    // A loop takes 2 s, so 2.5 s falls in the second loop's interval, with x already rewound to
    // its start.
    EXPECT_EQ(X(), 0);
    Await(repeated.AsTask());
    EXPECT_EQ(notes, "aaa");

    const Tween yoyo =
        Tweens::Sequence(node).Append(SlideTo(20, 1)).Append(SlideTo(40, 1)).Loops(2, LoopType::Yoyo);
    RunFor(2.5);
    // The second loop runs backwards, so after half a second the slide from 20 to 40 is halfway
    // back. It ends at 10, where the repeated sequence left x.
    EXPECT_NEAR(X(), 30, 0.5f);
    Await(yoyo.AsTask());
    EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, KillingASequenceEndsEachPartOnceAndStopsItMidFrame) {
    const Tween sequence = Tweens::Sequence(node);
    // The last slide takes no time and would land in the very frame of the kill if the sequence
    // went on. Its OnEnd is raised although it never moved the node.
    sequence.Append(SlideTo(1, 0.1f).OnEnd(node, Note('1')))
        .AppendCall(node, [&] { sequence.Kill(); })
        .Append(SlideTo(50, 0).OnEnd(node, Note('2')));
    EXPECT_THROW(Await(sequence.AsTask()), Cancelled);
    EXPECT_EQ(notes, "12");
    EXPECT_EQ(X(), 1);
}

TEST_F(TweenTest, OnlyUnscaledTweensMoveWhileTimeStands) {
    Time::SetScale(0);
    // On scaled time this stands still; otherwise it would be over well within the 0.5 s awaited
    // below.
    SlideTo(5, 0.1f);
    Await(Tweens::Scale(node, 2, 0.5f).Unscaled().AsTask());
    Time::SetScale(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(node->LocalScale(), Vec2(2));
}

TEST_F(TweenTest, PunchesAndShakesReachTheirStrengthAndComeHome) {
    for (const bool shake : {false, true}) {
        const Tween tween =
            shake ? Tweens::Shake(node, {20, 0}, 1, 5, 0) : Tweens::PunchPosition(node, {20, 0}, 1, 5, 0.1f);
        Rect reach;
        for (; tween.IsActive(); Step())
            reach = reach.Including(node->LocalPosition());
        EXPECT_NEAR(reach.max.x, 20, 1);
        EXPECT_NEAR(reach.min.x, shake ? -16 : -1.6f, 1);
        EXPECT_EQ(reach.Height(), 0);
        EXPECT_EQ(X(), 0);
    }
}

TEST_F(TweenTest, ASceneTweenPausesResumesAndRestarts) {
    AddContent("scenes/Sheen.xml",
               R"(<Node name="Sheen"><TweenPlayer property="x" from="-10" to="10" ease="Linear"/></Node>)");
    // X() reads the fixture's node, so the loaded node has to take its place.
    node = stage->Load("Sheen")->FindNode("Sheen");
    const auto player = node->Get<TweenPlayer>();
    RunFor(0.5);
    player->Pause();
    RunFor(2);
    EXPECT_NEAR(X(), 0, 0.7f);
    player->Play();
    RunFor(1);
    EXPECT_EQ(X(), 10);
    player->Restart();
    RunFor(0.25);
    EXPECT_NEAR(X(), -5, 0.7f);
}
