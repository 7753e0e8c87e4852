/*
 * Plays animation clips on a small chest scene, first through a clip player and then through an
 * animator's state machine, and checks the nodes they move and the events they raise. The fixture
 * registers the clips and the animator as content, and each test loads the chest with the one
 * component it needs. Expected values come from linear tracks, so they follow directly from the
 * time that was run; tolerances allow for whole frames.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class ClipTest : public EngineTest {
protected:
    ClipTest() {
        AddContent("clips/TestOpen.xml", R"(<Clip>
            <Track node="Lid" property="rotation" ease="Linear" keys="0: 0; 1: 100"/>
            <Track node="Lid" property="SpriteRenderer.color.a" ease="Linear" keys="0: 1; 1: 0"/>
            <Track node="Glow" property="active" ease="Step" keys="0: false; 0.75: true"/>
            <Event at="0" name="Began"/><Event at="1" name="Ended"/>
          </Clip>)");
        AddContent("clips/TestBob.xml", R"(<Clip loop="true">
            <Track property="y" ease="Linear" keys="0: 0; 1: 10"/><Event at="1" name="Lap"/>
          </Clip>)");
        // A transition with a condition waits for it, while the one from Opening to Empty has none
        // and starts when the clip ends. The last transition belongs to no state and can be taken
        // from whichever is current.
        AddContent("animators/TestChest.xml", R"(<Animator>
            <Parameter name="Open"/><Parameter name="Pace" kind="Float" value="1"/><Parameter name="Reset" kind="Trigger"/>
            <State name="Idle" clip="TestBob" speed="Pace"><To state="Opening" when="Open"/></State>
            <State name="Opening" clip="TestOpen"><To state="Empty" blend="0.5"/></State>
            <State name="Empty"/>
            <To state="Idle" when="Reset !Open"/>
          </Animator>)");
    }

    // Puts the component's markup on the chest itself, so clip tracks find Lid below it and a
    // track without a node moves the chest. The listener is added after loading, yet still hears
    // the first event of a player that starts by itself.
    template <class T>
    Ref<T> Load(const std::string& component) {
        AddContent("scenes/TestChest.xml",
                   R"(<Node name="Chest" pos="0 3">)" + component +
                       R"(<Node name="Lid"><SpriteRenderer/><Node name="Glow"/></Node></Node>)");
        chest = stage->Load("TestChest")->FindNode("Chest");
        lid = chest->Find("Lid");
        chest->Get<T>()->OnEvent.Add(&*chest, [this](const std::string& name) { events.push_back(name); });
        return chest->Get<T>();
    }

    Ref<Node> chest;
    Ref<Node> lid;
    std::vector<std::string> events;
};

TEST_F(ClipTest, AClipDrivesNodesAndFieldsAndRaisesItsEventsOnce) {
    const auto player = Load<ClipPlayer>(R"(<ClipPlayer clips="TestBob TestOpen"/>)");
    EXPECT_EQ(player->Play("TestOpen"), 1);
    // Halfway through the one-second clip: rotation 50, alpha 0.5, and Glow still off until 0.75.
    RunFor(0.5);
    EXPECT_NEAR(lid->LocalRotation(), 50, 2);
    EXPECT_NEAR(lid->Get<SpriteRenderer>()->GetColor().a, 0.5f, 0.02f);
    EXPECT_FALSE(lid->Find("Glow")->IsActive());
    RunFor(1);
    EXPECT_EQ(lid->LocalRotation(), 100);
    EXPECT_TRUE(lid->Find("Glow")->IsActive());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THAT(events, ElementsAre("Began", "Ended"));
}

TEST_F(ClipTest, ALoopTakesASpeedAndANegativeStart) {
    const auto player = Load<ClipPlayer>(R"(<ClipPlayer clips="TestBob"/>)");
    // Starting at -0.25 in a one-second loop shows the pose of 0.75, so y is 7.5 before a frame
    // has run. Then 1.25 seconds at speed 2 lead to 2.25, a quarter into a lap, so y is 2.5. Lap
    // sounds at 1 and 2, but not on passing 0. One frame moves y by about a third, hence the
    // tolerance of 0.4.
    player->Play("TestBob", 2, -0.25f);
    EXPECT_NEAR(chest->LocalPosition().y, 7.5f, 0.01f);
    RunFor(1.25);
    EXPECT_NEAR(chest->LocalPosition().y, 2.5f, 0.4f);
    EXPECT_THAT(events, ElementsAre("Lap", "Lap"));
}

TEST_F(ClipTest, AClipOutlivesTheNodesThatItAnimates) {
    const auto player = Load<ClipPlayer>(R"(<ClipPlayer clips="TestOpen" autoPlay="true"/>)");
    Step(2);
    // Glow goes with its parent, so every track of the clip has lost its node; the clip must still
    // run to its end and raise Ended.
    lid->Destroy();
    RunFor(1.1);
    EXPECT_THAT(events, ElementsAre("Began", "Ended"));
}

TEST_F(ClipTest, FaultsNameTheirFile) {
    // The keys run backwards in time, and the track stands on the second line so that the message
    // has to give that line.
    AddContent("clips/TestBad.xml", "<Clip>\n<Track property=\"x\" keys=\"1: 0; 0: 1\"/></Clip>");
    EXPECT_THAT([] { Clip::Load("TestBad"); }, ThrowsMessage<ContentError>(HasSubstr("TestBad.xml:2")));
    // A track whose node is absent is reported while the scene loads, against the scene's own file
    // and not the clip's.
    AddContent("scenes/TestBare.xml", R"(<Node name="Bare"><ClipPlayer clips="TestOpen"/></Node>)");
    EXPECT_THAT(
        [&] { stage->Load("TestBare"); },
        ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("TestBare.xml:1"), HasSubstr("no node 'Lid'"))));
    AddContent("animators/TestBad.xml",
               R"(<Animator><State name="A"><To state="A" when="Nope"/></State></Animator>)");
    EXPECT_THAT([] { AnimatorData::Load("TestBad"); },
                ThrowsMessage<ContentError>(HasSubstr("no parameter 'Nope'")));
}

TEST_F(ClipTest, AnAnimatorFollowsItsParametersAndRestoresWhatAStateLeavesAlone) {
    const auto animator = Load<Animator>(R"(<Animator states="TestChest"/>)");
    // Pace is the speed of Idle, so one second at 0.5 covers half of its one-second clip.
    animator->SetFloat("Pace", 0.5f);
    RunFor(1);
    EXPECT_NEAR(animator->NormalisedTime(), 0.5f, 0.02f);

    animator->SetBool("Open", true);
    Step();
    EXPECT_EQ(animator->StateName(), "Opening");
    // Opening has no track for the chest's height, so y returns to the 3 it was placed at instead
    // of staying where Idle left it.
    EXPECT_EQ(chest->LocalPosition().y, 3);
    // Opening lasts one second and the blend half a second, so this stops about midway through the
    // blend. The name is already Empty, while the lid is halfway from 100 back to its resting 0.
    RunFor(1.24);
    EXPECT_EQ(animator->StateName(), "Empty");
    EXPECT_NEAR(lid->LocalRotation(), 50, 8);

    // The transition needs Reset and a false Open together. The trigger stays set through the
    // second in which Open blocks it, and is cleared once the transition is taken.
    animator->SetTrigger("Reset");
    RunFor(1);
    EXPECT_EQ(animator->StateName(), "Empty");
    animator->SetBool("Open", false);
    Step();
    EXPECT_EQ(animator->StateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Reset"));
}

TEST_F(ClipTest, AnAnimatorFreezesWhenDisabledAndStartsOverWhenHidden) {
    const auto animator = Load<Animator>(R"(<Animator states="TestChest"/>)");
    animator->Play("Opening");
    RunFor(0.5);
    // Disabling keeps state and time, so the three seconds count for nothing and the lid stays
    // near 50.
    animator->SetEnabled(false);
    RunFor(3);
    animator->SetEnabled(true);
    EXPECT_NEAR(lid->LocalRotation(), 50, 2);

    // Hiding the node, unlike disabling the component, drops the progress: the animator is back in
    // its first state and the lid at rest.
    chest->SetActive(false);
    chest->SetActive(true);
    EXPECT_EQ(animator->StateName(), "Idle");
    EXPECT_EQ(lid->LocalRotation(), 0);
}
