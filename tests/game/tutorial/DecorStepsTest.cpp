#include "engine/render/Camera.h"
#include "foundation/localisation/LocalisationProvider.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/messages/MessagePost.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/StepList.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/framework/TutorialControllerBase.h"
#include "game/tutorial/steps/GachaAndDecorSteps.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"

namespace game {
namespace {

/// The step that has a decoration placed in slot "b" of the decoration tests' three slots, on a list of its
/// own; with no panel to show, its start-up runs straight through to its waiting.
class DecorStepsTest : public DecorTest {
protected:
    DecorStepsTest() {
        BindDecor();
        Root().Bind<PassthroughLocalisationProvider>().As<ILocalisationProvider>();
        Root().BindInstance(std::shared_ptr<TutorialViewController>());
        Root().BindInstance(std::shared_ptr<MapViewController>());
    }
    ~DecorStepsTest() override { MessagePost::ClearAllListens(); }

    void Run(const std::string& slotGUID = "b") {
        AddContent("templates/PlaceStep.xml",
                   R"(<Node><TutorialPlaceDecor tutorialID="place" slotGUID=")" + slotGUID + R"("/></Node>)");
        steps = Root().CreateNode("Steps");
        const Ref<TutorialNodeBase> step = Instantiate("PlaceStep", steps, Root())->Get<TutorialPlaceDecor>();
        list = Root().CreateNode("List")->Add<StepList>();
        list->SetNodes({step});
        list->InitTutorialList({});
        Step(3);
    }
    TutorialStates State() const { return list->StateOf("place"); }

    /// The slot opens only for its price.
    void Lock(const std::string& guid) { *Slot(guid)->FieldAddress<std::string>("unlockCost") = "SC|5"; }

    Ref<Node> steps;
    Ref<StepList> list;
};

TEST_F(DecorStepsTest, AStepStandingByStartsWhenItsSlotOpensAndIsPassedOverWhenTheSlotIsFilled) {
    StartDecor();
    Lock("b");
    decorManager->AddNewDecor("I_D2_001");
    Run();
    ASSERT_TRUE(Logged("Tutorial place Stand By"));
    decorManager->MarkDecorSlotDataUnlocked("b");
    Step(2);
    EXPECT_EQ(State(), TutorialStates::Started);

    // Standing by for a decoration, it finds its slot taken meanwhile.
    steps->Destroy();
    list->GetNode().Destroy();
    Step(2);
    decorManager->RemoveDecorFromInventory(decorManager->GetDecorObjectsInInventory().front());
    Run("c");
    ASSERT_EQ(State(), TutorialStates::Active);
    Place("I_D2_004", "c");
    MessagePost::Broadcast(MessageIDs::OnDecorPlaced, Slot("c"));
    EXPECT_EQ(State(), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial place is skipped"));
}

TEST_F(DecorStepsTest, TheMenusCardOfACoinDecorationIsPointedAtAndTheMenuClosesOnceItIsPlaced) {
    StartDecor();
    decorManager->AddNewDecor("I_D2_003");
    decorManager->AddNewDecor("I_D2_001");
    Run();
    ASSERT_EQ(State(), TutorialStates::Started);
    OpenMenu(static_cast<int>(DecorMenuContext::Placement), "b");
    RunFor(0.5);

    // Only the card of what the step asks for carries its target.
    std::vector<std::string> pointed;
    for (const Ref<DecorCardDisplay>& card : menu->GetInstantiatedDecorCards())
        for (const Ref<Node>& child : card->GetNode().Children())
            if (const auto target = child->Get<guidance::GuidanceTarget>();
                target && target->GuidanceTargetID() == "decorCardToPlace")
                pointed.push_back(card->DecorData()->speciesID);
    EXPECT_THAT(pointed, testing::ElementsAre("I_D2_001"));

    const auto record = decorManager->GetDecorObjectsInInventoryByCategory(DecorYieldType::Currency)->front();
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(record, {100, 100, 0}));
    RunUntil([&] { return cursorManager->HasCursorData(); });
    ASSERT_EQ(cursorManager->ProcessDecorDrop(record, Over("b")), "b");
    EXPECT_EQ(State(), TutorialStates::Completed);
    RunFor(1);
    EXPECT_FALSE(menu->IsLoaded());
    EXPECT_TRUE(Slot("b")->HasDecorDisplayChild());
}

// The step points at each decoration in turn. Where the one collected leaves the others out of sight, the
// camera brings the next into view, and the pointer waits meanwhile rather than point from the edge; where
// another lies in view, the pointer goes to it at once, and the camera stays.
TEST_F(DecorStepsTest, TheDecorationsArePointedAtOneInViewFirstAndTheOthersAreBroughtIntoView) {
    StartDecor();
    // A camera that the step can move, in place of the plain one.
    Camera::Main()->GetNode().Destroy();
    AddContent("templates/StepCamera.xml",
               R"(<Node><Camera size="8"/><CameraInputHandler/><CameraController camera="#" input="#"/>
                      <WorldBounds size="200 120"/></Node>)");
    const Ref<Node> rig = Instantiate("StepCamera", Root().CreateNode("Camera"), Root(), [this](Node& made) {
        for (const std::shared_ptr<Component>& component : made.ComponentSpan())
            if (auto controller = std::dynamic_pointer_cast<CameraController>(component))
                Root().BindInstance(controller);
    });
    const Ref<CameraController> camera = rig->Get<CameraController>();
    camera->Setup(rig->Get<WorldBounds>(), {0, 0}, 1, 8);
    Root().Bind<guidance::GuidanceTargetRegistry>();
    Root().Bind<guidance::GuidanceTargetController>(Template<guidance::GuidanceTargetView>{"GuidanceView"});
    for (const char* guid : {"a", "b", "c"})
        Place("I_D2_001", guid);
    Slot("a")->GetNode().SetPosition({-60, -2});

    AddContent("templates/CollectStep.xml", R"(<Node><TutorialCollectDecorSC tutorialID="collect"/></Node>)");
    const Ref<TutorialNodeBase> step =
        Instantiate("CollectStep", Root().CreateNode("Steps"), Root())->Get<TutorialCollectDecorSC>();
    list = Root().CreateNode("List")->Add<StepList>();
    list->SetNodes({step});
    list->InitTutorialList({});
    RunFor(0.3);
    const auto state = [this] { return list->StateOf("collect"); };
    ASSERT_EQ(state(), TutorialStates::Started);
    const Ref<guidance::GuidanceTargetController> hints = Get<guidance::GuidanceTargetController>();
    const auto pointedAt = [&](const std::string& guid) {
        const std::vector<Vec2> points = hints->PointedWorldPoints();
        return points.size() == 1 && glm::distance(points.front(), Slot(guid)->GetNode().Position()) < 2;
    };
    EXPECT_TRUE(pointedAt("a")) << "the first, which the camera goes to";

    // Collected at once, during the look at it: the other two lie out of sight of where it goes.
    Slot("a")->DecorDisplayChild()->CollectYield();
    Step();
    EXPECT_TRUE(hints->PointedWorldPoints().empty()) << "the pointer waits while the camera moves";
    RunFor(1);
    EXPECT_TRUE(camera->IsInView(Slot("b")->GetNode().Position()));
    EXPECT_TRUE(pointedAt("b"));

    // The last lies in view beside it.
    Slot("b")->DecorDisplayChild()->CollectYield();
    Step(2);
    EXPECT_TRUE(pointedAt("c"));
    Slot("c")->DecorDisplayChild()->CollectYield();
    Step(2);
    EXPECT_EQ(state(), TutorialStates::Completed);
}

} // namespace
} // namespace game
