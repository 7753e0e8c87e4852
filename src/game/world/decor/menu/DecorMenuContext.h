#pragma once

namespace game {

/// Why the decorate menu is open: to place decorations, or to feed the selected one.
enum class DecorMenuContext { None, Placement, Upgrade };

} // namespace game
