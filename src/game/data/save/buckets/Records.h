#pragma once

#include "engine/data/OrderedSet.h"
#include "foundation/data/IDataBucket.h"
#include "game/Prelude.h"

namespace game {

/// Saved records by their key. A record is shared with whatever shows it, and may outlive its entry.
template <class Record>
using RecordMap = OrderedMap<std::string, std::shared_ptr<Record>>;
template <class Record>
using RecordList = std::vector<std::shared_ptr<Record>>;

using Counts = OrderedMap<std::string, int>;
using IDSet = OrderedSet<std::string>;

/// A null in a stored document holds nothing, and is dropped on reading so that nobody has to test for it.
template <class Record>
void DropNulls(RecordMap<Record>& records) {
    for (auto entry = records.begin(); entry != records.end();)
        entry = entry->second ? std::next(entry) : records.erase(entry);
}

template <class Record>
void DropNulls(RecordList<Record>& records) {
    std::erase(records, nullptr);
}

} // namespace game
