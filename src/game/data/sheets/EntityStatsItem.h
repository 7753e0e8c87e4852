#pragma once

#include "game/data/sheets/AquapediaData.h"
#include "game/data/sheets/TableRow.h"

namespace game {

class SetStatsItem;

/// How far the player has got with a species. Saves hold these numbers.
enum class SpeciesUnlockLevel { Locked, ReadyToUnlock, UnlockedAndBadgedAsNew, UnlockedNoBadge, Discovered };

/// One species.
class EntityStatsItem final : public TableRow<IAquapediaCardData> {
public:
    static void Describe(Fields<EntityStatsItem>& fields);

    game::Rarity Rarity() const { return _rarity; }
    /// The ordinary recipe. `CraftingCostCalculator` knows what an event makes of it.
    const std::vector<ItemInfo>& CraftingCosts() const { return _craftingCosts; }
    const std::vector<ItemInfo>& MilestoneRewards() const { return _milestoneRewards; }
    const std::vector<ItemInfo>& ChallengeRewards() const { return _challengeRewards; }
    const std::string& SummonStoneID() const { return item1; }
    /// A species' milestones are numbered from 1.
    std::optional<ItemInfo> GetRewardForMilestone(int milestone) const;
    int GetIndexForMilestone(int milestone) const { return milestone - 1; }

    /// Null until `SpeciesReference` has started.
    std::shared_ptr<SetStatsItem> SetDetails() const { return _setDetails.lock(); }
    void SetSetDetails(const std::shared_ptr<SetStatsItem>& details) { _setDetails = details; }
    SpeciesUnlockLevel UnlockLevel() const { return _unlockLevel; }
    void SetUnlockLevel(SpeciesUnlockLevel level) { _unlockLevel = level; }
    int Index() const override { return _index; }
    void SetIndex(int index) { _index = index; }

    int Height() const override;
    int Width() const override;
    int DisplayOrder() const override { return displayOrder; }
    std::string ToString() const { return "Species(" + id + ")"; }

    /// A text key, as are `fact` and `challengeDescription`.
    std::string name;
    std::string set;
    std::string rarity;
    int displayOrder = 0;
    float speed = 0;
    float rotSpeed = 0;
    float mass = 0;
    float scale = 1;
    std::string skeletonType;
    int hostility = 0;
    float animationSpeed = 0;
    float bobSpeed = 0;
    float bobAmount = 0;
    /// Seconds to hatch, and from one feeding to the next.
    int time = 0;
    std::vector<std::string> flags;
    /// Shown as it stands, in every language.
    std::string sciName;
    std::string fact;
    /// The set's summoning stone.
    std::string item1;
    int q1 = 0;
    std::string item2;
    int q2 = 0;
    std::string item3;
    int q3 = 0;
    /// The releases that each milestone adds to those before it.
    std::vector<int> milestones;
    std::vector<std::string> milestoneRewards;
    /// Feedings from egg to maturity.
    int hunger = 0;
    /// Text keys, as `name` and `fact` are.
    std::string size;
    std::string location;
    bool active = false;
    std::string challengeDescription;
    std::vector<std::string> challengeRewards;
    std::string messageSticker;
    std::vector<std::string> regionCodes;
    float dragIconOffset = 0;
    std::string eggSize;
    std::string inEggAnimation;
    bool loopInEggAnimation = false;

private:
    void OnAfterDeserialize();

    game::Rarity _rarity = game::Rarity::Common;
    std::vector<ItemInfo> _craftingCosts;
    std::vector<ItemInfo> _milestoneRewards;
    std::vector<ItemInfo> _challengeRewards;
    std::weak_ptr<SetStatsItem> _setDetails;
    SpeciesUnlockLevel _unlockLevel = SpeciesUnlockLevel::Locked;
    int _index = -1;
};

} // namespace game
