#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {

void DecorSlotEntityPool::DeregisterEntity(const std::string&) {
    Log::Error("A decor shall never be unregistered!");
}

// TODO(decor): the slot queries, once decor slots and their displays exist

} // namespace game
