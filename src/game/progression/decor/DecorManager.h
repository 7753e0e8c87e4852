#pragma once

#include "engine/data/OrderedSet.h"
#include "game/Prelude.h"
#include "game/data/sheets/DecorStatsItem.h"

namespace game {

class DecorDisplay;
class DecorSlotEntity;
class DecorSlotEntityPool;
class IRunningEvent;
class InventoryManager;
class PeloraGameData;
struct EntityBucketDecorData;

/// The rules over the player's decorations.
///
/// Each decoration the player owns is one saved record, which lies either in the inventory
/// (`storedData.decors`) or, while it stands in a slot, in `entityData.decorDict` under its own GUID;
/// never in both. The manager moves records between the two, lets a stored decoration be consumed as
/// fusion points by a placed one, keeps the unlocks of the slots, and announces every change on the
/// message bus. What a placed decoration yields is the business of its display.
class DecorManager final : public Object {
public:
    using Record = std::shared_ptr<EntityBucketDecorData>;
    using Records = std::vector<Record>;
    using Row = std::shared_ptr<DecorStatsItem>;

    /// Drops duplicate records, loads the decor table and sorts the inventory by yield.
    Task<> ManualStart(CancellationToken token);
    void Cleanup() {}

    /// A new record in the inventory.
    void AddNewDecor(const std::string& decorID);
    /// Stored nowhere yet.
    Record CreateNewDecorData(const std::string& decorID) const;
    const Records& GetDecorObjectsInInventory() const;
    /// Food comes with the running event's decorations first. Empty for a type without a category.
    std::optional<Records> GetDecorObjectsInInventoryByCategory(DecorYieldType decorYieldType) const;
    std::optional<Records> GetEventDecorObjectsWithActiveFirst() const;
    bool HasNewDecorInCollection(DecorYieldType decorYieldType) const;
    bool IsActiveEventDecor(const Record& decorData) const;
    static bool IsDecorWithRarity(const DecorStatsItem& staticDecorData, Rarity rarity) {
        return staticDecorData.Rarity() == rarity;
    }
    void AddDecorToInventory(const Record& decorData);
    void RemoveDecorFromInventory(const Record& decorData);
    /// For a slot that rebuilds its saved decoration. False for none.
    bool TryLoadDecorEntityIntoSlot(const Record& decorData);
    static void UpdateDecorItemSlotGUID(EntityBucketDecorData& decorData,
                                        std::optional<std::string> slotGUID);

    void AddToWorldFromInventory(const Ref<DecorDisplay>& decorDisplay, const Ref<DecorSlotEntity>& slot);
    void ReturnToInventoryFromWorld(const Ref<DecorDisplay>& decorDisplay, bool refreshUI);
    /// Pays the occupant's ready coins or food first, then stores it and destroys its display.
    void ReturnDecorInSlotToInventory(const Ref<DecorSlotEntity>& slot, bool refreshUI);
    void MoveDecorDisplayToEmptySlot(const Ref<DecorDisplay>& decorDisplay,
                                     const Ref<DecorSlotEntity>& emptySlot);
    void SwapSlotContents(const Ref<DecorDisplay>& decorDisplay, const Ref<DecorSlotEntity>& targetSlot);

    /// The placed decoration gains the stored one's points, and rises a level when they suffice.
    void ConsumeDecor(const Ref<DecorDisplay>& decorDisplay, const Record& consumed);
    /// The saved level changes before the animation plays.
    Task<> UpgradeToNextLevelAsync(Ref<DecorDisplay> decorDisplay);
    /// The points on the level bar: those past the steps already taken, once a row has two or more.
    static int GetFusionPointsForDisplay(const EntityBucketDecorData& decorData,
                                         const DecorStatsItem& staticDecorData);
    static bool DecorAtMaxLevel(const EntityBucketDecorData& decorData,
                                const DecorStatsItem& staticDecorData);
    /// Whether a fully upgraded decoration of that rarity stands in a slot.
    bool HasDecorAtMaxLevel(Rarity rarity) const;
    /// Both empty for no display.
    std::pair<Record, Row> GetDecorDataFromDecorDisplay(const Ref<DecorDisplay>& decorDisplay) const;
    /// Logs an error when there is none.
    Ref<DecorSlotEntity> FindDecorSlotEntityWithGUID(const std::string& decorSlotGUID) const;

    bool IsDecorSlotDataMarkedUnlocked(const std::string& slotID) const;
    int GetTotalUnlockedDecorSlots() const;
    void MarkDecorSlotDataUnlocked(const std::string& slotID);
    /// A decoration's template is found under its id.
    static std::string GetDecorAddressablePath(const std::string& decorSpeciesID) { return decorSpeciesID; }
    /// Throws when the id is not of an event decoration.
    static void ConvertEventDecorDataToNonEvent(EntityBucketDecorData& decorData);

    void DEBUG_CreateAndAddRandomDecorToInventory();
    void DEBUG_AddAllDecorsToInventory();
    /// No template is looked for in a running game.
    static bool DEBUG_HasDecorTemplate(const std::string&) { return false; }

    /// Asks the decorate menu to draw its tab again.
    Event<> OnRedisplayOfCurrentTabRequested;

private:
    void Inject(Injector& inject) override;
    void RemoveDuplicates();
    void RebuildCategorisedCollection();
    void AddToCategorisedCollection(const Record& decorData);
    void RemoveFromCategorisedCollection(const Record& decorData);
    const OrderedSet<Record>* CategoryRecords(DecorYieldType type) const;
    std::optional<DecorYieldType> CategoryOf(const Record& decorData, const char* operation) const;

    Ref<PeloraGameData> _gameData;
    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<DecorSlotEntityPool> _decorSlotPool;
    Ref<IRunningEvent> _runningEvent;
    Ref<InventoryManager> _inventoryManager;

    /// The inventory by what it yields: always the three keys Currency, Food and Ability.
    OrderedMap<DecorYieldType, OrderedSet<Record>> _categorised;
};

} // namespace game
