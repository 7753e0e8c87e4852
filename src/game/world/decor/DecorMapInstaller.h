#pragma once

#include "game/Prelude.h"

namespace game {

/// Binds decorate mode in the pond's context: its menu, its drags and the making of decorations, which
/// need the pond's camera and the services of its scene.
void InstallDecorateMode(Context& context);

} // namespace game
