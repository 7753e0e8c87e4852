#pragma once

#include "game/Prelude.h"

namespace game {

/// What a fish is doing. Saves and the behaviour of other parts rely on these numbers.
enum class FishStates { Dragging, Defending, Hungry, Relaxing, Releasing, ManualControl, Eating };

/// Derived from the feedings so far: none or one Baby, two Juvenile, three or more Adult.
enum class FishGrowStages { Baby, Juvenile, Adult };

/// Selects a pair of swim and turn speeds.
enum class FishSwimTypes { Normal, Boost, MaxSpeed };

namespace FishGrowStagesExtension {

/// The text key that names the stage; null for a value outside the three.
std::optional<std::string> GetLocalisationKey(FishGrowStages stage);

} // namespace FishGrowStagesExtension

/// The grow stage that a number of feedings gives.
constexpr FishGrowStages GrowStageOf(int feedings) {
    return static_cast<FishGrowStages>(std::clamp(feedings - 1, 0, 2));
}

/// A leader and the fish that follow it, told to whoever counts schools.
struct SchoolData {
    Ref<class FishEntity> FishEntity;
    std::vector<Ref<class FishEntity>> Followers;
};

} // namespace game
