/*
 * Checks how missions count progress, and how they follow one another on their tracks. A goal test
 * has the factory build a strategy from a row, gives it a MissionInfo to write to, starts it and
 * sends it the game's messages; progress is read from that info and completions from counters. The
 * manager tests use the table of missions instead, and go through tutorial, completion, collection
 * and restart. Strategies, fish, slots and experience share one world within a test, so the order
 * of steps decides many of the expected numbers.
 */
#include "engine/data/Content.h"
#include "foundation/constants/FishConfigs.h"
#include "foundation/data/DatabaseTable.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishStates.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/CurrencyManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategy.h"
#include "game/missions/MissionStrategyFactory.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/WorldTest.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

/// Missions over the small game of the decoration tests: a pond of three open slots, ten levels.
class MissionTest : public DecorTest {
protected:
    /// Two starter missions on the turtle's track, one on the crab's, and a crab line from level 3.
    static constexpr char MISSIONS[] = R"([
        {"id": "T1", "missionType": "Starter", "missionCategory": "Turtle", "displayOrder": 1,
         "strategyName": "GainXP", "argsJson": "{\"GoalNum\": 10}", "rewards": ["SC|30"]},
        {"id": "C1", "missionType": "Starter", "missionCategory": "Crab", "displayOrder": 1,
         "strategyName": "ReachLevel", "argsJson": "{\"Level\": 2}", "rewards": ["SC|5"]},
        {"id": "T2", "missionType": "Starter", "missionCategory": "Turtle", "displayOrder": 2,
         "strategyName": "GainXP", "argsJson": "{\"GoalNum\": 1000}", "rewards": []},
        {"id": "C2", "missionType": "Story_Easy", "missionCategory": "Crab", "displayOrder": 1,
         "strategyName": "GainXP", "argsJson": "{\"GoalNum\": 1000, \"PrereqLevel\": 3}", "rewards": []},
        {"id": "T3", "missionType": "Starter", "missionCategory": "Turtle", "displayOrder": 3,
         "strategyName": "NoSuchGoal", "argsJson": "", "rewards": []}])";

    MissionTest() {
        // Each species swims in the figure that has its skin, so that fish of them can be made; the second
        // set's first species takes an id that has one.
        species.replace(species.find(R"("id": "010")"), 11, R"("id": "017")");
        // Has to follow the change of id above, because it looks for 017. Each id must be present
        // in the text, or insert would throw. The new fields go in just before the id and end with
        // a comma, so the row stays valid JSON.
        for (const auto& [id, figure] : std::vector<std::pair<std::string, std::string>>{
                 {"001", "Carp"}, {"002", "Slim"}, {"003", "Deep"}, {"017", "Slim"}, {"011", "Shrimp"}}) {
            const size_t at = species.find(fmt::format(R"("id": "{}")", id));
            species.insert(
                at,
                fmt::format(R"("skeletonType": "{}", "hunger": 3, "speed": 0.5, "rotSpeed": 1, "scale": 1, )",
                            figure));
        }
        decor = DECOR;
        decorSets = DECOR_SETS;
        abilities = ABILITIES;
        BindDecor();
        // The decoration fixture may have bound the localizer already, so it is bound here only if
        // nothing offers it.
        if (!Root().Offers<ItemLocalizer>())
            Root().Bind<ItemLocalizer>();
        // The text is parsed here, during construction. A test that changes the missions string
        // afterwards does not change the table.
        Root()
            .BindInstance(std::make_shared<DatabaseTable<MissionDefinition>>(
                DatabaseTable<MissionDefinition>::ParseRecords(Json::Parse(missions))))
            .As<IDatabaseTable<MissionDefinition>>();
        Root().Bind<MissionStrategyFactory>();
        Root().Bind<MissionManager>();
    }

    void Start() {
        StartDecor();
        // Loads the mission rows up front; the tests call Start before they use the factory or
        // start the manager.
        Await(Get<IDatabaseTable<MissionDefinition>>()->PreloadData());
    }

    /// A started strategy for a row of this goal, with its reports counted.
    std::shared_ptr<MissionStrategy> Run(const std::string& goal, const std::string& argsJson) {
        // This row is not in the mission table and does not pass through the manager, so a goal
        // can be tried without tracks, prerequisites or rewards.
        auto row = std::make_shared<MissionDefinition>();
        row->id = "X";
        row->strategyName = goal;
        row->argsJson = argsJson;
        auto strategy = Get<MissionStrategyFactory>()->CreateMission(row);
        EXPECT_TRUE(strategy) << goal;
        // The expectation above records the failure but goes on, and the fatal kind cannot be used
        // in a function that returns a value. Callers therefore get null and have to check it.
        if (!strategy)
            return nullptr;
        info = std::make_shared<MissionInfo>();
        strategy->LoadData(info);
        // Reset before the strategy starts, as a goal that is already fulfilled completes inside
        // StartMission. For the same reason both subscriptions are made before that call.
        completions = updates = 0;
        // The subscriptions live as long as the fixture, and the counters are shared by every
        // strategy made here. One that is still running would go on counting into them, which is
        // why Check ends with CleanupMission.
        _subscriptions.push_back(strategy->OnMissionCompleted.Subscribe([this] { ++completions; }));
        _subscriptions.push_back(strategy->OnMissionUpdated.Subscribe([this] { ++updates; }));
        strategy->StartMission();
        return strategy;
    }

    int Xp() { return Get<PlayerLevelManager>()->XpThisLevel(); }
    void AddXp(int xp) { Get<PlayerLevelManager>()->AddXp(xp); }

    std::string missions = MISSIONS;
    // Belongs to the latest call of Run, which replaces it.
    std::shared_ptr<MissionInfo> info;
    int completions = 0;
    int updates = 0;

private:
    // Declared after the counters, so it is destroyed before them; the callbacks write to the
    // counters.
    std::vector<Subscription> _subscriptions;
};

/// One goal taken through a message that does not match, one that moves it on, and one that ends it.
struct GoalCase {
    std::string goal;
    std::string argsJson;
    // Sends something close to the goal that must leave both progress and completions alone.
    std::function<void()> miss;
    // May be empty for a goal that has nothing between its start and its end; progressAfterStep is
    // then not looked at.
    std::function<void()> step;
    int progressAfterStep;
    std::function<void()> finish;
    // The progress shown when the goal is complete. It stops at the goal's number: 10 and 25
    // points towards a goal of 30 read 30, not 35.
    int progressAtEnd;
};

class MissionGoalTest : public MissionTest {
protected:
    MissionGoalTest() {
        Root().BindInstance(Content::LoadConfig<PondConfigs>());
        Root().BindInstance(std::make_shared<FishConfigs>());
        Root().Bind<LogEntityPool>();
    }

    /// A fish of the species, swimming in the pond and in its pool.
    Ref<FishEntity> Fish(const std::string& speciesID) {
        // The pond node is made with the first fish and shared by the later ones.
        if (!_pond)
            _pond = Root().CreateNode("Pond");
        const Ref<FishEntity> fish = Template<FishEntity>{"Fish"}.Instantiate(_pond);
        auto bucket = std::make_shared<EntityBucketFishData>();
        bucket->speciesID = speciesID;
        bucket->feedTimeStamp = Clock().GetCurrentTimestamp();
        // Fish and egg slots draw from one counter. In a test that makes three fish and then a
        // slot, the fish get 1 to 3 and the slot's name ends in 04, so no number is used twice.
        const std::string guid = fmt::format("fish{}", ++_made);
        fish->SetGUID(guid);
        // The save and Init are given the same bucket, under the GUID that the fish already
        // carries.
        Save().entityData.fishDict[guid] = bucket;
        const auto row = Get<IDatabaseTable<EntityStatsItem>>()->GetItemSynchronous(speciesID);
        Await(fish->Init(Get<IDatabaseTable<SetStatsItem>>()->GetItemSynchronous(row->set), row, bucket,
                         {0, -8}, false, 1, {}));
        Get<FishEntityPool>()->RegisterEntity(guid, fish);
        fish->StartUp();
        return fish;
    }

    /// An empty egg slot in the pond and its pool.
    Ref<EggSlotEntity> EggSlot() {
        const std::string guid = fmt::format("EggSlot00_{:02}", ++_made);
        const Ref<EggSlotEntity> slot =
            MakeNamed<EggSlotEntity>("EggSlot", guid, Root().CreateNode("Eggs"), Root());
        slot->BuildEntity();
        slot->StartUp();
        return slot;
    }

    /// An egg laid in the slot, announced as the spawner announces it.
    void Lay(const Ref<EggSlotEntity>& slot, const std::string& speciesID) {
        // The egg has to be in the slot before the message goes out: the message carries the slot,
        // and the species is found through it.
        Await(slot->SpawnEgg(speciesID));
        MessagePost::Broadcast(MessageIDs::OnEggCreated, slot);
    }

    /// One more open slot, as the map would make it.
    Ref<DecorSlotEntity> NewDecorSlot(const std::string& guid) {
        const Ref<Node> node = Instantiate("DecorSlot", Root().CreateNode("Slot " + guid), Root());
        const Ref<DecorSlotEntity> slot = node->Get<DecorSlotEntity>();
        // Entering the slot in the pool lets it be found by its guid, as the slots of the
        // decoration tests are.
        Get<DecorSlotEntityPool>()->RegisterEntity(guid, slot);
        Await(slot->InitDecorSlotDataAsync(nullptr, {}));
        return slot;
    }

    static void Bump(const Ref<FishEntity>& target, const Ref<FishEntity>& attacker) {
        // The order matters: target first, attacker second. The BumpFish case swaps the same two
        // fish for its message that does not match.
        MessagePost::Broadcast(MessageIDs::OnFishBumped,
                               std::vector<std::string>{target->GUID(), attacker->GUID()});
    }

    void Check(const GoalCase& goal) {
        // Adds the goal and its arguments to any failure below; many cases run through these same
        // lines.
        SCOPED_TRACE(goal.goal + " " + goal.argsJson);
        const auto strategy = Run(goal.goal, goal.argsJson);
        // A fatal failure leaves only this method, so a loop over several goals goes on to the
        // next one.
        ASSERT_TRUE(strategy);
        ASSERT_EQ(completions, 0);
        // Some goals do not start at zero, because they count what the pond already holds.
        // HaveFish, for one, starts at 2 in the long test, so a miss is compared with the start
        // and not with 0.
        const int before = info->progressNum;
        goal.miss();
        EXPECT_EQ(info->progressNum, before);
        EXPECT_EQ(completions, 0);
        if (goal.step) {
            goal.step();
            EXPECT_EQ(info->progressNum, goal.progressAfterStep);
            EXPECT_EQ(completions, 0);
            EXPECT_GT(updates, 0);
        }
        goal.finish();
        // Exactly one completion, so a goal that reports its end twice fails as well.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(info->progressNum, goal.progressAtEnd);
        // Stops the strategy from hearing the messages meant for the cases after it.
        strategy->CleanupMission();
    }

    // The second argument is the harvester's name; an empty one does not match a mission that asks
    // for Bryony.
    Harvest Harvested(const std::string& slot, const std::string& by) { return {Slot(slot), by}; }
    static void Broadcast(MessageIDs id, const Ref<DecorSlotEntity>& slot) {
        MessagePost::Broadcast(id, slot);
    }

private:
    Ref<Node> _pond;
    int _made = 0;
};

// Each of the twenty goals, in turn over one pond, from its start through a step to its end, by the
// messages that the game sends; the first message of each does not match, and counts for nothing.
TEST_F(MissionGoalTest, EachGoalCountsOnlyTheMessagesThatMatchIt) {
    Start();
    const Ref<DecorDisplay> common = Place("I_D2_001", "a");
    const Ref<DecorDisplay> rare = Place("I_D2_004", "b");
    // Two of the first set, and one of the second.
    const Ref<FishEntity> goldfish = Fish("001");
    const Ref<FishEntity> rareFish = Fish("002");
    const Ref<FishEntity> uncommon = Fish("017");
    // Filled in by the HaveFish case and used by the CreateSchool case after it. The functions
    // capture by reference, so they see the fish made in the meantime, and these two cases must
    // keep their order.
    Ref<FishEntity> common2;
    Ref<FishEntity> uncommon2;
    const Ref<EggSlotEntity> first = EggSlot();
    const Ref<EggSlotEntity> second = EggSlot();
    // The leader counts towards the size of the school: a leader with one follower makes two, and
    // with two followers three.
    const auto school = [](const Ref<FishEntity>& leader, std::vector<Ref<FishEntity>> followers) {
        MessagePost::Broadcast(MessageIDs::OnCreateSchool, SchoolData{leader, std::move(followers)});
    };

    // What one case leaves behind is the start of the next. GainXP gives 10 and 25 points, so
    // ReachLevel stands at 45 after its step of 10, and its 55 more make the 100 that reach level
    // 2. OpenRoom then finds that level reached. Moving a case or changing its points shifts the
    // numbers after it.
    const std::vector<GoalCase> goals{
        {"FeedFish", R"({"SetID": "S002", "GoalNum": 2})",
         [&] { MessagePost::Broadcast(MessageIDs::OnFishFed, goldfish); },
         [&] { MessagePost::Broadcast(MessageIDs::OnFishFed, uncommon); }, 1,
         [&] { MessagePost::Broadcast(MessageIDs::OnFishFed, uncommon); }, 2},
        {"FeedFish",
         R"({"Rarity": "Rare", "GoalNum": 1})",
         [&] { MessagePost::Broadcast(MessageIDs::OnFishFed, goldfish); },
         {},
         0,
         [&] { MessagePost::Broadcast(MessageIDs::OnFishFed, rareFish); },
         1},
        {"ReleaseFish",
         R"({"SpeciesID": "002"})",
         [&] { MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, goldfish); },
         {},
         0,
         [&] { MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, rareFish); },
         1},
        // The second set's first release makes its species established.
        {"ReleaseMilestone",
         R"({"SpeciesID": "017", "GoalNum": 1})",
         [&] { MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, goldfish); },
         {},
         0,
         [&] { MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, uncommon); },
         1},
        {"CreateEgg", R"({"SetID": "S002", "GoalNum": 2})", [&] { Lay(first, "001"); },
         [&] { Lay(second, "017"); }, 1, [&] { MessagePost::Broadcast(MessageIDs::OnEggCreated, second); },
         2},
        // One fish and one egg of the second set are there from the start.
        {"HaveFish", R"({"SetID": "S002", "GoalNum": 4})",
         [&] { MessagePost::Broadcast(MessageIDs::OnEggCreated, first); },
         [&] {
             // The new fish is what raises the count from 2 to 3. The message names the slot with
             // the first set's egg and merely prompts a new count; sent without a new fish, as
             // just before, it changes nothing.
             common2 = Fish("011");
             MessagePost::Broadcast(MessageIDs::OnEggCreated, first);
         },
         3,
         [&] {
             // The fourth of the set: three fish and the one egg laid in the second slot.
             uncommon2 = Fish("017");
             MessagePost::Broadcast(MessageIDs::OnEggCreated, first);
         },
         4},
        // A school of three is the goal; one of two shows, and the count goes back to nothing.
        {"CreateSchool", R"({"SetID": "S002", "GoalNum": 3})", [&] { school(goldfish, {rareFish}); },
         [&] { school(uncommon, {common2}); }, 0, [&] { school(uncommon, {common2, uncommon2}); }, 3},
        {"BumpFish",
         R"({"TargetSetID": "S001", "AttackingBumperSetID": "S002"})",
         [&] { Bump(uncommon, goldfish); },
         {},
         0,
         [&] { Bump(goldfish, uncommon); },
         1},
        {"HatchEgg", R"({"SetID": "S002", "GoalNum": 2})",
         [] { MessagePost::Broadcast(MessageIDs::OnEggHatched, std::string("001")); },
         [] { MessagePost::Broadcast(MessageIDs::OnEggHatched, std::string("017")); }, 1,
         [] { MessagePost::Broadcast(MessageIDs::OnEggHatched, std::string("011")); }, 2},
        {"HatchEgg",
         R"({"Rarity": "rare", "GoalNum": 1})",
         [] { MessagePost::Broadcast(MessageIDs::OnEggHatched, std::string("003")); },
         {},
         0,
         [] { MessagePost::Broadcast(MessageIDs::OnEggHatched, std::string("002")); },
         1},
        {"DiscoverSet",
         R"({"SetIDs": ["S900"]})",
         [] { MessagePost::Broadcast(MessageIDs::OnSetDiscovered, std::string("S001")); },
         {},
         0,
         [] { MessagePost::Broadcast(MessageIDs::OnSetDiscovered, std::string("S900")); },
         1},
        {"SpeciesUnlockLevel",
         R"({"SpeciesID": "003", "UnlockLevel": 2})",
         [this] { Get<CollectionManager>()->MarkSpeciesUnlocked("003"); },
         {},
         0,
         [this] { Get<CollectionManager>()->MarkSpeciesCreated("003"); },
         1},
        {"GainXP", R"({"GoalNum": 30})",
         [] { MessagePost::Broadcast(MessageIDs::OnXPGain, std::string("10")); }, [this] { AddXp(10); }, 10,
         [this] { AddXp(25); }, 30},
        // Within the level before: the points gathered there already count.
        {"ReachLevel", R"({"Level": 2})",
         [] { MessagePost::Broadcast(MessageIDs::OnXPGain, std::string("10")); }, [this] { AddXp(10); }, 45,
         [this] { AddXp(55); }, 100},
        // At the level already: half way until the room opens.
        {"OpenRoom",
         R"({"Level": 2, "RoomID": 3, "GoalNum": 2})",
         [] { MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 4); },
         {},
         0,
         [] { MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 3); },
         2},
        {"GetDecor", R"({"GoalNum": 2})",
         [] { MessagePost::Broadcast(MessageIDs::OnGachaDigged, ItemInfo("SC", 5)); },
         [] { MessagePost::Broadcast(MessageIDs::OnGachaDigged, ItemInfo("I_D2_001")); }, 1,
         [] { MessagePost::Broadcast(MessageIDs::OnGachaDigged, ItemInfo("I_D2_003")); }, 2},
        {"CollectSC", R"({"HarvesterName": "Bryony", "GoalNum": 30})",
         [this] { MessagePost::Broadcast(MessageIDs::OnDecorYieldCollected, Harvested("b", "")); },
         [this] { MessagePost::Broadcast(MessageIDs::OnDecorYieldCollected, Harvested("b", "Bryony")); }, 20,
         [this] { MessagePost::Broadcast(MessageIDs::OnDecorYieldCollected, Harvested("b", "Bryony")); }, 30},
        {"SacrificeDecor",
         R"({"Rarity": "Rare"})",
         [this] { Broadcast(MessageIDs::OnDecorSacrificed, Slot("a")); },
         {},
         0,
         [this] { Broadcast(MessageIDs::OnDecorSacrificed, Slot("b")); },
         1},
        {"UpgradeDecor", R"({"GoalNum": 2})",
         [this] { Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, Slot("a")); },
         [&] { MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, common); }, 1,
         [&] { MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, rare); }, 2},
        {"HaveUpgradedDecor",
         R"({"Rarity": "Common"})",
         [&] { MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, rare); },
         {},
         0,
         [&] {
             // The messages of the UpgradeDecor case did not change this count, so the decoration
             // was not yet at its top. The goal reads the data and not the number of messages;
             // therefore the data is changed first and the message sent after it.
             decorManager->GetDecorDataFromDecorDisplay(common).first->upgradeCount = 2;
             MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, common);
         },
         1},
        // Three slots are open, and the fourth opens.
        {"DecorUnlockSlot",
         R"({"GoalNum": 4})",
         [] { MessagePost::Broadcast(MessageIDs::OnDecorSlotUnlocked, std::string("a")); },
         {},
         0,
         [this] {
             // The slot must exist before the message, since the goal counts open slots. The
             // message for "a" opened nothing new and left the count at 3.
             NewDecorSlot("d");
             MessagePost::Broadcast(MessageIDs::OnDecorSlotUnlocked, std::string("d"));
         },
         4},
        {"HaveDecor",
         R"({"GoalNum": 3})",
         [this] { Broadcast(MessageIDs::OnDecorSlotUnlocked, Slot("c")); },
         {},
         0,
         [this] {
             // Slots a and b were filled at the start of the test, so this is the third
             // decoration.
             Place("I_D2_003", "c");
             Broadcast(MessageIDs::OnDecorPlaced, Slot("c"));
         },
         3},
    };
    // FeedFish and HatchEgg each have two cases, so names are gathered in a set rather than cases
    // counted. A goal that is added to the factory without a case here makes the sizes differ.
    std::set<std::string> kinds;
    for (const GoalCase& goal : goals) {
        Check(goal);
        kinds.insert(goal.goal);
    }
    EXPECT_EQ(kinds.size(), MissionStrategyFactory::StrategyNames().size());
}

// A set's thriving mission reads as one step done, not as its milestone number over one.
TEST_F(MissionGoalTest, ASetsMilestoneShowsOneStepWhenItIsReached) {
    Start();
    const Ref<FishEntity> first = Fish("017");
    const Ref<FishEntity> second = Fish("011");
    const auto strategy = Run("ReleaseMilestone", R"({"SetID": "S002", "GoalNum": 2})");
    // With a milestone of 2, one release of each species is not enough, so the second round still
    // starts at "0 / 1". The second release of both brings the single completion.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(strategy->GetProgressText(), "0 / 1");
        MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, first);
        MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, second);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(strategy->GetProgressText(), "1 / 1");
    // The fraction follows the text, 1 of 1, and not the milestone number 2.
    EXPECT_EQ(strategy->GetProgress(), 1.0f);
}

// A decoration counts when it is both of the mission's rarity and at its top level.
TEST_F(MissionGoalTest, AnUpgradedDecorationMustBeOfTheRarityAndAtItsTop) {
    Start();
    const Ref<DecorDisplay> common = Place("I_D2_001", "a");
    // Without upgrade steps, this one is at its top from the start, but it is rare.
    const Ref<DecorDisplay> rare = Place("I_D2_004", "b");
    Check({"HaveUpgradedDecor",
           R"({"Rarity": "Common"})",
           [&] {
               // Two near misses in one: the first decoration is at its top but of the wrong
               // rarity, the second has the right rarity but is not at its top.
               MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, rare);
               MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, common);
           },
           {},
           0,
           [&] {
               // Two upgrades are the top for this decoration. Only the count changes here; the
               // message is the same one that was ignored before.
               decorManager->GetDecorDataFromDecorDisplay(common).first->upgradeCount = 2;
               MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, common);
           },
           1});
    // A rare one at its top is there already.
    Run("HaveUpgradedDecor", R"({"Rarity": "Rare"})");
    // No message is sent: the goal is found fulfilled as it starts. Run has set the counter back
    // to 0, so this 1 does not come from the check above.
    EXPECT_EQ(completions, 1);
}

// The level is half the goal; further levels do not take a locked room's mission to its end.
TEST_F(MissionGoalTest, ARoomStaysHalfWayWhileItIsLockedHoweverManyLevelsPass) {
    Start();
    const auto strategy = Run("OpenRoom", R"({"Level": 2, "RoomID": 3, "GoalNum": 2})");
    // At level 1 neither half is done. The same goal in the long test starts when level 2 is
    // already reached.
    EXPECT_EQ(info->progressNum, 0);
    AddXp(100);
    // The first 100 points reach level 2, which is one half of the goal; the room is the other.
    EXPECT_EQ(info->progressNum, 1);
    AddXp(150);
    AddXp(200);
    EXPECT_EQ(info->progressNum, 1);
    EXPECT_EQ(strategy->GetProgressText(), "1 / 2");
    // The level is reached, so the room's number alone decides here, and 4 is not the room asked
    // for.
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 4);
    EXPECT_EQ(completions, 0);
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(info->progressNum, 2);
}

// The bar towards a level holds only the points gathered within the level before it.
TEST_F(MissionGoalTest, ALevelsBarCountsOnlyThePointsOfTheLevelBefore) {
    Start();
    const auto strategy = Run("ReachLevel", R"({"Level": 3})");
    AddXp(50);
    // These points belong to level 1, while the bar towards level 3 counts only those gathered at
    // level 2.
    EXPECT_EQ(info->progressNum, 0);
    AddXp(80);
    // The numbers below hold only from level 2, so the test stops here if it was not reached. 50
    // and 80 make 130 points; 100 are used up by level 1 and 30 carry over.
    ASSERT_EQ(Get<PlayerLevelManager>()->PlayerLevel(), 2);
    EXPECT_EQ(info->progressNum, 30);
    EXPECT_EQ(strategy->GetProgressText(), "30 / 150");
    // 30 and 119 make 149, one short of the 150 that level 2 takes, so the next single point is
    // the one that completes the goal.
    AddXp(119);
    EXPECT_EQ(completions, 0);
    AddXp(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(info->progressNum, 150);
}

TEST_F(MissionGoalTest, ANameThatDiffersInCaseGivesNoGoalAndPrerequisitesReadTheirState) {
    Start();
    auto row = std::make_shared<MissionDefinition>();
    // Only the case of the letters is wrong; the factory answers with null rather than with a
    // strategy that does nothing.
    row->strategyName = "gainxp";
    EXPECT_FALSE(Get<MissionStrategyFactory>()->CreateMission(row));
    EXPECT_EQ(MissionStrategyFactory::StrategyNames().size(), 20u);

    row->strategyName = "GainXP";
    const auto plain = Get<MissionStrategyFactory>()->CreateMission(row);
    // The row has no arguments at all, which gives a goal number of 1 and no prerequisites.
    EXPECT_EQ(plain->GoalNum, 1);
    EXPECT_TRUE(plain->PrerequisitesAreMet());

    // Two conditions, and a key that no goal knows; that key does not keep the strategy from being
    // made.
    row->argsJson = R"({"PrereqLevel": 2, "PrereqMissionTypesComplete": ["Starter"], "Unknown": 4})";
    const auto gated = Get<MissionStrategyFactory>()->CreateMission(row);
    EXPECT_FALSE(gated->PrerequisitesAreMet());
    AddXp(100);
    // The level is now reached, but no starter mission is complete, so one condition alone is not
    // enough.
    EXPECT_FALSE(gated->PrerequisitesAreMet());
    // These are the four rows of type Starter; C2 belongs to a story type and is left out. The
    // same strategy then changes its answer, because prerequisites are read from the save at each
    // call and not stored when it is made.
    for (const std::string id : {"T1", "C1", "T2", "T3"})
        Save().missionData.completedMissionCounts[id] = 1;
    EXPECT_TRUE(gated->PrerequisitesAreMet());
}

class MissionManagerTest : public MissionTest {
protected:
    // Keeps the manager's own order, which the tests compare too: a mission that starts later
    // stands after those already running.
    std::vector<std::string> Active() {
        std::vector<std::string> ids;
        for (const auto& strategy : Get<MissionManager>()->ActiveMissions())
            ids.push_back(strategy->ID());
        return ids;
    }
    int Coins() { return Get<CurrencyManager>()->SoftCurrency(); }
};

// After the tutorial step in this same run, a level reached refills an empty track.
TEST_F(MissionManagerTest, TracksFillAfterTheTutorialAndMoveOnAsMissionsAreCollected) {
    Start();
    const Ref<MissionManager> manager = Get<MissionManager>();
    Await(manager->StartCore({}));
    // Starting the manager is not enough: the tracks stay empty until the tutorial it waits for is
    // complete, and another tutorial's message does not fill them either.
    EXPECT_TRUE(Active().empty());
    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, std::string("feedFish1"));
    EXPECT_TRUE(Active().empty());
    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted,
                           std::string(MissionManager::PREREQUISITE_TUTORIAL_ID));
    // One mission runs on each track, the lowest in display order, so T2 has to wait for T1.
    EXPECT_EQ(Active(), (std::vector<std::string>{"T1", "C1"}));
    EXPECT_TRUE(Save().missionData.startMission);

    // One gain completes both: T1 asks for 10 points, and C1 for level 2, which takes 100.
    AddXp(100);
    EXPECT_EQ(manager->GetClaimableMissionCount(), 2);
    // A completed mission keeps its place on the track until it is collected; only then does the
    // next one start.
    EXPECT_TRUE(manager->IsMissionCompleteButNotCollected("T1"));
    // Taken just before collecting, so that only the reward of 30 is measured, whatever the player
    // had.
    const int coins = Coins();
    manager->CollectMission("T1");
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(Active(), (std::vector<std::string>{"C1", "T2"}));
    EXPECT_TRUE(manager->IsMissionCollected("T1"));

    // The crab's next line waits for level 3.
    manager->CollectMission("C1");
    EXPECT_EQ(Active(), (std::vector<std::string>{"T2"}));
    // Ends level 2 and so meets the level that C2 asks for. T2 stays under way, since it needs
    // 1000 points.
    AddXp(150);
    EXPECT_EQ(Active(), (std::vector<std::string>{"T2", "C2"}));

    // A restart finds both again, with the story where it was.
    Save().tutorialData.CompleteTutorial(MissionManager::PREREQUISITE_TUTORIAL_ID);
    manager->StopCore();
    EXPECT_TRUE(Active().empty());
    // No tutorial message is sent this time. The tutorial is marked complete in the save, and the
    // tracks fill during the start itself.
    Await(manager->StartCore({}));
    EXPECT_EQ(Active(), (std::vector<std::string>{"T2", "C2"}));
    // Only collected missions are in the save's counts, in the order in which they were collected;
    // that is how the restart knows to go on with T2 and C2.
    EXPECT_EQ(Save().missionData.completedMissionCounts.Keys(), (std::vector<std::string>{"T1", "C1"}));
    manager->StopCore();
}

TEST_F(MissionManagerTest, DeveloperCommandsSkipWhatIsUnderWayOrCannotBeBuilt) {
    // Marked in the save before the manager starts, so both tracks are filled as soon as StartCore
    // is done.
    Save().tutorialData.CompleteTutorial(MissionManager::PREREQUISITE_TUTORIAL_ID);
    Start();
    const Ref<MissionManager> manager = Get<MissionManager>();
    Await(manager->StartCore({}));
    manager->DebugStartNewMissionWithID("T1");
    // T1 is already on its track, so the command leaves a line in the log and the list as it was.
    EXPECT_TRUE(Logged("won't start T1 again"));
    EXPECT_EQ(Active(), (std::vector<std::string>{"T1", "C1"}));

    // The whole starter line, of both tracks, but for the row that names no goal.
    manager->DebugCompleteAllMissionsInActiveType(MissionCategory::Turtle);
    // The category only picks the type, through the mission active on that track: Starter for the
    // turtle. All rows of that type are then completed, so the crab's C1 is as well. T3 names a
    // goal that the factory does not have and is passed over.
    EXPECT_TRUE(Logged("skips T3"));
    for (const std::string id : {"T1", "C1", "T2"})
        EXPECT_TRUE(manager->IsMissionCollected(id)) << id;
    EXPECT_FALSE(manager->IsMissionCollected("T3"));
    // Nothing can follow: T3 cannot be built, and C2 needs level 3, which the commands did not
    // bring.
    EXPECT_TRUE(Active().empty());
    manager->StopCore();
}

} // namespace
} // namespace game
