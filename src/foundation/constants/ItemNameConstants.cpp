/*
 * Sorts an item identifier into a category, trying the exact names first and then the patterns in
 * table order, where the first match wins.
 */
#include "foundation/constants/ItemNameConstants.h"

#include <regex>

namespace foundation::ItemNameConstants {
namespace {

/// The matcher recurses once per character, and identifiers also arrive in mail.
constexpr size_t LONGEST_IDENTIFIER = 256;

// The patterns are compiled on the first call and kept, as building a std::regex is costly. The
// language makes this initialisation happen once, even with several threads.
const std::vector<std::pair<ItemCategories, std::regex>>& Patterns() {
    static const auto patterns = [] {
        std::vector<std::pair<ItemCategories, std::regex>> compiled;
        for (const Entry& entry : ITEM_CATEGORY_STRING_REGEXES) {
            compiled.emplace_back(entry.category, entry.text);
        }
        return compiled;
    }();
    return patterns;
}

} // namespace

ItemCategories GetCategoryForItem(const std::string& itemString, std::vector<std::string>& matchGroups) {
    // Clearing first means that an overlong, exactly named or unknown identifier leaves no groups
    // from an earlier call.
    matchGroups.clear();
    if (itemString.size() > LONGEST_IDENTIFIER) {
        return ItemCategories::Unknown;
    }
    for (const Entry& entry : ITEM_CATEGORY_STRING) {
        if (itemString == entry.text) {
            return entry.category;
        }
    }
    for (const auto& [category, pattern] : Patterns()) {
        if (std::smatch match; std::regex_search(itemString, match, pattern)) {
            // Element 0 is the whole match and is skipped, so "I_R_A2" gives "A" and "2".
            matchGroups.assign(match.begin() + 1, match.end());
            return category;
        }
    }
    return ItemCategories::Unknown;
}

} // namespace foundation::ItemNameConstants
