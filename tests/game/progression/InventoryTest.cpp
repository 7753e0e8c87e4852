/*
 * Changes amounts through InventoryManager and then checks the outcome in the save, in the
 * managers that keep levels and buffs, and in the messages recorded in `heard`. The fixture adds
 * the scene services between BindGame and StartGame, because StartGame starts the root that holds
 * the bindings. Where a test needs something held beforehand, it puts that in first and empties
 * `heard` if the preparation was itself announced.
 */
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/camera/CameraController.h"
#include "game/progression/BuffManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/ProgressionTest.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InventoryTest : public ProgressionTest {
protected:
    InventoryTest() {
        // A pond, for now without a free egg slot.
        BindGame();
        Root().Bind<GlobalEntitySpawner>();
        Root().BindInstance(std::make_shared<CameraController>());
        Root().BindInstance(Content::LoadConfig<PondConfigs>());
        StartGame();
        spawner = Root().Create<SceneEntitySpawner>();
        inventory = Get<InventoryManager>();
    }

    Ref<InventoryManager> inventory;
    // Held here so that it lives as long as the fixture; the tests do not call it directly.
    std::shared_ptr<SceneEntitySpawner> spawner;
};

// The price counts begun steps, tier by tier: 200 s is three full steps of 60 s and a begun
// fourth, so 4. At 301 s the 5 steps of the first tier are used up and one of 600 s is begun, so
// 6, which holds up to 900 s. After 300 + 6000 s no step is left, and the price stays at 5 + 10 =
// 15.
TEST_F(InventoryTest, HurryingCostsAUnitForEachStepOfEachTier) {
    // Tiers of 5 steps of 60 s, then 10 steps of 600 s.
    for (const auto& [seconds, price] : {std::pair{0, 0},
                                         {1, 1},
                                         {60, 1},
                                         {61, 2},
                                         {200, 4},
                                         {300, 5},
                                         {301, 6},
                                         {900, 6},
                                         {6300, 15},
                                         {7000, 15}})
        EXPECT_EQ(inventory->GetCostToHurry(seconds), price) << seconds;
}

TEST_F(InventoryTest, AnIngredientIsDiscoveredOnceAndStaysSoWhenSpent) {
    Hear<MessageIDs::OnItemDiscovered, MessageIDs::OnInventoryModified>();

    EXPECT_TRUE(inventory->TryModifyAmount(ItemInfo("I_R_C1", 2)));
    EXPECT_TRUE(inventory->TryModifyAmount(ItemInfo("I_R_C1", -2)));
    // The count is back at 0 here, so taking one more is refused and adds nothing to `heard`.
    EXPECT_FALSE(inventory->TryModifyAmount(ItemInfo("I_R_C1", -1)));
    EXPECT_TRUE(inventory->TryModifyAmount("I_R_C1"));

    // Each accepted change is broadcast twice, first bare and then with the item and its signed
    // amount, so three changes give six entries. The discovery precedes them and does not come
    // again, although the count was 0 in between.
    EXPECT_THAT(heard,
                ElementsAre("OnItemDiscovered I_R_C1", "OnInventoryModified", "OnInventoryModified I_R_C1|2",
                            "OnInventoryModified", "OnInventoryModified I_R_C1|-2", "OnInventoryModified",
                            "OnInventoryModified I_R_C1|1"));
    EXPECT_EQ(inventory->GetItemCount(ItemInfo("I_R_C1")), 1);
    EXPECT_TRUE(inventory->IsCraftingItemDiscovered(ItemInfo("I_R_C1")));
    EXPECT_FALSE(inventory->IsCraftingItemDiscovered(ItemInfo("I_S_S001")));
}

TEST_F(InventoryTest, ARefusedChangeLeavesEverythingAndIsNotAnnounced) {
    Hear<MessageIDs::OnInventoryModified>();
    Save().userData.softC = 3;
    inventory->TryModifyAmount("I_A_KEY", 1);
    heard.clear();

    EXPECT_FALSE(inventory->TryModifyAmount(ItemInfo::SoftCurrency(-5)));
    EXPECT_FALSE(inventory->TryModifyAmount(ItemInfo(ItemInfo::PLACEHOLDER_STRING)));
    EXPECT_TRUE(Logged("Tried to modify inventory with placeholder item."));
    // The factor applies to each amount: this asks for 2 keys and 4 soft currency, where 1 and 3
    // are held.
    EXPECT_FALSE(inventory->TryModifyAmounts({ItemInfo("I_A_KEY"), ItemInfo::SoftCurrency(2)}, -2));
    for (const ItemInfo& never : {ItemInfo::EventXP(5), ItemInfo("I_ST_001"), ItemInfo("O_PACK_001")})
        EXPECT_FALSE(inventory->TryModifyAmount(never)) << never.ToString();

    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(Save().userData.softC, 3);
    EXPECT_EQ(inventory->GetKeyCount(), 1);
    // The ID of a species set is not an item: it throws, where the refusals above return false.
    EXPECT_THROW(inventory->TryModifyAmount(ItemInfo("S001")), std::invalid_argument);
}

TEST_F(InventoryTest, EachKindGoesWhereItIsKept) {
    Save().userData.softC = 10;
    // The 3 soft currency could be paid out of 10, but the tickets could not, so nothing is taken.
    // A partial payment would leave 4 + 2 below instead of 7 + 2.
    EXPECT_FALSE(
        inventory->TryModifyAmounts({ItemInfo("T"), ItemInfo("ET|2"), ItemInfo::SoftCurrency(3)}, -1));
    EXPECT_TRUE(
        inventory->TryModifyAmounts({ItemInfo("T|2"), ItemInfo("PT"), ItemInfo("ET|3")}, 2, {}, true));
    EXPECT_TRUE(inventory->TryModifyAmounts({ItemInfo("T"), ItemInfo::SoftCurrency(3)}, -1));
    EXPECT_TRUE(inventory->TryModifyAmount(ItemInfo("I_F_S001", 4)));
    // 120 points pass level 2 at 100 and leave 20; the reward for that level brings the extra 2
    // soft currency. They are credited before B_XP, whose row has multiplier 2, so that buff has
    // no bearing on the 20.
    EXPECT_TRUE(inventory->TryModifyAmount(ItemInfo("XP", 120)));
    EXPECT_TRUE(inventory->TryModifyAmount(ItemInfo("B_XP", 60)));

    EXPECT_EQ(Save().userData.tickets, 3);
    EXPECT_EQ(Save().userData.ticketsPremium, 2);
    EXPECT_EQ(Save().userData.ticketsEvent, 6);
    EXPECT_EQ(Save().userData.softC, 7 + 2);
    EXPECT_EQ(inventory->GetItemCount(ItemInfo("I_F_S001")), 4);
    EXPECT_EQ(Get<PlayerLevelManager>()->PlayerLevel(), 2);
    EXPECT_EQ(Get<PlayerLevelManager>()->XpThisLevel(), 20);
    EXPECT_EQ(Get<BuffManager>()->GetBuffRemainingTime("B_XP"), 60);
    // XP is not weighed against what the player has: 120 points were gained, and a million still
    // counts as enough.
    EXPECT_TRUE(inventory->HasEnough(ItemInfo("XP", 1000000)));
}

TEST_F(InventoryTest, ACreditIsGrantedWithoutAskingWhatIsHeld) {
    // A buff has no count to ask, and neither has a species.
    EXPECT_TRUE(inventory->TryModifyAmounts({ItemInfo("B_FOOD", 30), ItemInfo("T")}, 1, "Challenge", true));

    EXPECT_EQ(Get<BuffManager>()->GetBuffRemainingTime("B_FOOD"), 30);
    EXPECT_EQ(Save().userData.tickets, 1);
}

TEST_F(InventoryTest, ASpeciesThatTheTablesDoNotKnowLaysNoEgg) {
    EXPECT_FALSE(inventory->TryModifyAmount(ItemInfo("777")));
    EXPECT_TRUE(Logged("there is no species 777"));
    EXPECT_THAT(Save().entityData.eggSlotDict, IsEmpty());
}

TEST_F(InventoryTest, EggsThatFindNoSlotAreARefusalAndNotALoss) {
    Hear<MessageIDs::OnInventoryModified>();
    // Species 001 is in the tables, so here it is the lack of a slot that refuses both eggs.
    EXPECT_FALSE(inventory->TryModifyAmount(ItemInfo("001", 2)));
    EXPECT_TRUE(Logged("2 of 2 eggs of 001 found no free egg slot"));
    EXPECT_THAT(heard, IsEmpty());
}

} // namespace
} // namespace game
