#pragma once

#include "game/Prelude.h"
#include "game/data/items/Rarity.h"

namespace game {

/// A rarity's share of a draw, as a fraction of 1.
struct RarityChance {
    static void Describe(Fields<RarityChance>& fields);

    /// "Rare: 25%".
    std::string ToString() const;

    game::Rarity Rarity = game::Rarity::Common;
    float Chance = 0;
};

/// The event experience that an event species of one rarity earns.
struct RarityTier {
    static void Describe(Fields<RarityTier>& fields);

    /// "RarityTier 2 = 60.0% / 40.0%".
    std::string ToString() const;

    int SetSpeciesLevel = 0;
    /// For one feeding.
    int FeedXP = 3;
    /// For one release.
    int ReleaseXP = 50;
    std::vector<RarityChance> RarityChances;
};

struct StoneRarityAmounts {
    static void Describe(Fields<StoneRarityAmounts>& fields);

    game::Rarity Rarity = game::Rarity::Common;
    int Amount = 0;
};

/// What the egg of one event species costs while its event runs.
struct EventSpeciesCost {
    static void Describe(Fields<EventSpeciesCost>& fields);

    /// Of the set's summoning stone.
    int SpeciesStoneAmount = 3;
    /// Event gems or shells, by rarity.
    std::vector<StoneRarityAmounts> RareStoneCost;
};

/// What the chest that opens a full event holds.
struct EventSpawnAmounts {
    static void Describe(Fields<EventSpawnAmounts>& fields);

    int DecorChests = 1;
    /// The event decoration in the chest is the first that yields this much.
    int StarterDecorYields = 3;
    /// The feedings already done of the first event fish, one after another.
    std::vector<int> StarterFishStages{4, 3, 2, 1, 0};
    /// Of the event food.
    int FoodChests = 2;
};

/// What every full event shares: the first digs of the event board, experience by rarity, the costs of
/// event eggs, the rewards of event milestones and what the event's chest holds. Read from
/// content/config/PlayerEventConfigurationSO.json.
struct PlayerEventConfigurationSO {
    static void Describe(Fields<PlayerEventConfigurationSO>& fields);

    /// The prizes of the first digs on the event board; a roll n is the prize "pn".
    std::vector<int> ForcedGachaRolls{3, 7, 2, 6, 9, 4, 1, 5, 8};
    /// By rarity: Common first.
    std::vector<RarityTier> RewardChances;
    /// By the species' place in the event set's table order.
    std::vector<EventSpeciesCost> EventSpeciesCosts;
    /// Item identifiers; milestone m of an event species pays entry m - 1.
    std::vector<std::string> EventSpeciesMilestoneRewards;
    /// Item identifiers; milestone m of the event set pays entry m.
    std::vector<std::string> EventSetMilestoneRewards;
    EventSpawnAmounts EventStartSpawns;
};

} // namespace game
