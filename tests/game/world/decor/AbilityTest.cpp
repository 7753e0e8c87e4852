/*
 * Tests what decorations do with the abilities they lend: the one-off ones that spend a charge,
 * the passive ones that last while the decoration stands, and the factory that turns a row into a
 * strategy. The fixture writes its own sheets, binds them, and adds a pond with a camera and the
 * factories for gifts. Helpers then put an egg slot, a pot, gifts or fish into that pond. A
 * typical test places a decoration, forces its charge ready, steps a frame, activates the ability
 * and, where a target is needed, taps one. It then looks at the save, the charge and the target.
 */
#include "engine/input/PointerEvent.h"
#include "engine/scene/Factory.h"
#include "foundation/constants/FishConfigs.h"
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/data/sheets/GachaStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/shell/map/spawning/BucketDataManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/WorldTest.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/decor/abilities/AbilityStrategies.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "support/PondCamera.h"

namespace game {
namespace {

/// Each decoration lends one ability; its template is the game's own for that id.
constexpr char ABILITY_DECOR[] = R"([
    {"id": "I_D2_001", "setID": "D2001", "rarity": "Common", "yieldType": "SC", "yield": 5, "cooldown": 60,
     "decorYieldCategory": "Currency"},
    {"id": "I_D2_005", "setID": "D2001", "rarity": "Uncommon", "yieldType": "-", "abilityID": "coinsDecorSet",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_007", "setID": "D2001", "rarity": "Rare", "yieldType": "-", "cooldown": 50, "abilityID": "amplifyXP",
     "argsJson": "{\"AmplificationAmount\": 0.25, \"SetID\": \"S002\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_008", "setID": "D2001", "rarity": "Rare", "yieldType": "-", "abilityID": "giveTicket",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_012", "setID": "D2002", "rarity": "Rare", "yieldType": "-", "abilityID": "randomItem",
     "argsJson": "{\"ItemCategory\": \"Shells\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_013", "setID": "D2002", "rarity": "Rare", "yieldType": "-", "abilityID": "rareEpicItem",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_014", "setID": "D2002", "rarity": "Epic", "yieldType": "-", "abilityID": "spawnMultiChests",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_015", "setID": "D2003", "rarity": "Epic", "yieldType": "-", "abilityID": "extendGacha",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_016", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "cooldown": 50, "abilityID": "quickenSet",
     "argsJson": "{\"QuickenAmount\": 0.2, \"SetID\": \"S001\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_018", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "cooldown": 50, "abilityID": "quickenSet",
     "argsJson": "{\"QuickenAmount\": 0.3, \"SetID\": \"S001\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_017", "setID": "D2003", "rarity": "Uncommon", "yieldType": "-", "abilityID": "hurryFish",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_019", "setID": "D2003", "rarity": "Epic", "yieldType": "-", "abilityID": "refreshGifts",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_101", "setID": "D2002", "rarity": "Rare", "yieldType": "-", "abilityID": "coinsFishSet",
     "argsJson": "{\"CoinAmount\": 20, \"Set\": \"S001\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_102", "setID": "D2003", "rarity": "Epic", "yieldType": "-", "abilityID": "spawnEgg",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_103", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "abilityID": "duplicateChest",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_104", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "abilityID": "gambleChest",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_105", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "abilityID": "upgradeChest",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_106", "setID": "D2001", "rarity": "Uncommon", "yieldType": "-", "abilityID": "hurryEgg",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_107", "setID": "D2002", "rarity": "Rare", "yieldType": "-", "abilityID": "matureFish",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_108", "setID": "D2001", "rarity": "Rare", "yieldType": "-", "abilityID": "spawnFood",
     "decorYieldCategory": "Ability"}])";
// Rows are joined to the decorations above by `abilityID`, and `time` is the wait in seconds that
// follows a use. Some arguments differ from the decoration's `argsJson` on purpose of the check:
// `coinsFishSet` says 5 coins for S002 here, but 20 for S001 there, and the test expects the
// latter. The two passive rows write their type in different case, and both must take effect.
constexpr char ABILITY_ROWS[] = R"([
    {"id": "coinsDecorSet", "type": "ONEOFF", "time": 3600, "arg1": "25", "name": "N", "desc": "D"},
    {"id": "giveTicket", "type": "ONEOFF", "time": 1800, "name": "N", "desc": "D"},
    {"id": "randomItem", "type": "ONEOFF", "time": 600, "name": "N", "desc": "D"},
    {"id": "rareEpicItem", "type": "ONEOFF", "time": 900, "arg1": "20", "name": "N", "desc": "D"},
    {"id": "spawnMultiChests", "type": "ONEOFF", "time": 1200, "name": "N", "desc": "D"},
    {"id": "extendGacha", "type": "ONEOFF", "time": 86400, "name": "N", "desc": "D"},
    {"id": "hurryFish", "type": "ONEOFF", "time": 1200, "name": "N", "desc": "D"},
    {"id": "refreshGifts", "type": "ONEOFF", "time": 3600, "name": "N", "desc": "D"},
    {"id": "coinsFishSet", "type": "ONEOFF", "time": 2400, "arg1": "5", "arg2": "S002", "name": "N", "desc": "D"},
    {"id": "spawnEgg", "type": "ONEOFF", "time": 7200, "name": "N", "desc": "D"},
    {"id": "duplicateChest", "type": "ONEOFF", "time": 7000, "name": "N", "desc": "D"},
    {"id": "gambleChest", "type": "ONEOFF", "time": 6000, "arg1": "1", "name": "N", "desc": "D"},
    {"id": "upgradeChest", "type": "ONEOFF", "time": 5000, "name": "N", "desc": "D"},
    {"id": "hurryEgg", "type": "ONEOFF", "time": 1800, "name": "N", "desc": "D"},
    {"id": "matureFish", "type": "ONEOFF", "time": 3000, "name": "N", "desc": "D"},
    {"id": "spawnFood", "type": "ONEOFF", "time": 1500, "name": "N", "desc": "D"},
    {"id": "amplifyXP", "type": "passive", "time": 0, "name": "N", "desc": "D"},
    {"id": "quickenSet", "type": "PASSIVE", "time": 0, "name": "N", "desc": "D"}])";

/// The decorations over a small pond of real things to use them on: an egg slot, a pot, gifts and fish,
/// each made from the game's own template, and the map's spawner to lay eggs and gifts.
class AbilityTest : public WithPondCamera<DecorTest> {
protected:
    // The sheets' texts are changed before `BindDecor`, and the tables are loaded after
    // `StartDecor`. The species edit replaces exactly the twelve characters of the first `"time":
    // 300,` in the text; were that text to change, `find` would give npos and `replace` would
    // throw.
    AbilityTest() {
        decor = ABILITY_DECOR;
        abilities = ABILITY_ROWS;
        // Every `setID` used in `ABILITY_DECOR` has its row here; a decoration of a new set needs
        // one too.
        decorSets = R"([{"id": "D2001"}, {"id": "D2002"}, {"id": "D2003"}])";
        // The first species swims as a carp, and is grown after three feedings.
        species.replace(species.find(R"("time": 300,)"), 12,
                        R"("time": 300, "skeletonType": "Carp", "hunger": 3, "speed": 0.5, "rotSpeed": 1,
                           "scale": 1,)");
        // Ids 101 to 108 get a template here, all with the same look, since only their abilities
        // matter. A further test decoration in this range needs the upper bound raised.
        for (int id = 101; id <= 108; ++id)
            AddContent(
                fmt::format("templates/I_D2_{}.xml", id),
                R"(<Node from="DecorDisplay" sprite="D2001/Decoration_005" yield="Ability" icon="Icons/Play"/>)");
        BindDecor();
        // Made before the camera, the factories and the entity helpers, which all take it as their
        // parent.
        pond = Root().CreateNode("Pond");
        // The spawner lays an egg in the free slot nearest the middle of the view.
        const Ref<Node> camera = MakePondCamera(pond, {0, -8});
        Root().BindInstance(Content::LoadConfig<PondConfigs>());
        Root().BindInstance(std::make_shared<FishConfigs>());
        Root().Bind<LogEntityPool>();
        Root().Bind<SceneEntitySpawner>();
        Root().Bind<SceneGiftManager>();
        // Both factories build under `pond`, so gifts that an ability lays land beside those the
        // helpers make.
        Root().Bind<Factory<GiftEntity>>(Template<GiftEntity>{"Gift"}, pond);
        Root().Bind<Factory<GiftEntityGroup>>(Template<GiftEntityGroup>{"GiftGroup"}, pond);
        // A single upgrade level with no discount is enough for the one pot.
        Root()
            .BindInstance(std::make_shared<DatabaseTable<FoodPotUpgradeItem>>(
                DatabaseTable<FoodPotUpgradeItem>::ParseRecords(
                    Json::Parse(R"([{"id": 0, "discount": 0, "cost": 0}])"))))
            .As<IDatabaseTable<FoodPotUpgradeItem>>();
        // The crab's boards, whose refresh the hourglass puts off; no board is dealt here.
        Root()
            .BindInstance(std::make_shared<DatabaseTable<GachaStatsItem>>(
                DatabaseTable<GachaStatsItem>::ParseRecords(Json::Parse("[]"))))
            .As<IDatabaseTable<GachaStatsItem>>();
        Root().Bind<GachaItemRandomizer>();
        Root().Bind<GachaManager>();
        StartDecor();
        // Loaded here, once the game has started, so that `Pot()` can build its entity without
        // waiting for a table.
        Await(Get<IDatabaseTable<FoodPotData>>()->PreloadData());
        Await(Get<IDatabaseTable<FoodPotUpgradeItem>>()->PreloadData());
        // The result is dropped because the call is made for its effect: no test names the
        // spawner, yet the abilities that lay eggs and gifts work through it.
        Root().Resolve<SceneEntitySpawner>();
        manager = Get<AbilityManager>();
        // Species 001 is the only one the fixture marks, which is why the egg ability can be
        // expected to lay exactly that one.
        Get<CollectionManager>()->MarkEggCreated("001");
    }

    int64_t Coins() { return Get<CurrencyManager>()->SoftCurrency(); }
    int64_t HardCoins() { return Get<CurrencyManager>()->HardCurrency(); }
    // Both kinds are added up because the ticket ability rolls for which one it gives; the sum
    // rises by one either way.
    int Tickets() { return Save().userData.tickets + Save().userData.ticketsPremium; }
    int Count(const char* item) { return Get<InventoryManager>()->GetItemCount(ItemInfo(item)); }

    template <class T>
    Ref<T> Make(const std::string& templateName, const std::string& name,
                const std::function<void(T&)>& prepare = {}) {
        // This fixture does not derive from `WorldTest`, so it shares the free function and
        // supplies its own parent and context.
        return MakeNamed<T>(templateName, name, pond, Root(), prepare);
    }

    // The slot comes back built and started but empty. Its name is fixed, so a test makes one at a
    // time. Unlike `Pot`, `Gift` and `Fish`, this helper registers nothing itself.
    Ref<EggSlotEntity> EggSlot() {
        const Ref<EggSlotEntity> slot = Make<EggSlotEntity>("EggSlot", "EggSlot00_00");
        slot->BuildEntity();
        slot->StartUp();
        return slot;
    }

    Ref<FoodPotEntity> Pot() {
        // `Construct` runs in the prepare step, while the copy is being made. The id "pot" serves
        // three times, for the construction, for the record and as the key in the pool, and has to
        // stay the same in all of them.
        const Ref<FoodPotEntity> pot =
            Make<FoodPotEntity>("FoodPot", "Pot", [](FoodPotEntity& made) { made.Construct("pot"); });
        auto bucket = std::make_shared<EntityBucketFoodSpotData>();
        bucket->foodPotID = "pot";
        pot->RefreshWithBucketData(bucket);
        Get<FoodPotEntityPool>()->RegisterEntity("pot", pot);
        return pot;
    }

    Ref<GiftEntity> Gift(const std::string& reward) {
        auto record = std::make_shared<EntityBucketGiftData>();
        record->rewardItem = ItemInfo(reward);
        // The counter gives each gift its own key, so that two gifts in one test do not share an
        // entry in the pool or the save.
        const std::string guid = fmt::format("gift{}", ++_made);
        const Ref<GiftEntity> gift =
            Make<GiftEntity>("Gift", guid, [&](GiftEntity& made) { made.Init(record); });
        Get<GiftEntityPool>()->RegisterEntity(guid, gift);
        // One frame passes before the gift is handed out, so a test gets one that has been through
        // an update.
        Step();
        return gift;
    }

    /// Fed `stage` times, the last time just now.
    Ref<FishEntity> Fish(int stage) {
        const Ref<FishEntity> fish = Template<FishEntity>{"Fish"}.Instantiate(pond);
        auto bucket = std::make_shared<EntityBucketFishData>();
        bucket->speciesID = "001";
        bucket->stage = stage;
        // Feeding it now keeps it from being hungry at the start, which leaves the hurrying
        // ability something to change.
        bucket->feedTimeStamp = Clock().GetCurrentTimestamp();
        const std::string guid = fmt::format("fish{}", ++_made);
        fish->SetGUID(guid);
        // The save and `Init` are given the same shared record, under the guid the fish has just
        // been told. The entry is in place before `Init`, and the fish joins the pool and starts
        // only once `Init` has been awaited.
        Save().entityData.fishDict[guid] = bucket;
        Await(fish->Init(Get<IDatabaseTable<SetStatsItem>>()->GetItemSynchronous("S001"),
                         Get<IDatabaseTable<EntityStatsItem>>()->GetItemSynchronous("001"), bucket, {0, -8},
                         false, 1, {}));
        Get<FishEntityPool>()->RegisterEntity(guid, fish);
        fish->StartUp();
        return fish;
    }

    static PointerEventPtr Tap() { return std::make_shared<PointerEvent>(); }
    /// Takes the things of one kind out of the pond.
    template <class T>
    static void Clear(std::vector<Ref<T>> things) {
        // The list is a parameter by value, so a thing that leaves its pool while it is destroyed
        // cannot upset this loop.
        for (const Ref<T>& thing : things)
            thing->DestroySelf();
    }

    Ref<AbilityManager> manager;
    Ref<Node> pond;

private:
    // Shared by gifts and fish, so the numbers run on across both: a gift made first is gift1, and
    // a fish after it fish2.
    int _made = 0;
};

// Runs every case through the same steps in one world. The pond is cleared between cases, but the
// inventory, the marked species and the coins carry over, so the order of the table is part of the
// test.
TEST_F(AbilityTest, EachUsableAbilityActsOnThePondAndBeginsItsWaitAgain) {
    // One row of the table: `pond` may be empty when the ability needs nothing prepared, and it
    // returns an empty function when there is nothing to tap.
    struct Case {
        const char* decorID;
        // The countdown expected right after the use, equal to `time` of the ability's row in
        // `ABILITY_ROWS`.
        int cooldown;
        /// Makes what the ability acts on, and gives what the player taps, if anything.
        std::function<std::function<void()>()> pond;
        /// Given the coins, hard coins and tickets from before.
        std::function<void(int64_t coins, int64_t hardCoins, int tickets)> effect;
    };
    // These live outside the table because a case's set-up fills them and its tap and effect,
    // which run later, read them by reference.
    Ref<EggSlotEntity> slot;
    Ref<GiftEntity> gift;
    Ref<FishEntity> fish;
    // Two orders matter here. `I_D2_012` leaves one shell in the inventory, so `I_D2_013` expects
    // two, not one. `I_D2_105` marks species 002 for good, so `I_D2_102`, which expects an egg of
    // 001, stands before it.
    const std::vector<Case> cases{
        // Three decorations of the set stand, itself among them: three times its 25 coins.
        {"I_D2_005", 3600,
         [this] {
             Place("I_D2_001", "b");
             Place("I_D2_001", "c");
             return nullptr;
         },
         [this](int64_t coins, int64_t, int) { EXPECT_EQ(Coins(), coins + 75); }},
        // Two fish of the decoration's own set, at its own amount.
        {"I_D2_101", 2400,
         [&] {
             // The fish differ in stage but share species 001, and both count: 2 times 20 coins
             // makes the 40 expected.
             fish = Fish(0);
             Fish(1);
             return nullptr;
         },
         [this](int64_t coins, int64_t, int) { EXPECT_EQ(Coins(), coins + 40); }},
        {"I_D2_008", 1800, {}, [this](int64_t, int64_t, int tickets) { EXPECT_EQ(Tickets(), tickets + 1); }},
        // With no crafting item of any unlocked species, the fallback shell.
        {"I_D2_012", 600, {}, [this](int64_t, int64_t, int) { EXPECT_EQ(Count("I_R_C1"), 1); }},
        {"I_D2_013", 900, {}, [this](int64_t, int64_t, int) { EXPECT_EQ(Count("I_R_C1"), 2); }},
        {"I_D2_102", 7200,
         [&] {
             // Left empty for the ability to fill, so there is nothing to tap.
             slot = EggSlot();
             return nullptr;
         },
         [&](int64_t, int64_t, int) { EXPECT_EQ(slot->HatchingSpeciesID(), "001"); }},
        // Two common, two uncommon and a rare, drawn from the species' ingredients.
        {"I_D2_014",
         1200,
         {},
         [this](int64_t, int64_t, int) { EXPECT_EQ(Save().entityData.giftDict.size(), 5u); }},
        // Twelve hours later, but never beyond a day from now.
        {"I_D2_015", 86400,
         [this] {
             // The three boards cover the plain case, the cap and a refresh already due. 1000 +
             // 43200 stays under 86400 and is kept; 86000 + 43200 = 129200 is cut to 86400; the
             // one due now simply moves to 43200.
             auto& boards = Save().entityData.gachaData;
             const int64_t now = Clock().GetCurrentTimestamp();
             boards.normalRefreshTimestamp = now + 1000;
             boards.premiumRefreshTimestamp = now + 86000;
             boards.eventRefreshTimestamp = now;
             return nullptr;
         },
         [this](int64_t, int64_t, int) {
             const auto& boards = Save().entityData.gachaData;
             // The clock is read anew, so these equalities need the timestamp to be the same as in
             // the set-up. Time must not be run in between.
             const int64_t now = Clock().GetCurrentTimestamp();
             EXPECT_EQ(boards.normalRefreshTimestamp, now + 1000 + 43200);
             EXPECT_EQ(boards.premiumRefreshTimestamp, now + 86400);
             EXPECT_EQ(boards.eventRefreshTimestamp, now + 43200);
         }},
        // The copy and the original both open.
        {"I_D2_103", 7000,
         [&] {
             gift = Gift("SC_5");
             return [&] { gift->OnTap(Tap()); };
         },
         [this](int64_t coins, int64_t, int) {
             // Opening takes a while, so coins are counted only after both gifts have finished: 5
             // from the original and 5 from the copy.
             RunFor(3);
             EXPECT_EQ(Coins(), coins + 10);
             EXPECT_TRUE(Save().entityData.giftDict.empty());
         }},
        // The row's chance of a hard coin is certain.
        {"I_D2_104", 6000,
         [&] {
             gift = Gift("SC_5");
             return [&] { gift->OnTap(Tap()); };
         },
         [this](int64_t coins, int64_t hardCoins, int) {
             // The hard coin comes in place of the gift's five coins, which is why the soft ones
             // must not have changed once the opening is over.
             RunFor(3);
             EXPECT_EQ(HardCoins(), hardCoins + 1);
             EXPECT_EQ(Coins(), coins);
         }},
        {"I_D2_105", 5000,
         [&] {
             // Something uncommon to give, from a species of the same set.
             Get<CollectionManager>()->MarkEggCreated("002");
             gift = Gift("I_R_C1");
             return [&] { gift->OnTap(Tap()); };
         },
         [&](int64_t, int64_t, int) {
             // This tap is spent on the upgrade: the gift is still there with its new reward and
             // without its mark, and no time needs to run.
             EXPECT_EQ(gift->RewardItem().ID(), "I_I_001");
             EXPECT_FALSE(gift->IsGiftAbilityActive());
         }},
        {"I_D2_106", 1800,
         [&] {
             // The egg must be in the slot before the ability is checked for targets, hence the
             // wait.
             slot = EggSlot();
             Await(slot->SpawnEgg("001"));
             return [&] { slot->OnTap(Tap()); };
         },
         [&](int64_t, int64_t, int) { EXPECT_TRUE(slot->IsReadyToHatch()); }},
        {"I_D2_017", 1200,
         [&] {
             // For fish, asking for the HUD plays the part of the tap.
             fish = Fish(1);
             return [&] { fish->TryShowEntityHUD(); };
         },
         [&](int64_t, int64_t, int) {
             EXPECT_TRUE(fish->Data()->IsHungry());
             EXPECT_FALSE(fish->IsAbilityActive());
         }},
        {"I_D2_107", 3000,
         [&] {
             // Never fed, while the species needs three feedings, so only the ability can account
             // for its being grown.
             fish = Fish(0);
             return [&] { fish->TryShowEntityHUD(); };
         },
         [&](int64_t, int64_t, int) { EXPECT_TRUE(fish->Data()->Mature()); }},
        {"I_D2_108", 1500,
         [this] {
             const Ref<FoodPotEntity> pot = Pot();
             // The pot is captured by value because it is a local of the set-up, which has
             // returned by the time the tap runs; the other cases can refer to variables of the
             // test.
             return [pot] { pot->OnTap(Tap()); };
         },
         [this](int64_t, int64_t, int) { EXPECT_EQ(Count("I_F_S001"), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decorID);
        // Anything left standing would count in the next case: a further decoration of the set
        // would add coins, and an old gift or fish would be one more target.
        for (const char* guid : {"a", "b", "c"})
            Slot(guid)->DestroyAndReleaseDecorDisplayChild();
        Clear(Get<GiftEntityPool>()->Entities());
        Clear(Get<FishEntityPool>()->Entities());
        Clear(Get<EggSlotEntityPool>()->Entities());
        Clear(Get<FoodPotEntityPool>()->Entities());
        // Gives the removals a frame to take effect before the next decoration is placed.
        Step();
        const Ref<DecorDisplay> display = Place(c.decorID, "a");
        const std::function<void()> tap = c.pond ? c.pond() : nullptr;
        // The charge is forced after the pond is ready, and the frame that follows comes before
        // the checks, so the display is asked about targets that are already there.
        display->ForceYieldReady();
        Step();
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(display->HasYieldToCollect());
        ASSERT_TRUE(display->IsAbilityActionAvailable());
        // Read after the set-up, so that only what the ability and the tap bring is measured.
        const int64_t coins = Coins();
        const int64_t hardCoins = HardCoins();
        const int tickets = Tickets();
        heard.clear();

        display->ActivateAbility();
        if (tap) {
            // A target waits for its tap, and the ability for it.
            EXPECT_TRUE(display->HasYieldToCollect());
            tap();
        }
        // Checked before `effect`, since some effects run the clock for three seconds and the
        // countdown would no longer be the full wait.
        EXPECT_EQ(display->YieldCountdown(), c.cooldown);
        EXPECT_FALSE(display->HasYieldToCollect());
        c.effect(coins, hardCoins, tickets);
    }
}

// Covers targets that change between being marked and being used. In both halves the marks must go
// and the decoration must keep its charge, since its ability did nothing.
TEST_F(AbilityTest, WhatWasMarkedIsUnmarkedWhateverHasBecomeOfIt) {
    // An egg that grew ready while the overlay was open hatches on its next tap, and keeps its pointer.
    const Ref<EggSlotEntity> slot = EggSlot();
    Await(slot->SpawnEgg("001"));
    const Ref<DecorDisplay> hurry = Place("I_D2_106", "a");
    hurry->ForceYieldReady();
    Step();
    hurry->ActivateAbility();
    EXPECT_TRUE(slot->IsHurryEggAbilityActive());
    // Stands for the egg growing ready by itself while marked. The broadcast after it is what
    // closing the overlay sends.
    slot->ForceReadyToHatch();
    MessagePost::Broadcast(MessageIDs::AbilityDeactivated);
    EXPECT_FALSE(slot->IsHurryEggAbilityActive());
    // Removing the ability's mark must not hide this cursor, which now belongs to the egg being
    // ready.
    EXPECT_TRUE(slot->GetActiveShape()->AttentionCursor()->IsActive());
    EXPECT_TRUE(hurry->HasYieldToCollect());

    // A fish that grew up meanwhile is no use: every fish is unmarked, and the charge stays.
    const Ref<FishEntity> fish = Fish(0);
    // This one is never tapped; it shows that a tap on the useless fish clears the marks of all
    // the others too.
    const Ref<FishEntity> other = Fish(0);
    const Ref<DecorDisplay> mature = Place("I_D2_107", "b");
    mature->ForceYieldReady();
    Step();
    mature->ActivateAbility();
    EXPECT_TRUE(fish->IsAbilityActive() && other->IsAbilityActive());
    // Grown by other means than the ability, so the tap that follows finds nothing left to do.
    fish->TryMatureFish();
    fish->TryShowEntityHUD();
    EXPECT_FALSE(other->IsAbilityActive());
    EXPECT_TRUE(mature->HasYieldToCollect());
}

// Here no ability is activated: placing the decoration is enough to lend the effect, and
// destroying it takes the effect back.
TEST_F(AbilityTest, PassiveAbilitiesLendTheirSetAsLongAsTheDecorationStands) {
    const Ref<DecorDisplay> amplifier = Place("I_D2_007", "a");
    // The multiplier is one plus the decoration's amount, 1 + 0.25.
    EXPECT_FLOAT_EQ(manager->GetAmplifyXPMultiplier("S002"), 1.25f);
    EXPECT_FALSE(amplifier->HasYieldToCollect());
    // For a passive decoration the countdown reads as the whole current timestamp, not as the 50
    // of its `cooldown`.
    EXPECT_EQ(amplifier->YieldCountdown(), static_cast<int>(Clock().GetCurrentTimestamp()));

    // Two quickeners of one set: the larger applies, and each takes only its own away.
    const Ref<DecorDisplay> small = Place("I_D2_016", "b");
    Place("I_D2_018", "c");
    // 1 - 0.3 = 0.7. Adding the two amounts would give 0.5, and multiplying them 0.56. With the
    // larger gone, 1 - 0.2 = 0.8 must be left, so the smaller one has to be remembered while it
    // does not apply.
    EXPECT_FLOAT_EQ(manager->GetDiscountedMultiplier("S001"), 0.7f);
    Slot("c")->DestroyAndReleaseDecorDisplayChild();
    Step();
    EXPECT_FLOAT_EQ(manager->GetDiscountedMultiplier("S001"), 0.8f);
    Slot("b")->DestroyAndReleaseDecorDisplayChild();
    Slot("a")->DestroyAndReleaseDecorDisplayChild();
    Step();
    // Compared exactly, as a set with no decoration left must be back at one without a rounding
    // remainder.
    EXPECT_EQ(manager->GetDiscountedMultiplier("S001"), 1.0f);
    EXPECT_EQ(manager->GetAmplifyXPMultiplier("S002"), 1.0f);
}

TEST_F(AbilityTest, BoostsOfOneSetAddUpAndTheirEntryGoesWithTheLast) {
    // Works on the manager directly, with no decoration standing. Boosts add up, 1 + 0.1 + 0.2 =
    // 1.3, and taking 0.1 away leaves 1.2, whereas discounts of one set do not add up.
    manager->UpdateSetsAmplifyXP("S001", 0.1f);
    manager->UpdateSetsAmplifyXP("S001", 0.2f);
    EXPECT_FLOAT_EQ(manager->GetAmplifyXPMultiplier("S001"), 1.3f);
    manager->RemoveSetsAmplifyXP("S001", 0.1f);
    EXPECT_FLOAT_EQ(manager->GetAmplifyXPMultiplier("S001"), 1.2f);
    // More is taken than the 0.2 that remains; the result is plain one, not 0.7, so a boost never
    // turns into a penalty.
    manager->RemoveSetsAmplifyXP("S001", 0.5f);
    EXPECT_EQ(manager->GetAmplifyXPMultiplier("S001"), 1.0f);
    manager->UpdateSetsTimeDiscount("S004", 0.25f);
    EXPECT_EQ(manager->GetDiscountedMultiplier("S004"), 0.75f);
    // Takes no amount, unlike its counterpart for XP.
    manager->RemoveSetsTimeDiscount("S004");
    EXPECT_EQ(manager->GetDiscountedMultiplier("S004"), 1.0f);
}

TEST_F(AbilityTest, TheFactoryKnowsTheTwentyIdsExactlyAndReadsTheirArguments) {
    const Ref<AbilityStrategyFactory> factory = Get<AbilityStrategyFactory>();
    DecorStatsItem row;
    EXPECT_EQ(AbilityStrategyFactory::AbilityIDs().size(), 20u);
    // Near misses: a plural where the id is singular, a capital where it is small, and nothing at
    // all. Each must give null, so ids are matched to the letter.
    for (const char* unknown : {"unlockBonusChests", "HurryEgg", ""}) {
        row.abilityID = unknown;
        EXPECT_FALSE(factory->CreateAbiliyStrategy(row)) << unknown;
    }
    row.abilityID = "unlockBonusChest";
    EXPECT_TRUE(
        std::dynamic_pointer_cast<AbilityStrategy_UnlockBonusChests>(factory->CreateAbiliyStrategy(row)));

    row.abilityID = "rareEpicItem";
    const auto fromSheet =
        std::dynamic_pointer_cast<AbilityStrategy_RareEpicItem>(factory->CreateAbiliyStrategy(row));
    EXPECT_FLOAT_EQ(fromSheet->EpicChanceInUse(), 0.05f);
    // The same row with arguments of its own: the JSON's 0.5 takes the place of the 0.05 used
    // without it.
    row.argsJson = R"({"EpicChance": 0.5})";
    const auto fromJson =
        std::dynamic_pointer_cast<AbilityStrategy_RareEpicItem>(factory->CreateAbiliyStrategy(row));
    EXPECT_FLOAT_EQ(fromJson->EpicChanceInUse(), 0.5f);

    // Cleared so that the epic chance set above does not reach the next strategy.
    row = {};
    row.abilityID = "spawnMultiChests";
    const auto chests =
        std::dynamic_pointer_cast<AbilityStrategy_SpawnMultiChests>(factory->CreateAbiliyStrategy(row));
    // Common, uncommon and rare in that order; their sum is the five gifts that the table's case
    // counts in the save.
    EXPECT_EQ(chests->Amounts(), (std::array<int, 3>{2, 2, 1}));
    // The bound belongs to the premium ticket: a roll of exactly 0.1 still gives it, and 0.11
    // gives the ordinary one.
    EXPECT_EQ(AbilityStrategy_GiveTicket::TicketForRoll(0.1f).ID(), ItemInfo::PremiumTicket(1).ID());
    EXPECT_EQ(AbilityStrategy_GiveTicket::TicketForRoll(0.11f).ID(), ItemInfo::Ticket(1).ID());
}

// One ability needs a fish and the other a gift, and the pond holds neither.
TEST_F(AbilityTest, AnAbilityWithoutTargetsIsNeverOfferedAndClosingItsOverlayLeavesItReady) {
    for (const char* id : {"I_D2_017", "I_D2_019"}) {
        const Ref<DecorDisplay> display = Place(id, "a");
        // With the charge ready, the missing target is the only reason left for not offering the
        // action.
        display->ForceYieldReady();
        Step();
        EXPECT_FALSE(display->IsAbilityActionAvailable()) << id;
        // Activated all the same, then closed as the overlay would be; the charge must survive
        // both.
        display->ActivateAbility();
        MessagePost::Broadcast(MessageIDs::AbilityDeactivated);
        EXPECT_TRUE(display->HasYieldToCollect()) << id;
        // Frees slot "a" for the next decoration, with a frame for the removal.
        Slot("a")->DestroyAndReleaseDecorDisplayChild();
        Step();
    }
}

} // namespace
} // namespace game
