#pragma once

#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"

#include <memory>

/// A plain carp, species "001" of the set "S001", at its normal size: the least that a fish of the pond needs
/// to swim in a test. A test sets what else it needs of the species on `species`.
struct PlainCarp {
    std::shared_ptr<game::SetStatsItem> set = std::make_shared<game::SetStatsItem>();
    std::shared_ptr<game::EntityStatsItem> species = std::make_shared<game::EntityStatsItem>();

    PlainCarp() {
        set->id = "S001";
        species->id = "001";
        species->set = "S001";
        species->skeletonType = "Carp";
        species->hunger = 3;
        species->scale = 1;
    }
};
