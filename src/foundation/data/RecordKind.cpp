/*
 * Keeps the registered kinds of record in one map, where registering a name again replaces the
 * earlier entry.
 */
#include "foundation/data/RecordKind.h"

namespace foundation {
namespace {

std::map<std::string, RecordKind>& Kinds() {
    // Created on first use, because registering objects are globals elsewhere and may be
    // constructed before a global here.
    static std::map<std::string, RecordKind> kinds;
    return kinds;
}

} // namespace

const RecordKind& RecordKind::Named(const std::string& name) {
    const auto found = Kinds().find(name);
    if (found == Kinds().end()) {
        throw std::invalid_argument(fmt::format("'{}' is not a kind of record", name));
    }
    return found->second;
}

void RecordKind::Register(const std::string& name, RecordKind kind) {
    Kinds()[name] = kind;
}

} // namespace foundation
