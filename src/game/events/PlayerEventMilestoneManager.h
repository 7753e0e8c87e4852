#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/ILevelProvider.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/items/Rarity.h"

namespace foundation {
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace game {

class AbilityStrategyFactory;
class CollectionManager;
class CraftingItem;
class DecorStatsItem;
class EventMilestoneItem;
class InventoryManager;
class ItemLocalizer;
class PlayerEventConfig;
class PlayerEventDataHelper;
class PlayerEventStrategy;
class SetStatsItem;
struct PlayerEventMilestoneReward;

enum class MilestoneRewardClaimStates { NotReach = 0, ToClaim = 1, Claimed = 2 };

/// One milestone of an event's track, as its screen shows it. Rebuilt at every start.
class PlayerEventMilestoneNodeData {
public:
    /// Pays out a reward that is ready; false for one that is not reached or already claimed.
    bool ClaimReward();

    /// Also the node's place in the track, and its level.
    int ID = 0;
    /// From the milestone before to this one.
    int IncrementalExp = 0;
    /// From the start of the track to this milestone.
    int TotalExp = 0;
    ItemInfo RewardItem;
    Rarity RewardItemRarity = Rarity::Common;
    std::string RewardItemName;
    bool ExpVisible = false;
    MilestoneRewardClaimStates RewardClaimState = MilestoneRewardClaimStates::NotReach;
    std::function<void(int)> OnClaimRewardAction;
};

/// The reward track of one running full event. The rewards are drawn once, on the event's first start,
/// and saved with it; the thresholds come from the design table at every start. As a level provider it
/// serves the event's experience bar.
class PlayerEventMilestoneManager final : public Object, public ILevelProvider {
public:
    static constexpr std::string_view NEW_DECORATION_LOCALISATION_KEY = "NEW_DECORATION";

    /// Makes one for an event.
    class Factory final : public Object {
    public:
        std::shared_ptr<PlayerEventMilestoneManager> Create();
    };

    /// Draws and saves the rewards when the event has none yet, and builds the nodes.
    Task<> ManualStart(std::shared_ptr<PlayerEventStrategy> strategy,
                       std::shared_ptr<PlayerEventConfig> eventConfig, CancellationToken token);
    /// The same, given the event's data rather than its strategy.
    Task<> ManualStartWithData(std::shared_ptr<PlayerEventDataHelper> dataHelper,
                               std::shared_ptr<PlayerEventConfig> eventConfig, CancellationToken token);
    /// Whether `ManualStart` has built the nodes.
    bool IsBuilt() const { return _maxExp >= 0; }

    const std::vector<std::shared_ptr<PlayerEventMilestoneNodeData>>& NodeDataList() const {
        return _nodeDataList;
    }
    int CurrentExp() const;
    int MaxExp() const { return _maxExp; }

    int CurrentLevel() const override;
    bool IsMaxLevel() const override { return CurrentLevel() >= MaxLevel(); }
    int MaxLevel() const override { return static_cast<int>(_nodeDataList.size()) - 1; }
    int CurrentXpThisLevel() const override;
    int GetXPRequiredForLevel(int targetLevel) const override;

    /// Also beyond the last milestone, whose step then repeats.
    int GetTotalXPRequiredForLevel(int targetLevel) const;
    std::optional<ItemInfo> GetRewardForMilestone(int milestoneLevel) const;
    bool HasMilestoneToClaim() const;
    /// Seconds until the event ends.
    int GetCountdownTime() const;

    void RefreshMilestoneUnlockState(const std::shared_ptr<PlayerEventConfig>& eventConfig);
    void OnViewOpen();
    /// Nothing before the festival's track has been started.
    void RefreshSpeciesClaimStates();
    /// Whether a festival's track has been started, which its screen needs.
    bool HasEvent() const { return _eventConfig != nullptr; }
    void RefreshNodeExpActivity();
    /// Claims every milestone that is ready.
    void ClaimAllRewards();
    void OnClaimRewardHandle(int id);

    void DebugSetExp(int exp);
    void DebugResetClaimState();
    Task<> DebugResetRewardItems(CancellationToken token);

protected:
    void Inject(Injector& inject) override;

private:
    using Rows = std::vector<std::shared_ptr<EventMilestoneItem>>;

    Task<std::vector<PlayerEventMilestoneReward>> GenerateRewards(Rows rows, CancellationToken token);
    void MakeNodeData(const Rows& rows, const std::vector<PlayerEventMilestoneReward>& rewards);
    std::vector<PlayerEventMilestoneReward>& SavedRewards() const;
    bool IsSpeciesReward(const PlayerEventMilestoneNodeData& node) const;

    std::shared_ptr<PlayerEventConfig> _eventConfig;
    std::shared_ptr<PlayerEventDataHelper> _eventDataHelper;
    std::vector<std::shared_ptr<PlayerEventMilestoneNodeData>> _nodeDataList;
    int _maxExp = -1;

    Ref<IDatabaseTable<EventMilestoneItem>> _milestoneTable;
    Ref<IDatabaseTable<SetStatsItem>> _setTable;
    Ref<IDatabaseTable<CraftingItem>> _craftingItemTable;
    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<foundation::TimeManager> _timeManager;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<foundation::ILocalisationProvider> _localisationProvider;
    Ref<InventoryManager> _inventoryManager;
    Ref<CollectionManager> _collectionManager;
    Ref<AbilityStrategyFactory> _abilityStrategyFactory;
};

} // namespace game
