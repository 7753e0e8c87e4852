/*
 * Owns the moves of decoration records between the inventory and the world, and their upgrades. A
 * stored record sits in the saved list and, if its type is known, in one set of the categorised
 * collection; a placed one sits in the world dictionary under its own GUID and names its slot in
 * slotGUID. The add, return, move and swap methods change the record first and then tell the menu
 * or other listeners. ManualStart must finish before the categories are asked for, since sorting
 * records into them needs the loaded table.
 */
#include "game/progression/decor/DecorManager.h"

#include "engine/io/Crypto.h"
#include "engine/math/Random.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/IRunningEvent.h"
#include "game/progression/InventoryManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {

void DecorManager::Inject(Injector& inject) {
    inject(_gameData, _decorTable, _decorSlotPool, _inventoryManager);
    // The player-event loader answers for the running event; a game without events has none.
    inject.Optional(_runningEvent);
}

// Duplicates go first, so that they never reach the categories. The table must be loaded before
// the rebuild, because CategoryOf looks rows up synchronously and leaves out a record whose row it
// can't find.
Task<> DecorManager::ManualStart(CancellationToken token) {
    RemoveDuplicates();
    co_await _decorTable->PreloadData(token);
    RebuildCategorisedCollection();
}

// Both passes share one list of seen GUIDs and the world goes first, so a decoration that is both
// placed and stored stays placed. With A in the world and B, A, B in the inventory, the last B is
// kept, then A and the first B are dropped, which leaves one B stored.
void DecorManager::RemoveDuplicates() {
    std::vector<std::string> seen;
    const auto isSeen = [&](const std::string& guid) { return std::ranges::find(seen, guid) != seen.end(); };

    auto& world = _gameData->entityData.decorDict;
    // Walks a copy, because erasing from the dictionary itself would upset the loop.
    for (const auto& [key, record] : RecordMap<EntityBucketDecorData>(world)) {
        if (isSeen(record->guid))
            world.erase(record->guid);
        else
            seen.push_back(record->guid);
    }
    // From the back, so that of two stored records with one GUID the later stays.
    auto& stored = _gameData->storedData.decors;
    // The index is signed so that it can pass below 0 and end the loop; an empty list starts at -1
    // and is skipped. Erasing from the back leaves the positions still to be visited unchanged.
    for (auto index = static_cast<std::ptrdiff_t>(stored.size()) - 1; index >= 0; --index) {
        const std::string& guid = stored[static_cast<size_t>(index)]->guid;
        if (isSeen(guid))
            stored.erase(stored.begin() + index);
        else
            seen.push_back(guid);
    }
}

// Each of the three types gets a set even when nothing is stored. That lets callers tell "no such
// decorations", an empty list, from "not a known category", no list at all.
void DecorManager::RebuildCategorisedCollection() {
    _categorised.clear();
    for (const DecorYieldType type :
         {DecorYieldType::Currency, DecorYieldType::Food, DecorYieldType::Ability})
        _categorised[type] = {};
    for (const Record& record : _gameData->storedData.decors)
        AddToCategorisedCollection(record);
}

// The item that a decoration yields is looked at before its declared type, so food and soft
// currency win over Ability. No result means that the record stays in the saved list but appears
// in no category. The operation is used only in the log text.
std::optional<DecorYieldType> DecorManager::CategoryOf(const Record& decorData, const char* operation) const {
    const Row row = _decorTable->GetItemSynchronous(decorData->speciesID);
    if (!row) {
        Log::Error("DecorManager is trying to add decor with ID: {}, but it doesn't exist in the database.",
                   decorData->speciesID);
        return {};
    }
    if (row->Yield().IsFood())
        return DecorYieldType::Food;
    if (row->Yield().IsSoftCurrency())
        return DecorYieldType::Currency;
    if (row->DecorYieldType() == DecorYieldType::Ability)
        return DecorYieldType::Ability;
    Log::Error("{} {} hasn't implemented support for decors of type: {}", "DecorManager", operation,
               EnumName(row->Yield().ItemType()));
    return {};
}

// The pointer leads into the collection itself and does not survive a rebuild, so the methods that
// give records out copy them.
const OrderedSet<DecorManager::Record>* DecorManager::CategoryRecords(DecorYieldType type) const {
    return _categorised.contains(type) ? &_categorised.at(type) : nullptr;
}

void DecorManager::AddToCategorisedCollection(const Record& decorData) {
    if (const auto category = CategoryOf(decorData, "AddToCategorisedCollection"))
        _categorised[*category].insert(decorData);
}

void DecorManager::RemoveFromCategorisedCollection(const Record& decorData) {
    // Whatever the row says, a record can only be in one set.
    for (auto& [type, records] : _categorised)
        records.erase(decorData);
}

// The message goes out last, when the record can already be found in the list and its category.
// DecorCollection listens to it and marks the decoration as discovered.
void DecorManager::AddNewDecor(const std::string& decorID) {
    const Record record = CreateNewDecorData(decorID);
    _gameData->storedData.AddDecorData(record);
    RebuildCategorisedCollection();
    MessagePost::Broadcast(MessageIDs::OnNewDecorInstanceAddedToInventory, decorID);
}

// The slotGUID stays empty, which marks the record as stored. The GUID must be new, because the
// world dictionary is keyed by it and several records can share one species.
DecorManager::Record DecorManager::CreateNewDecorData(const std::string& decorID) const {
    auto record = std::make_shared<EntityBucketDecorData>();
    record->speciesID = decorID;
    record->newDecor = true;
    record->guid = Crypto::NewUuid();
    return record;
}

const DecorManager::Records& DecorManager::GetDecorObjectsInInventory() const {
    return _gameData->storedData.decors;
}

// Gives copies, so the caller may place or store decorations while going through the result.
std::optional<DecorManager::Records>
DecorManager::GetDecorObjectsInInventoryByCategory(DecorYieldType decorYieldType) const {
    if (decorYieldType == DecorYieldType::Food)
        return GetEventDecorObjectsWithActiveFirst();
    if (decorYieldType != DecorYieldType::Currency && decorYieldType != DecorYieldType::Ability)
        return {};
    const auto* records = CategoryRecords(decorYieldType);
    if (!records)
        return {};
    return Records(records->begin(), records->end());
}

std::optional<DecorManager::Records> DecorManager::GetEventDecorObjectsWithActiveFirst() const {
    const auto* food = CategoryRecords(DecorYieldType::Food);
    if (!food)
        return {};
    Records records(food->begin(), food->end());
    // Stable, so both groups keep their order: with B the only one of the running event, A, B, C
    // becomes B, A, C. Without a running event nothing moves.
    std::ranges::stable_partition(records, [&](const Record& record) { return IsActiveEventDecor(record); });
    return records;
}

bool DecorManager::HasNewDecorInCollection(DecorYieldType decorYieldType) const {
    const auto* records = CategoryRecords(decorYieldType);
    return records && std::ranges::any_of(*records, [](const Record& record) { return record->newDecor; });
}

bool DecorManager::IsActiveEventDecor(const Record& decorData) const {
    return _runningEvent && _runningEvent->IsEventDecor(decorData->speciesID);
}

// The saved list and the categories must change together, here and in RemoveDecorFromInventory, or
// the menu's tabs would differ from the save. The caller clears slotGUID beforehand.
void DecorManager::AddDecorToInventory(const Record& decorData) {
    _gameData->storedData.decors.push_back(decorData);
    AddToCategorisedCollection(decorData);
}

void DecorManager::RemoveDecorFromInventory(const Record& decorData) {
    auto& stored = _gameData->storedData.decors;
    // Compares pointers, so of two copies of the same decoration exactly the given record goes.
    // One that is not in the list leaves it unchanged.
    if (const auto found = std::ranges::find(stored, decorData); found != stored.end())
        stored.erase(found);
    RemoveFromCategorisedCollection(decorData);
}

// Replaces any record under the same GUID, whereas AddToWorldFromInventory refuses one. False
// means a null record.
bool DecorManager::TryLoadDecorEntityIntoSlot(const Record& decorData) {
    if (!decorData)
        return false;
    _gameData->entityData.decorDict[decorData->guid] = decorData;
    return true;
}

// Changes the record alone; displays and the world dictionary are left to the caller.
void DecorManager::UpdateDecorItemSlotGUID(EntityBucketDecorData& decorData,
                                           std::optional<std::string> slotGUID) {
    decorData.slotGUID = std::move(slotGUID);
}

// Expects the slot to have been emptied, as TryAddToWorldFromInventory does beforehand.
void DecorManager::AddToWorldFromInventory(const Ref<DecorDisplay>& decorDisplay,
                                           const Ref<DecorSlotEntity>& slot) {
    if (!slot || slot->GUID().empty() || !decorDisplay)
        return;
    const Record record = decorDisplay->DecorData();
    auto& world = _gameData->entityData.decorDict;
    // Checked before anything changes, so a refusal leaves the record in the inventory and the
    // display as it was.
    if (world.contains(record->guid)) {
        Log::Error(
            "DecorManager couldn't AddToWorldFromInventory because the dictionary's TryAdd failed with "
            "decor with GUID: {}",
            record->guid);
        return;
    }
    world[record->guid] = record;
    record->slotGUID = slot->GUID();
    decorDisplay->ActivateInWorldMode(slot, true);
    RemoveDecorFromInventory(record);
    // Raised after the removal, so that a menu redrawn now no longer shows the placed decoration.
    OnRedisplayOfCurrentTabRequested.Raise();
    MessagePost::Broadcast(MessageIDs::OnDecorPlaced, slot);
}

// Leaves the display alone; both callers destroy it afterwards.
void DecorManager::ReturnToInventoryFromWorld(const Ref<DecorDisplay>& decorDisplay, bool refreshUI) {
    const Record record = decorDisplay->DecorData();
    // A record that was not in the world stops here. Going on would put it into the inventory a
    // second time.
    if (!_gameData->entityData.decorDict.erase(record->guid)) {
        Log::Error("DecorManager couldn't ReturnToInventoryFromWorld because the dictionary's Remove failed "
                   "with GUID: {}",
                   record->guid);
        return;
    }
    // Looked up before the next line clears the GUID that it needs.
    const Ref<DecorSlotEntity> slot = FindDecorSlotEntityWithGUID(record->slotGUID.value_or(""));
    record->slotGUID.reset();
    AddDecorToInventory(record);
    MessagePost::Broadcast(MessageIDs::OnDecorRemoved, slot);
    if (refreshUI)
        OnRedisplayOfCurrentTabRequested.Raise();
}

// An empty or null slot is simply skipped, so callers need not look first.
void DecorManager::ReturnDecorInSlotToInventory(const Ref<DecorSlotEntity>& slot, bool refreshUI) {
    if (!slot || !slot->HasDecorDisplayChild())
        return;
    const Ref<DecorDisplay> display = slot->DecorDisplayChild();
    const DecorYieldType yield = display->StaticDecorData()->DecorYieldType();
    // Waiting currency or food is collected now, because the display goes away at the end of this
    // method. Ability decorations are left out.
    if (display->HasYieldToCollect() && (yield == DecorYieldType::Currency || yield == DecorYieldType::Food))
        display->CollectYield();
    ReturnToInventoryFromWorld(display, refreshUI);
    slot->DestroyAndReleaseDecorDisplayChild();
}

void DecorManager::MoveDecorDisplayToEmptySlot(const Ref<DecorDisplay>& decorDisplay,
                                               const Ref<DecorSlotEntity>& emptySlot) {
    const Record record = decorDisplay->DecorData();
    if (!_gameData->entityData.decorDict.contains(record->guid)) {
        Log::Error(
            "DecorManager is trying to MoveDecorDisplayToEmptySlot but can't find decor data in world, "
            "bailing out");
        return;
    }
    // The dictionary is keyed by the record's GUID and not by the slot, so a move needs no change
    // there. The old slot already let go of the display when it was picked up.
    record->slotGUID = emptySlot->GUID();
    decorDisplay->ActivateInWorldMode(emptySlot, false);
    MessagePost::Broadcast(MessageIDs::OnDecorSwapped, emptySlot);
}

// When A from slot 1 is dropped on slot 2, which holds B, B goes to slot 1 and then A to slot 2.
// Slot 1 is found through A's slotGUID, so that lookup must come before A's record is changed.
// Each slot gets its own message.
void DecorManager::SwapSlotContents(const Ref<DecorDisplay>& decorDisplay,
                                    const Ref<DecorSlotEntity>& targetSlot) {
    const Record moved = decorDisplay->DecorData();
    const Ref<DecorSlotEntity> oldSlot = FindDecorSlotEntityWithGUID(moved->slotGUID.value_or(""));
    const Ref<DecorSlotEntity> newSlot = FindDecorSlotEntityWithGUID(targetSlot->GUID());
    if (!newSlot || !newSlot->HasDecorDisplayChild()) {
        Log::Error("DecorManager is trying to SwapSlotContents but new slot has no decor data. Use "
                   "MoveDecorDisplayToEmptySlot instead, please.");
        return;
    }
    const Ref<DecorDisplay> occupant = newSlot->DecorDisplayChild();
    occupant->DecorData()->slotGUID = oldSlot->GUID();
    occupant->ActivateInWorldMode(oldSlot, false);
    moved->slotGUID = newSlot->GUID();
    decorDisplay->ActivateInWorldMode(newSlot, false);
    MessagePost::Broadcast(MessageIDs::OnDecorSwapped, oldSlot);
    MessagePost::Broadcast(MessageIDs::OnDecorSwapped, newSlot);
}

// The fed display needs a record with a row. A consumed record without a row gives no points but
// is still removed.
void DecorManager::ConsumeDecor(const Ref<DecorDisplay>& decorDisplay, const Record& consumed) {
    const auto [record, row] = GetDecorDataFromDecorDisplay(decorDisplay);
    if (const Row consumedRow = _decorTable->GetItemSynchronous(consumed->speciesID))
        record->fusionPoints += consumedRow->fusionXPGiven;
    const auto& steps = row->Upgrades();
    // The count is checked first, because at the highest level there is no step left to index.
    // With a first step costing 10, a fresh decoration with 7 points that is fed 5 has 12 and
    // starts its upgrade. One feeding starts at most one upgrade.
    if (record->upgradeCount < static_cast<int>(steps.size()) &&
        GetFusionPointsForDisplay(*record, *row) >= steps[static_cast<size_t>(record->upgradeCount)].cost)
        UpgradeToNextLevelAsync(decorDisplay).Forget();
    RemoveDecorFromInventory(consumed);
}

// Takes the display by value, so that the coroutine keeps it alive across the wait. The record and
// the collection are updated before the animation starts and do not depend on its end.
Task<> DecorManager::UpgradeToNextLevelAsync(Ref<DecorDisplay> decorDisplay) {
    const auto [record, row] = GetDecorDataFromDecorDisplay(decorDisplay);
    // Reads the step with the old count, so it has to come before the increment.
    record->fusionPoints = row->Upgrades().at(static_cast<size_t>(record->upgradeCount)).cost;
    ++record->upgradeCount;
    MessagePost::Broadcast(MessageIDs::OnDecorUpgradedToNextLevel, decorDisplay);
    _gameData->collectionData.CheckUpgradeDecorLevel(record->speciesID, record->upgradeCount);
    co_await decorDisplay->PlayUpgradeAnimationAsync();
    decorDisplay->PlayIdleAnimation();
}

// Gives the points gathered towards the next step by taking the costs of the steps already passed
// off the stored total. With costs 10 and 20, one upgrade made and 15 points stored, the result is
// 5. With fewer than two steps the stored total is returned as it is.
int DecorManager::GetFusionPointsForDisplay(const EntityBucketDecorData& decorData,
                                            const DecorStatsItem& staticDecorData) {
    int points = decorData.fusionPoints;
    const auto& steps = staticDecorData.Upgrades();
    if (steps.size() >= 2) {
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge number. The upper limit keeps the loop within the steps.
        const size_t passed =
            std::min(static_cast<size_t>(std::max(decorData.upgradeCount, 0)), steps.size());
        for (size_t step = 0; step < passed; ++step)
            points -= steps[step].cost;
    }
    return points;
}

// Two steps mean that the highest level is reached at upgradeCount 2. A decoration without steps
// is at its highest level from the start.
bool DecorManager::DecorAtMaxLevel(const EntityBucketDecorData& decorData,
                                   const DecorStatsItem& staticDecorData) {
    return decorData.upgradeCount >= static_cast<int>(staticDecorData.Upgrades().size());
}

// Looks only at displays standing in slots, so neither stored decorations nor one on the cursor
// count.
bool DecorManager::HasDecorAtMaxLevel(Rarity rarity) const {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotPool->Entities()) {
        if (!slot->HasDecorDisplayChild())
            continue;
        const auto [record, row] = GetDecorDataFromDecorDisplay(slot->DecorDisplayChild());
        if (row && IsDecorWithRarity(*row, rarity) && DecorAtMaxLevel(*record, *row))
            return true;
    }
    return false;
}

// Both halves are null without a display or a record; the second alone is null when the record has
// no row. A row therefore implies a record, which is why HasDecorAtMaxLevel tests just the row.
std::pair<DecorManager::Record, DecorManager::Row>
DecorManager::GetDecorDataFromDecorDisplay(const Ref<DecorDisplay>& decorDisplay) const {
    if (!decorDisplay)
        return {};
    const Record record = decorDisplay->DecorData();
    return {record, record ? _decorTable->GetItemSynchronous(record->speciesID) : nullptr};
}

// A miss is logged and gives null. The empty string that callers pass for a record without a slot
// goes through the same lookup.
Ref<DecorSlotEntity> DecorManager::FindDecorSlotEntityWithGUID(const std::string& decorSlotGUID) const {
    const Ref<DecorSlotEntity> slot = _decorSlotPool->EntityDict().ValueOr(decorSlotGUID);
    if (!slot)
        Log::Error("DecorManager couldn't FindDecorSlotEntityWithGUID with GUID: {}", decorSlotGUID);
    return slot;
}

bool DecorManager::IsDecorSlotDataMarkedUnlocked(const std::string& slotID) const {
    return _gameData->mapData.IsDecorSlotUnlocked(slotID);
}

int DecorManager::GetTotalUnlockedDecorSlots() const {
    return _gameData->mapData.TotalUnlockedDecorSlots();
}

void DecorManager::MarkDecorSlotDataUnlocked(const std::string& slotID) {
    _gameData->mapData.UnlockDecorSlot(slotID);
    MessagePost::Broadcast(MessageIDs::OnDecorSlotUnlocked, slotID);
}

// Only the species changes. The GUID and slotGUID stay, so a placed decoration keeps its entry in
// the world and its slot.
void DecorManager::ConvertEventDecorDataToNonEvent(EntityBucketDecorData& decorData) {
    decorData.speciesID = ItemInfo::ConvertEventItemID(decorData.speciesID, "ED2", "D2");
}

void DecorManager::DEBUG_CreateAndAddRandomDecorToInventory() {
    const auto& rows = _decorTable->GetAllItemsSynchronous();
    // One row alone would leave nothing to draw from. With three rows the index is 0 or 1.
    if (rows.size() < 2)
        return;
    // The last row is never drawn.
    const Row row = rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size()) - 1))];
    _inventoryManager->TryModifyAmount(ItemInfo(row->ID(), 1));
}

void DecorManager::DEBUG_AddAllDecorsToInventory() {
    // Goes through a copy of the list, so the loop does not depend on the table while the
    // inventory reacts to each addition.
    for (const Row& row : std::vector(_decorTable->GetAllItemsSynchronous()))
        _inventoryManager->TryModifyAmount(ItemInfo(row->ID(), 1));
}

} // namespace game
