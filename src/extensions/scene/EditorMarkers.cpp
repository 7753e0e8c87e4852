/*
 * Turns the named colour of a required field's marker into the Color that the marker keeps.
 */
#include "extensions/scene/EditorMarkers.h"

#include "extensions/diagnostics/Gizmos.h"

namespace extensions {
namespace {

Color ColorOf(RequiredFieldColor named) {
    switch (named) {
    case RequiredFieldColor::Green: return {0, 1, 0};
    case RequiredFieldColor::Blue: return {0, 0, 1};
    case RequiredFieldColor::Magenta: return {1, 0, 1};
    case RequiredFieldColor::Cyan: return {0, 1, 1};
    case RequiredFieldColor::Yellow: return Gizmos::YELLOW;
    // Red has no case of its own and lands here, along with numbers cast from outside the
    // enumeration.
    default: return {1, 0, 0};
    }
}

} // namespace

RequiredFieldAttribute::RequiredFieldAttribute(RequiredFieldColor named) : color(ColorOf(named)) {}

} // namespace extensions
