#include "engine/render/Sorting.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::array<std::string_view, 9> NAMES{"Backdrop",   "Background", "Midground", "Default", "Actors",
                                                "Foreground", "Effects",    "UI",        "Overlay"};

} // namespace

std::string_view SortingLayerName(SortingLayer layer) {
    return NAMES.at(static_cast<size_t>(layer));
}

SortingLayer SortingLayerNamed(std::string_view name) {
    const auto found = std::ranges::find(NAMES, name);
    if (found == NAMES.end()) {
        throw std::invalid_argument(fmt::format("unknown sorting layer \"{}\"", name));
    }
    return static_cast<SortingLayer>(found - NAMES.begin());
}

} // namespace engine
