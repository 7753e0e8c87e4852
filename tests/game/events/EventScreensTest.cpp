#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sheets/EventMilestoneItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/events/EventPanels.h"
#include "game/events/PlayerEventMilestoneView.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"
#include "game/hud/PopupLimiter.h"
#include "game/progression/InventoryManager.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"

namespace game {
namespace {

struct Claims final : Object {
    void OnClaimed(int id) { ids.push_back(id); }
    void OnLanded(const ItemInfo& item) { flown.push_back(item.ID() + "|" + std::to_string(item.Amount())); }
    std::vector<int> ids;
    std::vector<std::string> flown;
};

/// A festival's track over the rules of a small pond: four milestones of 0, 50, 100 and 250 points, whose
/// rewards are a species, shells, coins and a crafting item.
class EventTrackTest : public HudTest {
protected:
    EventTrackTest() {
        Root().Bind<AbilityStrategyFactory>();
        Root().BindInstance(Content::LoadConfig<RaritySprites>());
        Root().Bind<HudFlyingWidgetViewController>();
        StartWorld();
        // After the game, whose own tables it would otherwise stand behind.
        BindTable<EventMilestoneItem>(R"([
            {"id": 0, "incrementalXP": 0, "rewardType": "Species", "rewardRarity": "Common"},
            {"id": 1, "incrementalXP": 50, "rewardType": "CraftingItem", "rewardRarity": "Common"},
            {"id": 2, "incrementalXP": 100, "rewardType": "Other", "rewardRarity": "Common"},
            {"id": 3, "incrementalXP": 250, "rewardType": "CraftingItem", "rewardRarity": "Rare"}])");
        Await(Get<HudFlyingWidgetViewController>()->LoadView({}));
        config->eventID = "FESTIVAL";
        config->progress = std::make_shared<PlayerEventProgress>();
        config->milestone = std::make_shared<PlayerEventMilestone>();
        config->milestone->rewardItemList = std::vector<PlayerEventMilestoneReward>{
            {"003", 1, false}, {"I_R_C1", 3, false}, {"SC", 1, false}, {"I_R_R1", 1, false}};
        manager = Root().Create<PlayerEventMilestoneManager>();
        MessagePost::Listen(MessageIDs::OnEventMilestoneClaimed, claims.get(), &Claims::OnClaimed);
        MessagePost::Listen(MessageIDs::FlyingWidgetReleased, claims.get(), &Claims::OnLanded);
    }

    void Start(int xp) {
        config->progress->eventXP = xp;
        Await(manager->ManualStartWithData(nullptr, config, {}));
    }

    std::shared_ptr<PlayerEventConfig> config = std::make_shared<PlayerEventConfig>();
    std::shared_ptr<PlayerEventMilestoneManager> manager;
    std::shared_ptr<Claims> claims = std::make_shared<Claims>();
};

// Before its festival has been read, the track has nothing to refresh, and says that it is not ready.
TEST_F(EventTrackTest, ATrackNotYetStartedRefreshesNothing) {
    EXPECT_FALSE(manager->HasEvent());
    manager->RefreshSpeciesClaimStates();
    manager->RefreshNodeExpActivity();
    EXPECT_TRUE(manager->NodeDataList().empty());
    Start(60);
    EXPECT_TRUE(manager->HasEvent());
    manager->RefreshSpeciesClaimStates();
    EXPECT_EQ(manager->NodeDataList().size(), 4u);
}

/// The bar under the row, with the row that scrolls along it.
class EventTrackBarTest : public EventTrackTest {
protected:
    EventTrackBarTest() {
        AddContent("templates/TestTrackBar.xml", R"(<Node size="600 300">
              <PlayerEventMilestoneProcess expSlide="#Bar" scrollRect="#" expText="#Points"/>
              <ScrollView content="#Content" axes="horizontal"/>
              <Node name="Content" size="2000 300" anchor="fill-left"/>
              <Node name="Bar" size="400 40"><Slider/></Node>
              <Node name="Points" size="200 40"><Label/></Node>
            </Node>)");
        process = Instantiate("TestTrackBar", Root().CreateNode("Track"), Root())
                      ->Get<PlayerEventMilestoneProcess>();
    }

    float Bar() const { return process->GetNode().GetInChildren<Slider>()->Value(); }

    Ref<PlayerEventMilestoneProcess> process;
};

// Each of the three steps takes a third of the bar whatever its points, and the bar is even within a step.
TEST_F(EventTrackBarTest, EachStepBetweenMilestonesTakesAnEqualShare) {
    struct Case {
        int xp;
        float bar;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0}, {25, 1 / 6.0f}, {50, 1 / 3.0f}, {100, 0.5f}, {150, 2 / 3.0f}, {400, 1}, {5000, 1}}) {
        Start(c.xp);
        process->InitProcess(manager);
        EXPECT_NEAR(Bar(), c.bar, 1e-5f) << c.xp;
        EXPECT_NEAR(process->GetNode().Get<ScrollView>()->NormalisedPosition().x, c.bar, 1e-5f) << c.xp;
    }
    EXPECT_EQ(process->GetNode().GetInChildren<Label>()->Text(), "5,000");
}

// A second tap on the festival's strip while the screen loads fills the same bar again; it must not count
// the steps twice and show half of the progress.
TEST_F(EventTrackBarTest, OpeningTwiceInOneViewShowsTheSameProgress) {
    Start(150);
    process->InitProcess(manager);
    process->InitProcess(manager);
    EXPECT_NEAR(Bar(), 2 / 3.0f, 1e-5f);
}

/// The nodes, made from the screen's own template.
class EventTrackNodeTest : public EventTrackTest {
protected:
    EventTrackNodeTest() {
        row = Root().CreateNode("Row");
        Root().Bind<PlayerEventMilestoneNode::Factory>(
            Template<PlayerEventMilestoneNode>{"PlayerEventMilestoneNode"}, row);
    }

    Ref<PlayerEventMilestoneNode> Node(int id) {
        const Ref<PlayerEventMilestoneNode> node = Get<PlayerEventMilestoneNode::Factory>()->Create(
            manager->NodeDataList().at(static_cast<size_t>(id)));
        Await(node->RefreshAsync(), 5);
        return node;
    }

    template <class T>
    static Ref<T> In(const Ref<PlayerEventMilestoneNode>& node, const std::string& name) {
        for (const Ref<T>& component : node->GetNode().GetAllInChildren<T>(Inactive::Include))
            if (component->GetNode().Name() == name || component->GetNode().Parent()->Name() == name)
                return component;
        throw std::out_of_range("no " + name);
    }
    static bool Shows(const Ref<PlayerEventMilestoneNode>& node, const std::string& name) {
        const Ref<engine::Node> part = node->GetNode().FindDescendant(name);
        if (!part)
            throw std::out_of_range("no " + name);
        return part->IsActiveInHierarchy();
    }
    static Color Tint(const Ref<PlayerEventMilestoneNode>& node) {
        return In<Image>(node, "Icon")->GetColor();
    }

    Ref<engine::Node> row;
};

// A species stays a mystery by name, and its picture goes from shadow, to faded while it waits, to whole.
TEST_F(EventTrackNodeTest, ASpeciesRewardIsASilhouetteUntilReachedAndWholeOnceClaimed) {
    Start(0);
    manager->RefreshNodeExpActivity();
    Ref<PlayerEventMilestoneNode> species = Node(0);
    EXPECT_EQ(In<Label>(species, "RewardName")->Text(),
              Get<ILocalisationProvider>()->GetString("NEW_SPECIES"));
    EXPECT_TRUE(Shows(species, "Rarity"));
    EXPECT_TRUE(Shows(species, "ToClaim"));
    EXPECT_EQ(Tint(species), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(In<LocalisedText>(species, "Claim")->Key(), "UNLOCK");

    species->ClaimReward();
    EXPECT_TRUE(Shows(species, "Claimed"));
    EXPECT_TRUE(Shows(species, "ClaimedTick"));
    EXPECT_EQ(Tint(species), Color(1, 1, 1, 1));
    EXPECT_THAT(claims->ids, testing::ElementsAre(0));

    // Not reached: a shadow, with the next milestone's points shown and the one after's not.
    const Ref<PlayerEventMilestoneNode> next = Node(1);
    EXPECT_TRUE(Shows(next, "NotReach"));
    EXPECT_EQ(In<Label>(next, "Points")->Text(), "50");
    EXPECT_EQ(In<Label>(Node(2), "Points")->Text(), "");
}

// Shells and coins take the small size, have no rarity and show in full colour; one of anything shows no
// number. Claiming pays once, however often the button is pressed.
TEST_F(EventTrackNodeTest, OtherRewardsShowTheirAmountAndPayOnce) {
    Start(60);
    const Ref<PlayerEventMilestoneNode> shells = Node(1);
    EXPECT_EQ(In<Label>(shells, "Amount")->Text(), "3");
    EXPECT_FALSE(Shows(shells, "Rarity"));
    EXPECT_TRUE(Shows(shells, "LevelSmall"));
    EXPECT_FALSE(Shows(shells, "LevelLarge"));
    EXPECT_EQ(Tint(shells), Color(1, 1, 1, 1));
    EXPECT_EQ(In<Label>(shells, "LevelLabel")->Text(), "1");

    const int before = Get<InventoryManager>()->GetItemCount(ItemInfo("I_R_C1"));
    shells->ClaimReward();
    shells->ClaimReward();
    EXPECT_EQ(Get<InventoryManager>()->GetItemCount(ItemInfo("I_R_C1")), before + 3);
    EXPECT_THAT(claims->ids, testing::ElementsAre(1));
    EXPECT_TRUE(config->milestone->rewardItemList->at(1).claimed);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_pop_chest_gold"), 1);
    // The shells fly off towards the HUD, which this test does not have.
    RunUntil([&] { return !claims->flown.empty(); }, 5);
    EXPECT_THAT(claims->flown, testing::ElementsAre("I_R_C1|3"));
    EXPECT_THAT(TakeExceptions(), testing::ElementsAre("Target position not set for flying widget"));

    // Not reached yet: the button does nothing.
    const Ref<PlayerEventMilestoneNode> coins = Node(2);
    EXPECT_EQ(In<Label>(coins, "Amount")->Text(), "");
    coins->ClaimReward();
    EXPECT_THAT(claims->ids, testing::ElementsAre(1));
}

class EventEndTest : public HudTest {
protected:
    EventEndTest() {
        Root().Bind<PopupLimiter>();
        Root().Bind<EventEndController>();
        StartWorld();
    }
};

// The farewell of a festival is one of the full-screen popups, so that what the festival's end pays is never
// shown over it: it waits while another holds the screen, and a wait that is given up holds nothing.
TEST_F(EventEndTest, TheFarewellWaitsItsTurnAmongFullScreenPopups) {
    const Ref<PopupLimiter> limiter = Get<PopupLimiter>();
    const PopupLimiter::Request other = Await(
        limiter->RequestPermission("Other", 10, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {}));
    CancellationSource source;
    const Task<> farewell = Get<EventEndController>()->ShowEndAsync(nullptr, source.Token());
    RunFor(1);
    EXPECT_FALSE(farewell.IsDone());
    EXPECT_FALSE(Get<EventEndController>()->IsLoaded());
    source.Cancel();
    RunFor(0.1);
    EXPECT_THROW(farewell.Result(), Cancelled);
    limiter->ReleasePermission(other);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::FullScreen));
}

} // namespace
} // namespace game
