#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"

// The rules of the pools whose entities never leave.

namespace game {

void EggSlotEntityPool::DeregisterEntity(const std::string&) {
    Log::Error("An egg slot shall never be unregistered!");
}

void FoodPotEntityPool::DeregisterEntity(const std::string&) {
    Log::Error("A food spot shall never be unregistered!");
}

} // namespace game
