#pragma once

#include "game/Prelude.h"

namespace game {

/// Loads the game's own map with the least of a game around it: the foundation, an empty save, a player
/// at the first level, and no sound. For looking at the pond's rooms without playing in them. The stage's
/// root takes the bindings; nothing of the map has started.
Ref<Scene> LoadStandaloneMap(Stage& stage);

} // namespace game
