/*
 * Turns the ability id in a decoration's row into a loaded strategy object. A fixed table pairs
 * ids with functions that each create one strategy class through a context. Creation searches the
 * table for the row's id, makes the strategy in the factory's own context and lets it read the row
 * before handing it out. The list of ids is read from the same table, so an id that is listed can
 * also be made.
 */
#include "game/world/decor/abilities/AbilityStrategyFactory.h"

#include "game/data/sheets/DecorStatsItem.h"
#include "game/world/decor/abilities/AbilityStrategies.h"

namespace game {
namespace {

using Make = std::shared_ptr<AbilityStrategy> (*)(Context&);

// Gives every strategy class a function of the same signature, so that its address fits the
// table's pointer type.
template <class Strategy>
std::shared_ptr<AbilityStrategy> MakeStrategy(Context& context) {
    return context.Create<Strategy>();
}

const std::vector<std::pair<std::string, Make>>& Strategies() {
    // Built on the first call and kept for later ones. A vector of pairs keeps the written order,
    // which AbilityIDs hands on.
    static const std::vector<std::pair<std::string, Make>> strategies{
        {"hurryEgg", MakeStrategy<AbilityStrategy_HurryEgg>},
        {"randomItem", MakeStrategy<AbilityStrategy_RandomItem>},
        {"matureFish", MakeStrategy<AbilityStrategy_MatureFish>},
        {"hurryFish", MakeStrategy<AbilityStrategy_HurryFish>},
        {"giveTicket", MakeStrategy<AbilityStrategy_GiveTicket>},
        {"rareEpicItem", MakeStrategy<AbilityStrategy_RareEpicItem>},
        {"spawnEgg", MakeStrategy<AbilityStrategy_SpawnEgg>},
        {"quickenSet", MakeStrategy<AbilityStrategy_QuickenSet>},
        {"spawnFood", MakeStrategy<AbilityStrategy_SpawnFood>},
        {"amplifyXP", MakeStrategy<AbilityStrategy_AmplifyXP>},
        {"duplicateChest", MakeStrategy<AbilityStrategy_DuplicateChest>},
        {"coinsFishSet", MakeStrategy<AbilityStrategy_CoinsFishSet>},
        {"coinsDecorSet", MakeStrategy<AbilityStrategy_CoinsDecorSet>},
        {"spawnMultiChests", MakeStrategy<AbilityStrategy_SpawnMultiChests>},
        {"upgradeChest", MakeStrategy<AbilityStrategy_UpgradeChest>},
        {"gambleChest", MakeStrategy<AbilityStrategy_GambleChest>},
        {"unlockBonusChest", MakeStrategy<AbilityStrategy_UnlockBonusChests>},
        {"spawnClam", MakeStrategy<AbilityStrategy_SpawnClam>},
        {"refreshGifts", MakeStrategy<AbilityStrategy_RefreshGifts>},
        {"extendGacha", MakeStrategy<AbilityStrategy_ExtendGacha>},
    };
    return strategies;
}

} // namespace

std::shared_ptr<AbilityStrategy>
AbilityStrategyFactory::CreateAbiliyStrategy(const DecorStatsItem& decorStatsItem) const {
    for (const auto& [id, make] : Strategies()) {
        // The match is exact: "hurryegg" finds no entry and ends at the null return, which callers
        // must expect.
        if (id != decorStatsItem.abilityID)
            continue;
        std::shared_ptr<AbilityStrategy> strategy = make(*OwningContext());
        strategy->LoadAbility(decorStatsItem);
        return strategy;
    }
    return nullptr;
}

std::vector<std::string> AbilityStrategyFactory::AbilityIDs() {
    std::vector<std::string> ids;
    for (const auto& [id, make] : Strategies())
        ids.push_back(id);
    return ids;
}

} // namespace game
