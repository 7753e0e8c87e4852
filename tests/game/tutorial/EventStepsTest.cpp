#include "engine/ui/Button.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/EventPanels.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/TutorialNodeList.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/steps/EventCreatureSteps.h"
#include "game/world/WorldTest.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/unlockers/EventUnlockerEntity.h"

namespace game {
namespace {

/// One step of an event's tutorial at a time, run by its list in a pond without screens: the dialog and the
/// camera have nowhere to go, so a step's start-up runs straight through to its waiting.
class EventStepsTest : public WorldTest {
protected:
    EventStepsTest() {
        Root().Bind<EventEntityPool>();
        Root().Bind<PopupLimiter>();
        Root().BindInstance(std::shared_ptr<TutorialViewController>());
        Root().BindInstance(std::shared_ptr<MapViewController>());
        Root().BindInstance(std::shared_ptr<EventIntroController>());
        Root().BindInstance(std::shared_ptr<HudFoodPotViewController>());
        Root().Bind<DecorManager>();
        StartWorld();
        continueButton = Root().CreateNode("Continue")->Add<Button>();
        Root().BindInstance(continueButton, "EventContinueButton");
        config->eventID = "Prairie_3";
        config->progress = std::make_shared<PlayerEventProgress>();
    }
    ~EventStepsTest() override { MessagePost::ClearAllListens(); }

    /// Makes the step from its markup on a list of its own, and starts the list afresh.
    Ref<PlayerEventTutorialNode> Run(const std::string& markup) {
        const std::string name = "Step" + std::to_string(++_made);
        AddContent("templates/" + name + ".xml", "<Node>" + markup + "</Node>");
        const Ref<Node> steps = Root().CreateNode("Steps");
        const Ref<PlayerEventTutorialNode> step =
            Instantiate(name, steps, Root())->Get<PlayerEventTutorialNode>();
        list = steps->Add<PlayerEventNodeList>();
        *list->FieldAddress<std::vector<Ref<TutorialNodeBase>>>("nodes") = {step};
        config->completedTutorials.reset();
        list->InitProcess(strategy);
        Step(3);
        return step;
    }

    TutorialStates State(const std::string& id) const { return list->StateOf(id); }
    bool Done(const std::string& id) const { return config->completedTutorials->contains(id); }

    Ref<Button> continueButton;
    std::shared_ptr<PlayerEventConfig> config = std::make_shared<PlayerEventConfig>();
    std::shared_ptr<PlayerEventStrategy> strategy = std::make_shared<PlayerEventStrategy>(config);
    Ref<PlayerEventNodeList> list;

private:
    int _made = 0;
};

TEST_F(EventStepsTest, WithoutTheEventsChest_ItsStepsAreSkipped) {
    Run(R"(<PlayerEventTutorialActivation tutorialID="eventIntro"/>)");
    EXPECT_TRUE(Done("eventIntro"));
    EXPECT_TRUE(Logged("Tutorial eventIntro is skipped"));
    Run(R"(<PlayerEventTutorialTapSetUnlocker tutorialID="eventChest"/>)");
    EXPECT_TRUE(Done("eventChest"));
    EXPECT_FALSE(Logged("is starting the event"));
}

TEST_F(EventStepsTest, TheCrabsStep_WaitsForARoomWhileNoCrabIsAbout) {
    Run(R"(<PlayerEventTutorialUseTicket tutorialID="eventDig"/>)");
    EXPECT_EQ(State("eventDig"), TutorialStates::Active);
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 4);
    EXPECT_TRUE(Logged("Tutorial eventDig OnRoomUnlockedHandle roomID 4"));
    EXPECT_FALSE(Done("eventDig"));
    // No ticket is given before the step can start.
    EXPECT_EQ(Get<InventoryManager>()->GetItemCount(ItemInfo::EventTicket(1)), 0);
}

TEST_F(EventStepsTest, TheTicketStep_WaitsForAGiftThatHoldsATicket) {
    Run(R"(<PlayerEventTutorialCollectTicket tutorialID="eventTicket" itemIDs="ET"/>)");
    EXPECT_EQ(State("eventTicket"), TutorialStates::Active);
    EXPECT_FALSE(Logged("Tutorial eventTicket has started"));
    // A gift that is not in the pond is no reason to start.
    MessagePost::Broadcast(MessageIDs::OnNewGiftSpawned, std::string("nowhere"));
    EXPECT_FALSE(Logged("Tutorial eventTicket has started"));
}

TEST_F(EventStepsTest, TheLivingStepsWaitSkipOrCompleteAsThePondAllows) {
    // Nothing to hatch: it waits for an egg.
    Run(R"(<PlayerEventTutorialHatchEgg tutorialID="eventHatch"/>)");
    EXPECT_TRUE(Logged("GetEggCount <= 0"));
    EXPECT_EQ(State("eventHatch"), TutorialStates::Active);
    // No festival fish to feed: skipped.
    Run(R"(<PlayerEventTutorialFeedFish tutorialID="eventFeed"/>)");
    EXPECT_TRUE(Done("eventFeed"));
    EXPECT_TRUE(Logged("Tutorial eventFeed is skipped"));
    // No festival decoration: done, not skipped.
    Run(R"(<PlayerEventTutorialCollectFood tutorialID="eventFood"/>)");
    EXPECT_TRUE(Done("eventFood"));
    EXPECT_TRUE(Logged("Tutorial eventFood is complete"));
    // No grown festival fish: it waits for one to grow.
    Run(R"(<PlayerEventTutorialReleaseFish tutorialID="eventRelease"/>)");
    EXPECT_EQ(State("eventRelease"), TutorialStates::Active);
    MessagePost::Broadcast(MessageIDs::OnFishBeMature, std::string("nobody"));
    EXPECT_FALSE(Logged("Tutorial eventRelease has started"));
}

} // namespace
} // namespace game
