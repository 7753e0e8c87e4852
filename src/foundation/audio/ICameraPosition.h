#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// Where the player is looking, which is where they listen from. The map's camera controller provides it.
class ICameraPosition {
public:
    virtual ~ICameraPosition() = default;

    /// The camera's offset from the world's bounds object, in world units.
    virtual Vec2 RelativePosition() const = 0;
};

} // namespace foundation
