#pragma once

#include <string>
#include <vector>

namespace foundation {

/// The Start and End members bound ranges; no item belongs to them.
enum class ItemCategories {
    Unknown,
    XP,
    CurrencyStart,
    HC,
    HC_Num,
    SC,
    SC_Num,
    CurrencyEnd,
    ItemStart,
    Key,
    CrabHurry,
    Stone,
    Gems,
    EventGems,
    Shells,
    EventShells,
    ItemEnd,
};

/// Sorts item identifiers into categories.
namespace ItemNameConstants {

struct Entry {
    ItemCategories category;
    const char* text;
};

inline constexpr Entry ITEM_CATEGORY_STRING[] = {
    {ItemCategories::HC, "HC"},
    {ItemCategories::SC, "SC"},
    {ItemCategories::Key, "I_A_KEY"},
    {ItemCategories::CrabHurry, "I_A_HURRY"},
};

/// The two currency patterns are open at the front, so no other identifier may end as they do.
inline constexpr Entry ITEM_CATEGORY_STRING_REGEXES[] = {
    {ItemCategories::HC_Num, R"(HC_(\d+)$)"},      {ItemCategories::SC_Num, R"(SC_(\d+)$)"},
    {ItemCategories::Stone, R"(^I_S_S(\d{3})$)"},  {ItemCategories::Gems, R"(^I_I_(\d{3})$)"},
    {ItemCategories::Shells, R"(^I_R_(\w)(\d)$)"},
};

/// `matchGroups` is replaced by what the matching pattern captured: "250" for "HC_250".
ItemCategories GetCategoryForItem(const std::string& itemString, std::vector<std::string>& matchGroups);

} // namespace ItemNameConstants
} // namespace foundation
