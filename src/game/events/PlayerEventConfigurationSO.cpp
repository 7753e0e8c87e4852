/*
 * Ties the members of the full event's configuration structs to the key names under which they are
 * read, and turns two of those structs into short text. The strings are the contract with the
 * data: a member may be renamed freely, but a changed string no longer matches the existing JSON.
 */
#include "game/events/PlayerEventConfigurationSO.h"

namespace game {

void RarityChance::Describe(Fields<RarityChance>& fields) {
    fields.Add("rarity", &RarityChance::Rarity);
    fields.Add("chance", &RarityChance::Chance);
}

std::string RarityChance::ToString() const {
    // The fraction becomes a percentage without a fixed precision, so 0.25 prints as 25% and 0.125
    // as 12.5%.
    return fmt::format("{}: {}%", EnumName(Rarity), Chance * 100);
}

void RarityTier::Describe(Fields<RarityTier>& fields) {
    fields.Optional("setSpeciesLevel", &RarityTier::SetSpeciesLevel);
    fields.Optional("feedXP", &RarityTier::FeedXP);
    fields.Optional("releaseXP", &RarityTier::ReleaseXP);
    fields.Optional("rarityChances", &RarityTier::RarityChances);
}

std::string RarityTier::ToString() const {
    std::vector<std::string> chances;
    // One decimal, zero-padded to four characters: 0.05 gives 05.0%, 0.6 gives 60.0%, and 1 runs
    // over to 100.0%.
    for (const RarityChance& chance : RarityChances)
        chances.push_back(fmt::format("{:04.1f}%", chance.Chance * 100));
    return fmt::format("RarityTier {} = {}", SetSpeciesLevel, Text::Join(chances, " / "));
}

void StoneRarityAmounts::Describe(Fields<StoneRarityAmounts>& fields) {
    fields.Add("rarity", &StoneRarityAmounts::Rarity);
    fields.Add("amount", &StoneRarityAmounts::Amount);
}

void EventSpeciesCost::Describe(Fields<EventSpeciesCost>& fields) {
    fields.Optional("speciesStoneAmount", &EventSpeciesCost::SpeciesStoneAmount);
    fields.Optional("rareStoneCost", &EventSpeciesCost::RareStoneCost);
}

void EventSpawnAmounts::Describe(Fields<EventSpawnAmounts>& fields) {
    fields.Optional("decorChests", &EventSpawnAmounts::DecorChests);
    fields.Optional("starterDecorYields", &EventSpawnAmounts::StarterDecorYields);
    fields.Optional("starterFishStages", &EventSpawnAmounts::StarterFishStages);
    fields.Optional("foodChests", &EventSpawnAmounts::FoodChests);
}

void PlayerEventConfigurationSO::Describe(Fields<PlayerEventConfigurationSO>& fields) {
    fields.Optional("forcedGachaRolls", &PlayerEventConfigurationSO::ForcedGachaRolls);
    // Looked up by the rarity's number, so the list must reach the highest rarity among the
    // event's species, or preloading the event throws.
    fields.Optional("rewardChances", &PlayerEventConfigurationSO::RewardChances);
    // Needs at least one entry for each species of the event set, or enabling the event's costs
    // throws.
    fields.Optional("eventSpeciesCosts", &PlayerEventConfigurationSO::EventSpeciesCosts);
    fields.Optional("eventSpeciesMilestoneRewards",
                    &PlayerEventConfigurationSO::EventSpeciesMilestoneRewards);
    fields.Optional("eventSetMilestoneRewards", &PlayerEventConfigurationSO::EventSetMilestoneRewards);
    fields.Optional("eventStartSpawns", &PlayerEventConfigurationSO::EventStartSpawns);
}

} // namespace game
