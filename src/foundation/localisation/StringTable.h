#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace foundation {

/// The texts of one language as they are written in its sheets, by keys whose case does not matter.
class StringTable {
public:
    /// Takes in a sheet, {"_dict":[{"K":key,"V":text}]}, over what is there, and gives the number of
    /// its pairs. A damaged one throws `JsonError` and changes nothing.
    int Merge(std::string_view sheet);
    /// Null when there is no such key.
    const std::string* Find(std::string_view key) const;
    void Clear() { _texts.clear(); }

private:
    std::unordered_map<std::string, std::string> _texts;
};

} // namespace foundation
