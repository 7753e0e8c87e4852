/*
 * Turns sorting layers into their names and back through the shared enum helpers.
 */
#include "engine/render/Sorting.h"

#include "engine/data/Names.h"

namespace engine {

std::string SortingLayerName(SortingLayer layer) {
    return EnumName(layer);
}

SortingLayer SortingLayerNamed(std::string_view name) {
    return ParseEnum<SortingLayer>(name);
}

} // namespace engine
