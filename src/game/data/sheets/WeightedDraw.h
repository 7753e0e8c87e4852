#pragma once

#include "game/Prelude.h"

namespace game {

/// One of the entries, each as likely as its weight. A lone entry uses up no random number, and a draw that
/// reaches no entry gives the first. Throws when there are none.
template <class Entry, class Weight>
const Entry& DrawByWeight(const std::vector<Entry>& entries, Weight Entry::* weight) {
    if (entries.size() <= 1)
        return entries.at(0);

    Weight total = 0;
    for (const Entry& entry : entries)
        total += entry.*weight;
    const float threshold = static_cast<float>(total) * Random::Value();

    float sum = 0;
    for (const Entry& entry : entries) {
        sum += static_cast<float>(entry.*weight);
        if (threshold < sum)
            return entry;
    }
    return entries.front();
}

} // namespace game
