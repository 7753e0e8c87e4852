/*
 * Turns the strategy name in a mission's definition into the object that follows its goal. A
 * static table pairs each name with a function that creates one concrete strategy through the
 * context. Both public methods walk that table, so the names listed and the names accepted cannot
 * differ. A strategy is created first and loaded from the definition second, and only then handed
 * to the caller.
 */
#include "game/missions/MissionStrategyFactory.h"

#include "game/missions/MissionStrategies.h"

namespace game {
namespace {

using Make = std::shared_ptr<MissionStrategy> (*)(Context&);

// Gives each strategy type a plain function of the same signature, so that different types can sit
// in one table.
template <class Strategy>
std::shared_ptr<MissionStrategy> MakeStrategy(Context& context) {
    return context.Create<Strategy>();
}

const std::vector<std::pair<std::string, Make>>& Strategies() {
    // Built on the first call and then kept. CreateMission takes the first match, so a repeated
    // name would leave its second entry unused.
    static const std::vector<std::pair<std::string, Make>> strategies{
        {"FeedFish", MakeStrategy<MissionStrategy_FeedFish>},
        {"ReleaseMilestone", MakeStrategy<MissionStrategy_ReleaseMilestone>},
        {"HatchEgg", MakeStrategy<MissionStrategy_HatchEgg>},
        {"CollectSC", MakeStrategy<MissionStrategy_CollectSC>},
        {"ReleaseFish", MakeStrategy<MissionStrategy_ReleaseFish>},
        {"OpenRoom", MakeStrategy<MissionStrategy_OpenRoom>},
        {"ReachLevel", MakeStrategy<MissionStrategy_ReachLevel>},
        {"HaveFish", MakeStrategy<MissionStrategy_HaveFish>},
        {"CreateEgg", MakeStrategy<MissionStrategy_CreateEgg>},
        {"GetDecor", MakeStrategy<MissionStrategy_GetDecor>},
        {"BumpFish", MakeStrategy<MissionStrategy_BumpFish>},
        {"GainXP", MakeStrategy<MissionStrategy_GainXP>},
        {"CreateSchool", MakeStrategy<MissionStrategy_CreateSchool>},
        {"DiscoverSet", MakeStrategy<MissionStrategy_DiscoverSet>},
        {"SpeciesUnlockLevel", MakeStrategy<MissionStrategy_SpeciesUnlockLevel>},
        {"DecorUnlockSlot", MakeStrategy<MissionStrategy_DecorUnlockSlot>},
        {"UpgradeDecor", MakeStrategy<MissionStrategy_UpgradeDecor>},
        {"HaveUpgradedDecor", MakeStrategy<MissionStrategy_HaveUpgradedDecor>},
        {"HaveDecor", MakeStrategy<MissionStrategy_HaveDecor>},
        {"SacrificeDecor", MakeStrategy<MissionStrategy_SacrificeDecor>},
    };
    return strategies;
}

} // namespace

std::shared_ptr<MissionStrategy>
MissionStrategyFactory::CreateMission(const std::shared_ptr<MissionDefinition>& missionDefinition) const {
    // The definition must not be null: its name is read on the first pass. A name that matches no
    // entry falls through to the null return.
    for (const auto& [name, make] : Strategies()) {
        if (name != missionDefinition->strategyName)
            continue;
        std::shared_ptr<MissionStrategy> strategy = make(*OwningContext());
        // A strategy whose load finds an argument missing is used all the same: it counts nothing.
        strategy->LoadMission(missionDefinition);
        return strategy;
    }
    return nullptr;
}

std::vector<std::string> MissionStrategyFactory::StrategyNames() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Strategies())
        names.push_back(name);
    return names;
}

} // namespace game
