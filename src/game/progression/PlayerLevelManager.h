#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/ILevelProvider.h"
#include "game/data/IManualStartManager.h"
#include "game/data/items/ItemInfo.h"

namespace foundation {
class AnalyticsManager;
}

namespace game {

class InventoryManager;
class LevelUpDataItem;
class PeloraPublicData;

/// The player's level, and the points gathered towards the next. Both live in the public profile, which
/// others can see, and every change is written through to it at once.
///
/// Row n of the level table, in the order of its `level`, holds the points that lead from level n - 1 to
/// level n and the rewards for reaching it; the first row is where everyone begins, and is never paid.
/// Reading a row that is not there, or any row before the start, throws.
class PlayerLevelManager final : public Object, public IManualStartManager, public ILevelProvider {
public:
    Task<> ManualStart(CancellationToken token) override;
    void CleanUp() override;

    /// May pass several levels, each rewarded and reported in turn. Points beyond the last level are lost.
    void AddXp(int xp);

    int PlayerLevel() const { return _playerLevel; }
    int XpThisLevel() const { return _xpThisLevel; }
    int XpOverflow() const { return _xpOverflow; }
    void SetPlayerLevel(int level);
    void SetXpThisLevel(int xp);
    void SetXpOverflow(int xp);
    PeloraPublicData& PublicData() const { return *_publicData; }

    int CurrentLevel() const override { return PlayerLevel(); }
    bool IsMaxLevel() const override { return PlayerLevel() >= MaxLevel(); }
    int MaxLevel() const override { return static_cast<int>(_levelOrderedLevelData.size()); }
    int CurrentXpThisLevel() const override { return XpThisLevel(); }
    int GetXPRequiredForLevel(int level) const override;

    int TotalXpRequiredToReachNextLevel() const;
    float ProgressToNextLevel() const;
    /// Level 4 with 30 of 120 points is 4.25.
    float FractionalLevel() const { return static_cast<float>(PlayerLevel()) + ProgressToNextLevel(); }
    int RemainingXPToReachNextLevel() const;
    const std::vector<ItemInfo>& GetRewardsForLevel(int level) const;

    /// Raised for each level that is reached, lowest first.
    Event<int> OnLevelReached;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    const LevelUpDataItem& RowFor(int level) const;
    void GiveRewardsForLevel(int level);

    std::shared_ptr<PeloraPublicData> _publicData;
    Ref<IDatabaseTable<LevelUpDataItem>> _levelDatabase;
    Ref<InventoryManager> _inventoryManager;
    Ref<AnalyticsManager> _analyticsManager;

    int _playerLevel = -1;
    int _xpThisLevel = -1;
    int _xpOverflow = -1;
    std::vector<std::shared_ptr<LevelUpDataItem>> _levelOrderedLevelData;
};

} // namespace game
