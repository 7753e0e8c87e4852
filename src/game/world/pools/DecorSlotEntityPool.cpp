/*
 * Answers questions about the pond's decoration slots by filtering the pool afresh on each call,
 * so a result reflects the slots as they stood at that moment. Slot state such as level, room and
 * unlocking is read from the slot itself, while species, set and rarity come from the record and
 * row that the decor manager finds for the standing decoration. The wait-time queries filter in
 * the same way, then reduce the remaining slots to one countdown.
 */
#include "game/world/pools/DecorSlotEntityPool.h"

#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/abilities/AbilityStrategy.h"

namespace game {
namespace {

/// A decoration whose ability lasts while it stands yields nothing, and so is never waited for.
bool YieldsInTime(const DecorDisplay& display) {
    // A decoration with no strategy at all counts as yielding; only a passive ability rules it
    // out.
    const auto& strategy = display.CurrentAbilityStrategy();
    return !(strategy && strategy->IsPassiveAbility());
}

} // namespace

// Removes nothing: the call is only logged, so the slot can still be found afterwards.
void DecorSlotEntityPool::DeregisterEntity(const std::string&) {
    Log::Error("A decor shall never be unregistered!");
}

Ref<DecorSlotEntity> DecorSlotEntityPool::GetDecorSlotByGUID(const std::string& guid) const {
    return EntityDict().ValueOr(guid);
}

DecorSlotEntityPool::List DecorSlotEntityPool::GetDecorSlotsByRoomID(int roomID) const {
    return Where([&](const DecorSlotEntity& slot) { return slot.RoomID() == roomID; });
}

DecorSlotEntityPool::List DecorSlotEntityPool::GetDecorSlotsByUnlockLevel(int level) const {
    return Where([&](const DecorSlotEntity& slot) { return slot.UnlockLevel() == level; });
}

DecorSlotEntityPool::List DecorSlotEntityPool::GetUnlockedDecorSlots() const {
    return Where(&DecorSlotEntity::IsUnlocked);
}

DecorSlotEntityPool::List DecorSlotEntityPool::GetEmptyDecorSlots() const {
    // A locked slot is not reported as empty, even though nothing stands in it.
    return Where(
        [](const DecorSlotEntity& slot) { return slot.IsUnlocked() && !slot.HasDecorDisplayChild(); });
}

DecorSlotEntityPool::List DecorSlotEntityPool::GetAffordableLockedSlots() const {
    return Where([&](const DecorSlotEntity& slot) {
        // The level bound is inclusive: a slot with unlock level 5 is offered to a player at level
        // 5, but not at level 4.
        return !slot.IsUnlocked() && slot.CanAfford() &&
               slot.UnlockLevel() <= _playerLevelManager->PlayerLevel() && slot.IsEntityAllowedToBeActive();
    });
}

DecorSlotEntityPool::List DecorSlotEntityPool::GetInSceneDecorSlots(const std::string& speciesID,
                                                                    const std::string& setID,
                                                                    std::optional<Rarity> rarity) const {
    return Where([&](const DecorSlotEntity& slot) {
        if (!slot.HasDecorDisplayChild())
            return false;
        // A decoration lacking either its record or its row is left out, even when no rarity is
        // asked for.
        const auto [record, row] = _decorManager->GetDecorDataFromDecorDisplay(slot.DecorDisplayChild());
        return record && row && Passes(speciesID, record->speciesID) && Passes(setID, row->setID) &&
               (!rarity || row->Rarity() == *rarity);
    });
}

int DecorSlotEntityPool::GetInSceneDecorCount(const std::string& speciesID, const std::string& setID,
                                              std::optional<Rarity> rarity) const {
    return static_cast<int>(GetInSceneDecorSlots(speciesID, setID, rarity).size());
}

DecorSlotEntityPool::List
DecorSlotEntityPool::GetInSceneEventDecor(const std::string& eventSpeciesSetID) const {
    return Where([&](const DecorSlotEntity& slot) {
        if (!slot.HasDecorDisplayChild() || slot.DecorDisplayChild()->YieldType() != DecorYieldType::Food)
            return false;
        const auto [record, row] = _decorManager->GetDecorDataFromDecorDisplay(slot.DecorDisplayChild());
        // The event is recognised by the food its decoration yields: for the set ID "Koi", the
        // yield must be exactly "I_F_Koi".
        return row && row->Yield().ID() == "I_F_" + eventSpeciesSetID;
    });
}

int DecorSlotEntityPool::GetMaxDecorYieldWaitTime() const {
    // This filter must come first, because the countdown below uses the slot's decoration without
    // checking that there is one.
    const List waiting = Where([](const DecorSlotEntity& slot) {
        return slot.HasDecorDisplayChild() && YieldsInTime(*slot.DecorDisplayChild());
    });
    return LongestWait(
        waiting, [](const DecorSlotEntity& slot) { return slot.DecorDisplayChild()->YieldCountdown(); });
}

int DecorSlotEntityPool::GetMaxEventDecorYieldWaitTime() const {
    const List waiting = Where([&](const DecorSlotEntity& slot) {
        // The event check comes last, as it too needs a decoration to be present.
        return slot.HasDecorDisplayChild() && YieldsInTime(*slot.DecorDisplayChild()) &&
               _decorManager->IsActiveEventDecor(slot.DecorDisplayChild()->DecorData());
    });
    return LongestWait(
        waiting, [](const DecorSlotEntity& slot) { return slot.DecorDisplayChild()->YieldCountdown(); });
}

} // namespace game
