#include "foundation/localisation/LocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/StepList.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/framework/TutorialControllerBase.h"
#include "game/tutorial/steps/GachaAndDecorSteps.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "guidance/GuidanceTarget.h"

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

} // namespace
} // namespace game
