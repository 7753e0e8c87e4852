/*
 * Stores texts under upper-case keys; Merge and Find both convert, so "play" finds "PLAY".
 */
#include "foundation/localisation/StringTable.h"

#include "engine/io/Text.h"
#include "extensions/containers/SerializableDictionary.h"

namespace foundation {

int StringTable::Merge(std::string_view sheet) {
    extensions::SerializableStringDictionary pairs;
    // Parsed in full before _texts is touched, so a sheet that throws leaves the table as it was.
    pairs.LoadJson(sheet);
    for (const auto& pair : pairs)
        _texts[engine::Text::ToUpper(pair->key)] = pair->value.value_or("");
    return pairs.Count();
}

// The pointer holds until Clear; later merges may change the text behind it.
const std::string* StringTable::Find(std::string_view key) const {
    const auto found = _texts.find(engine::Text::ToUpper(key));
    return found == _texts.end() ? nullptr : &found->second;
}

} // namespace foundation
