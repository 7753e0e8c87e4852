/*
 * Follows decorations from the stored list into slots, between slots, back into the store and into
 * the upgrade well. Records are added through DecorManager, and DecorCursorManager carries them
 * from pick-up to drop. A drop returns the slot it ended in, or nothing when the decoration did
 * not land in one. A record lives either in the stored list or in the save's dictionary of placed
 * ones, so many tests look at both, and at the slot's display. Carrying starts only once the
 * display has been made, which is why a pick-up is usually followed by a wait.
 */
#include "game/progression/decor/DecorManager.h"

#include "extensions/scene/RectTransformExtensions.h"
#include "game/data/save/CurrencyManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorCursor.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorMenuController.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// OpenMenu takes its context as an int and casts it back, hence the casts here.
constexpr int PLACEMENT = static_cast<int>(DecorMenuContext::Placement);
constexpr int UPGRADE = static_cast<int>(DecorMenuContext::Upgrade);

/// Hears the messages that name a slot.
struct SlotEar final : Object {
    // The message is a template argument, so one ear can listen to several messages and still
    // write down which of them arrived. A message without a slot is noted as "none".
    template <MessageIDs ID>
    void Slot(const Ref<DecorSlotEntity>& slot) {
        heard.push_back(EnumName(ID) + " " + (slot ? slot->GUID() : "none"));
    }

    std::vector<std::string> heard;
};

class DecorManagerTest : public DecorTest {
protected:
    std::vector<std::string> StoredIDs() {
        std::vector<std::string> ids;
        for (const auto& record : Save().storedData.decors)
            ids.push_back(record->speciesID);
        return ids;
    }

    std::vector<std::string> Category(DecorYieldType type) {
        std::vector<std::string> ids;
        // Kept in a variable of its own, because looping straight over the value of a temporary
        // would leave the loop with a dead list. Asking for a category that has no list fails
        // here, so None is tested without this helper.
        const auto records = decorManager->GetDecorObjectsInInventoryByCategory(type).value();
        for (const auto& record : records)
            ids.push_back(record->speciesID);
        return ids;
    }

    /// Picks a stored decoration up from the menu and waits until the cursor carries it.
    void PickUpStored(const std::shared_ptr<EntityBucketDecorData>& record) {
        // A failed assertion leaves only this helper and not the test that called it.
        ASSERT_TRUE(cursorManager->ProcessDecorPickUp(record, {100, 100, 0}));
        RunUntil([&] { return cursorManager->HasCursorData(); });
    }
};

TEST_F(DecorManagerTest, AStartKeepsThePlacedCopyOfADecorationAndTheLaterOfTwoStoredOnes) {
    // The guid is passed in, so that two records can be given the same one.
    const auto record = [](const std::string& guid, const std::string& id) {
        auto made = std::make_shared<EntityBucketDecorData>();
        made->guid = guid;
        made->speciesID = id;
        return made;
    };
    // Binding first makes the save writable before the start. StartDecor then skips its own
    // binding.
    BindDecor();
    Save().entityData.decorDict["x"] = record("x", "I_D2_004");
    // The stored "x" repeats the guid of the placed one and is dropped. Of the two with "y" the
    // later stays, which is I_D2_003.
    Save().storedData.decors = {record("x", "I_D2_004"), record("y", "I_D2_001"), record("y", "I_D2_003")};
    StartDecor();

    EXPECT_THAT(Save().entityData.decorDict.size(), 1u);
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_003"));
    EXPECT_THAT(Category(DecorYieldType::Food), ElementsAre("I_D2_003"));
}

TEST_F(DecorManagerTest, NewDecorationsAreStoredNewAndSortedByWhatTheyYieldAndAnUnknownOneInNoneOfThem) {
    StartDecor();
    Hear<MessageIDs::OnNewDecorInstanceAddedToInventory, MessageIDs::OnDecorDiscovered>();
    // The first three ids have rows in the table, one for each kind of yield. The last has none.
    for (const char* id : {"I_D2_001", "I_D2_003", "I_D2_005", "I_D2_404"})
        decorManager->AddNewDecor(id);

    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_001", "I_D2_003", "I_D2_005", "I_D2_404"));
    EXPECT_TRUE(Save().storedData.decors[0]->newDecor);
    EXPECT_EQ(Save().storedData.decors[0]->guid.size(), 36u);
    EXPECT_THAT(Category(DecorYieldType::Currency), ElementsAre("I_D2_001"));
    EXPECT_THAT(Category(DecorYieldType::Food), ElementsAre("I_D2_003"));
    EXPECT_THAT(Category(DecorYieldType::Ability), ElementsAre("I_D2_005"));
    // None has no list at all, which is different from an empty list.
    EXPECT_FALSE(decorManager->GetDecorObjectsInInventoryByCategory(DecorYieldType::None));
    EXPECT_TRUE(Logged("DecorManager is trying to add decor with ID: I_D2_404, but it doesn't exist"));
    EXPECT_TRUE(decorManager->HasNewDecorInCollection(DecorYieldType::Food));
    // All four stored copies count as new, the one without a row included.
    EXPECT_EQ(Get<DecorCollection>()->GetDecorCardNewCount(), 4);
    // The unknown one is stored, but discovers nothing: a mail may bring such an id.
    EXPECT_THAT(heard,
                ElementsAre("OnDecorDiscovered I_D2_001", "OnNewDecorInstanceAddedToInventory I_D2_001",
                            "OnDecorDiscovered I_D2_003", "OnNewDecorInstanceAddedToInventory I_D2_003",
                            "OnDecorDiscovered I_D2_005", "OnNewDecorInstanceAddedToInventory I_D2_005",
                            "OnNewDecorInstanceAddedToInventory I_D2_404"));
    EXPECT_TRUE(Logged("cannot discover I_D2_404"));
}

TEST_F(DecorManagerTest, TheLevelBarCountsThePointsPastTheStepsTaken) {
    DecorStatsItem two;
    two.upgrades = {{.cost = 10, .quantity = 1}, {.cost = 20, .quantity = 2}};
    DecorStatsItem one;
    one.upgrades = {{.cost = 10, .quantity = 1}};
    struct Case {
        const DecorStatsItem* row;
        int fusionPoints;
        int upgradeCount;
        int shown;
        bool atMax;
    };
    // The costs of the steps taken come off the points: 14 points after the first step of 10 show
    // 4, and 20 points after both steps show 20 - 30 = -10. The row with a single step keeps its
    // points whole at the top, so 10 shows as 10. The top is reached when the steps taken equal
    // the steps in the row, whatever the points are.
    for (const Case& c :
         {Case{&two, 4, 0, 4, false}, Case{&two, 10, 1, 0, false}, Case{&two, 14, 1, 4, false},
          Case{&two, 20, 2, -10, true}, Case{&one, 10, 1, 10, true}, Case{&one, 3, 0, 3, false}}) {
        EntityBucketDecorData record;
        record.fusionPoints = c.fusionPoints;
        record.upgradeCount = c.upgradeCount;
        EXPECT_EQ(DecorManager::GetFusionPointsForDisplay(record, *c.row), c.shown) << c.fusionPoints;
        EXPECT_EQ(DecorManager::DecorAtMaxLevel(record, *c.row), c.atMax) << c.upgradeCount;
    }
}

TEST_F(DecorManagerTest, ConsumingRaisesALevelOnceThePointsSufficeAndDropsTheRest) {
    StartDecor();
    const Ref<DecorDisplay> placed = Place("I_D2_001", "a");
    const auto food = Stored("I_D2_003");
    const auto coins = Stored("I_D2_001");

    // The food gives 6 points, short of the 10 that the first step costs, so the level stays at 0.
    decorManager->ConsumeDecor(placed, food);
    EXPECT_EQ(placed->DecorData()->fusionPoints, 6);
    EXPECT_EQ(placed->DecorData()->upgradeCount, 0);
    decorManager->ConsumeDecor(placed, coins);
    // Upgraded at once, before the animation: 11 points against a cost of 10 keep 10.
    EXPECT_EQ(placed->DecorData()->upgradeCount, 1);
    EXPECT_EQ(placed->DecorData()->fusionPoints, 10);
    // The 10 points kept are exactly the cost of the step taken, so the bar starts again from 0.
    EXPECT_EQ(DecorManager::GetFusionPointsForDisplay(*placed->DecorData(), *placed->StaticDecorData()), 0);
    // Both consumed decorations have left the store, and the collection remembers the level
    // reached.
    EXPECT_THAT(StoredIDs(), IsEmpty());
    EXPECT_EQ(Save().collectionData.GetDecorMaxLevel("I_D2_001"), 1);
}

TEST_F(DecorManagerTest, OnlyAFullyUpgradedDecorationCountsAsAtItsTopLevel) {
    StartDecor();
    const Ref<DecorDisplay> placed = Place("I_D2_001", "a");
    Place("I_D2_004", "b");
    // The Common one has two steps in its row and has taken neither.
    EXPECT_FALSE(decorManager->HasDecorAtMaxLevel(Rarity::Common));
    // A decoration without steps is at its top from the start.
    EXPECT_TRUE(decorManager->HasDecorAtMaxLevel(Rarity::Rare));

    // Set directly, without consuming anything, since only the number of steps taken decides.
    placed->DecorData()->upgradeCount = 2;
    EXPECT_TRUE(decorManager->HasDecorAtMaxLevel(Rarity::Common));
    // No Epic decoration is placed, and having none does not count as having one at the top.
    EXPECT_FALSE(decorManager->HasDecorAtMaxLevel(Rarity::Epic));
}

TEST_F(DecorManagerTest, UnlockingASlotTwiceTellsTwiceAndStoresOnce) {
    StartDecor();
    Hear<MessageIDs::OnDecorSlotUnlocked>();
    // The message goes out each time, but the slot is counted once.
    decorManager->MarkDecorSlotDataUnlocked("u18669");
    decorManager->MarkDecorSlotDataUnlocked("u18669");
    EXPECT_THAT(heard, ElementsAre("OnDecorSlotUnlocked u18669", "OnDecorSlotUnlocked u18669"));
    EXPECT_EQ(decorManager->GetTotalUnlockedDecorSlots(), 1);
}

TEST_F(DecorManagerTest, ADecorationPlacedFromTheMenuStaysWhenTheMenuCloses) {
    StartDecor();
    OpenMenu(PLACEMENT);
    const auto lily = Stored("I_D2_001");
    PickUpStored(lily);
    ASSERT_EQ(cursorManager->ProcessDecorDrop(lily, Over("a")), "a");
    // Held from before the menu closes, so that the same display can be looked for afterwards.
    const Ref<DecorDisplay> placed = Slot("a")->DecorDisplayChild();
    ASSERT_TRUE(placed);

    // The cursor that carried it belongs to the menu, and goes with it.
    Await(menu->UnloadView());
    // Some frames pass first, so that a removal put off to a later frame would show in the checks.
    Step(3);
    EXPECT_TRUE(placed);
    EXPECT_EQ(Slot("a")->DecorDisplayChild(), placed);
    EXPECT_EQ(Slot("a")->CurrentState(), DecorSlotState::Occupied);
}

TEST_F(DecorManagerTest, DraggingPlacesMovesSwapsKeepsAndStoresADecoration) {
    StartDecor();
    OpenMenu(PLACEMENT);
    // Listen gets a plain pointer, so this shared pointer has to keep the ear alive while the
    // drags post their messages.
    const auto ear = std::make_shared<SlotEar>();
    MessagePost::Listen(MessageIDs::OnDecorPlaced, ear.get(), &SlotEar::Slot<MessageIDs::OnDecorPlaced>);
    MessagePost::Listen(MessageIDs::OnDecorSwapped, ear.get(), &SlotEar::Slot<MessageIDs::OnDecorSwapped>);
    MessagePost::Listen(MessageIDs::OnDecorRemoved, ear.get(), &SlotEar::Slot<MessageIDs::OnDecorRemoved>);
    const auto lily = Stored("I_D2_001");
    const auto boat = Stored("I_D2_004");

    // From the menu into an empty slot: a new wait begins.
    Skip(100);
    PickUpStored(lily);
    EXPECT_TRUE(Slot("b")->TryDisplayAttentionCursor(true));
    EXPECT_EQ(cursorManager->ProcessDecorDrop(lily, Over("a")), "a");
    EXPECT_EQ(lily->slotGUID, "a");
    // The clock moved on by 100 before the drop, so the stamp shows that the wait begins with the
    // placing.
    EXPECT_EQ(lily->yieldTimeStamp, Clock().GetCurrentTimestamp());
    // The record has moved from the stored list to the placed ones, where its own guid is the key.
    // The slot is named only inside the record.
    EXPECT_TRUE(Save().entityData.decorDict.contains(lily->guid));
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_004"));
    EXPECT_FALSE(cursorManager->HasCursorData());
    EXPECT_EQ(Slot("a")->CurrentState(), DecorSlotState::Occupied);

    // To an empty slot, keeping its wait; then onto its own slot again.
    const int64_t started = lily->yieldTimeStamp;
    // Without this pause a wait that started afresh would carry the same stamp and go unnoticed.
    Skip(10);
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(lily, Over("a")));
    // The slot is free as soon as the decoration is picked up, not only after the drop.
    EXPECT_EQ(Slot("a")->CurrentState(), DecorSlotState::Empty);
    EXPECT_EQ(cursorManager->ProcessDecorDrop(lily, Over("b")), "b");
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(lily, Over("b")));
    EXPECT_EQ(cursorManager->ProcessDecorDrop(lily, Over("b")), "b");
    EXPECT_EQ(lily->slotGUID, "b");
    EXPECT_EQ(lily->yieldTimeStamp, started);

    // Onto another taken slot, the two change places.
    PickUpStored(boat);
    cursorManager->ProcessDecorDrop(boat, Over("c"));
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(lily, Over("b")));
    // The lily came from "b", so the boat it pushes out of "c" goes there.
    EXPECT_EQ(cursorManager->ProcessDecorDrop(lily, Over("c")), "c");
    EXPECT_EQ(lily->slotGUID, "c");
    EXPECT_EQ(boat->slotGUID, "b");
    // The displays have to change places along with the records.
    EXPECT_EQ(Slot("b")->DecorDisplayChild()->DecorData(), boat);
    EXPECT_EQ(Slot("c")->DecorDisplayChild()->DecorData(), lily);

    // Out of the pond, back into the menu.
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(boat, Over("b")));
    // This point lies over no slot, so the drop names none and the record returns to the store.
    EXPECT_FALSE(cursorManager->ProcessDecorDrop(boat, {5, 5, 0}));
    EXPECT_FALSE(boat->slotGUID);
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_004"));
    EXPECT_FALSE(Save().entityData.decorDict.contains(boat->guid));
    EXPECT_FALSE(Slot("b")->HasDecorDisplayChild());

    // A move to an empty slot is told as a swap of the target alone, and a drop onto the
    // decoration's own slot tells nothing. When two change places both slots are named, the one
    // left behind first.
    EXPECT_THAT(ear->heard, ElementsAre("OnDecorPlaced a", "OnDecorSwapped b", "OnDecorPlaced c",
                                        "OnDecorSwapped b", "OnDecorSwapped c", "OnDecorRemoved b"));
}

TEST_F(DecorManagerTest, PlacingOverADecorationStoresItAfterPayingItsReadyCoins) {
    StartDecor();
    OpenMenu(PLACEMENT);
    const Ref<DecorDisplay> occupant = Place("I_D2_004", "a");
    // This decoration needs 180 seconds, so after 200 and one step its coins are ready.
    Skip(200);
    Step();
    ASSERT_TRUE(occupant->HasYieldToCollect());
    const int64_t coins = Get<CurrencyManager>()->SoftCurrency();

    const auto lily = Stored("I_D2_001");
    PickUpStored(lily);
    cursorManager->ProcessDecorDrop(lily, Over("a"));
    // The 20 coins are the occupant's yield, paid although nobody collected them.
    EXPECT_EQ(Get<CurrencyManager>()->SoftCurrency(), coins + 20);
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_004"));
    EXPECT_EQ(Slot("a")->DecorDisplayChild()->DecorData(), lily);
}

TEST_F(DecorManagerTest, ALockedSlotIsNoPlaceToDropAndASecondPickUpIsRefused) {
    StartDecor();
    OpenMenu(PLACEMENT);
    // Fills a second slot, so that the refusal can be tried both from the store and from the pond.
    Place("I_D2_004", "c");
    const auto lily = Stored("I_D2_001");
    PickUpStored(lily);
    EXPECT_FALSE(cursorManager->ProcessDecorPickUp(Stored("I_D2_003"), {0, 0, 0}));
    EXPECT_FALSE(cursorManager->ProcessDecorPickUp(Slot("c")->DecorDisplayChild()->DecorData(), Over("c")));

    // Level 99 and a price: the slot is locked, and the drop returns the decoration to the menu.
    *Slot("a")->FieldAddress<int>("unlockLevel") = 99;
    // The field was written by name, past the slot's own methods, so the state has to be worked
    // out again by hand.
    Slot("a")->UpdateDecorSlotState();
    EXPECT_EQ(Slot("a")->CurrentState(), DecorSlotState::Locked);
    EXPECT_FALSE(cursorManager->ProcessDecorDrop(lily, Over("a")));
    EXPECT_FALSE(lily->slotGUID);
    EXPECT_FALSE(Slot("a")->HasDecorDisplayChild());
}

TEST_F(DecorManagerTest, AReleaseBeforeTheDecorationHasBeenMadeEndsTheDrag) {
    StartDecor();
    OpenMenu(PLACEMENT);
    const auto lily = Stored("I_D2_001");
    // Picks up without the wait that PickUpStored adds, so the drop comes before there is a
    // display to carry.
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(lily, {100, 100, 0}));
    EXPECT_FALSE(cursorManager->ProcessDecorDrop(lily, {100, 100, 0}));
    // Gives the display still being made time to finish, so that a late arrival on the cursor
    // would be seen.
    Step(10);

    // Nothing arrives on the cursor afterwards, no arrow is left pointing, and a new drag can begin.
    EXPECT_FALSE(cursorManager->HasCursorData());
    EXPECT_FALSE(Slot("a")->GetNode().Find("Attention")->IsActive());
    PickUpStored(lily);
    EXPECT_EQ(cursorManager->ProcessDecorDrop(lily, Over("a")), "a");
}

TEST_F(DecorManagerTest, FeedingInTheUpgradeWellConsumesAStoredDecorationButNeverAnAbility) {
    StartDecor();
    const Ref<DecorDisplay> placed = Place("I_D2_001", "a");
    // The slot is filled before the menu opens on it, because the menu feeds the decoration in
    // that slot.
    OpenMenu(UPGRADE, "a");
    // Drops are given as screen points, so the well's place is read from the open view and its
    // centre is used.
    const Rect well = extensions::ToScreenSpaceRect(*menu->GetUpgradeCollectorFromView());
    const Vec3 over{well.Centre().x, well.Centre().y, 0};

    const auto ability = Stored("I_D2_005");
    PickUpStored(ability);
    cursorManager->ProcessDecorDrop(ability, over);
    // The refused ability is back in the store and not lost.
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_005"));

    const auto food = Stored("I_D2_003");
    PickUpStored(food);
    cursorManager->ProcessDecorDrop(food, over);
    EXPECT_EQ(placed->DecorData()->fusionPoints, 6);
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_005"));

    // At its top level it takes nothing more.
    placed->DecorData()->upgradeCount = 2;
    const auto more = Stored("I_D2_003");
    PickUpStored(more);
    cursorManager->ProcessDecorDrop(more, over);
    // The row has two steps and both now count as taken, so the food returns to the end of the
    // stored list.
    EXPECT_THAT(StoredIDs(), ElementsAre("I_D2_005", "I_D2_003"));
    EXPECT_FALSE(cursorManager->HasCursorData());
}

TEST_F(DecorManagerTest, MovingOrTouchingAReadyAbilityKeepsItsCharge) {
    StartDecor();
    OpenMenu(PLACEMENT);
    const Ref<DecorDisplay> ability = Place("I_D2_005", "a");
    // Makes the ability ready without waiting for its hour to pass.
    ability->ForceYieldReady();
    Step();
    ASSERT_TRUE(ability->HasYieldToCollect());

    // A touch alone must not use up the charge.
    ability->OnPointerUp();
    ASSERT_TRUE(cursorManager->ProcessDecorPickUp(ability->DecorData(), Over("a")));
    cursorManager->ProcessDecorDrop(ability->DecorData(), Over("b"));
    EXPECT_TRUE(ability->HasYieldToCollect());
    // A wait begun anew would have written the current time here. The 0 shows that the move
    // carried the old stamp along.
    EXPECT_EQ(ability->DecorData()->yieldTimeStamp, 0);
}

} // namespace
} // namespace game
