#include "game/aquapedia/book/AquapediaView.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/framework/TutorialControllerBase.h"
#include "game/tutorial/steps/FishAndEggSteps.h"
#include "game/tutorial/steps/WorldSteps.h"
#include "game/world/WorldTest.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/GiftEntityPool.h"

namespace game {
namespace {

class FirstTimeStepList final : public TutorialControllerBase {
public:
    static void Describe(Fields<FirstTimeStepList>& fields) { fields.Include<TutorialControllerBase>(); }
    void SetNodes(std::vector<Ref<TutorialNodeBase>> nodes) { _nodeList = std::move(nodes); }
};

const RegisterComponent<FirstTimeStepList> REGISTERED;

/// One first-time step at a time, on a list of its own, in a pond without screens: with no panel to show and
/// no camera to move, a step's start-up runs straight through to its waiting.
class FirstTimeStepsTest : public WorldTest {
protected:
    FirstTimeStepsTest() {
        Root().BindInstance(std::shared_ptr<TutorialViewController>());
        Root().BindInstance(std::shared_ptr<MapViewController>());
        Root().BindInstance(std::shared_ptr<AquapediaController>());
        Root().BindInstance(std::shared_ptr<AquapediaSpeciesInfoController>());
        StartWorld();
    }
    ~FirstTimeStepsTest() override { MessagePost::ClearAllListens(); }

    /// Makes the step from its markup, and starts its list afresh.
    template <class T>
    Ref<T> Make(const std::string& markup) {
        const std::string name = "Step" + std::to_string(++_made);
        AddContent("templates/" + name + ".xml", "<Node>" + markup + "</Node>");
        return Instantiate(name, Root().CreateNode("Steps"), Root())->Get<T>();
    }
    void Run(const Ref<TutorialNodeBase>& step) {
        list = Root().CreateNode("List")->Add<FirstTimeStepList>();
        list->SetNodes({step});
        list->InitTutorialList({});
        Step(3);
    }
    TutorialStates State(const std::string& id) const { return list->StateOf(id); }

    Ref<GiftEntity> Gift(const std::string& guid, const std::string& reward) {
        auto record = std::make_shared<EntityBucketGiftData>();
        record->rewardItem = ItemInfo(reward);
        const Ref<GiftEntity> gift =
            WorldTest::Make<GiftEntity>("Gift", guid, [&](GiftEntity& made) { made.Init(record); });
        Get<GiftEntityPool>()->RegisterEntity(guid, gift);
        Step();
        return gift;
    }

    Ref<FirstTimeStepList> list;

private:
    int _made = 0;
};

TEST_F(FirstTimeStepsTest, AGiftThatIsOpeningAlreadyCountsAsOpened) {
    // Alone, it is no reason to start: it will not tell of its opening again.
    const Ref<GiftEntity> opening = Gift("opening", "I_S_S001");
    opening->OnTap(Tap());
    ASSERT_TRUE(opening->IsOpening());
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest" itemIDs="I_S_S001"/>)"));
    EXPECT_EQ(State("chest"), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial chest is skipped"));

    // Beside a closed one, the step ends with the closed one's opening, while the other is still opening.
    const Ref<GiftEntity> early = Gift("early", "I_S_S001");
    const Ref<GiftEntity> closed = Gift("closed", "I_S_S001");
    early->OnTap(Tap());
    Run(Make<TutorialTapChest>(R"(<TutorialTapChest tutorialID="chest2" itemIDs="I_S_S001"/>)"));
    EXPECT_EQ(State("chest2"), TutorialStates::Started);
    closed->OnTap(Tap());
    RunFor(3);
    EXPECT_EQ(State("chest2"), TutorialStates::Completed);
    EXPECT_TRUE(Logged("Tutorial chest2 is complete"));
}

TEST_F(FirstTimeStepsTest, AnEggCraftingStepCountsTheEggsSavedWhenItBegins) {
    const Ref<TutorialCraftEgg> step =
        Make<TutorialCraftEgg>(R"(<TutorialCraftEgg tutorialID="craft" speciesID="001" eggNum="3"/>)");
    // Made before the eggs of a step that ran before it were counted.
    Save().tutorialData.currentTutorialProgress = 2;
    Run(step);
    EXPECT_TRUE(Logged("Tutorial craft : 2"));
}

} // namespace
} // namespace game
