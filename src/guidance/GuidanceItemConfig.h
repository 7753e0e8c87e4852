#pragma once

#include "guidance/Prelude.h"

namespace guidance {

enum class GuidanceType { None, Tap, Drag, DragTo, Arrow, DisableInteractive, EnableInteractive };

enum class GuidanceSizeMode {
    Static,
    /// Takes the size of the target.
    Dynamic,
    /// Static, times `widgetScale`.
    Manual,
};

/// One instruction: point at a target in some way, or switch its button off or on.
struct GuidanceItemConfig {
    std::string ToString() const {
        return type == GuidanceType::DragTo ? fmt::format("{} -> {} ({})", targetID, toID, EnumName(type))
                                            : fmt::format("{} ({})", targetID, EnumName(type));
    }

    std::string targetID;
    GuidanceType type = GuidanceType::Tap;
    /// Where a `DragTo` ends.
    std::string toID;
    GuidanceSizeMode sizeMode = GuidanceSizeMode::Static;
    float widgetScale = 1;
    /// Carried but not consulted: the pointer at the edge shows for every target that is out of sight.
    bool showOffscreen = false;
};

} // namespace guidance
