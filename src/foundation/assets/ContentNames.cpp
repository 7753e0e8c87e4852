/*
 * Tests both halves of a file name for plain ASCII characters, and the name against a reserved
 * list.
 */
#include "foundation/assets/ContentNames.h"

#include "foundation/Prelude.h"

namespace foundation {
namespace {

constexpr std::string_view OWN_FILES[] = {
    "_manifest",     "analytics",      "Default",     "device",      "FoundationUserData",
    "localSaveData", "PeloraGameData", "preferences", "server-keys", "WorldInstance"};

bool IsPlainWord(std::string_view text) {
    // An empty text needs its own test, since all_of is true for an empty range. Dots and slashes
    // fail, so "../x" cannot lead out of the folder.
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

bool IsSafeContentName(std::string_view name, std::string_view extension) {
    return IsPlainWord(name) && IsPlainWord(extension) &&
           std::ranges::none_of(OWN_FILES, [&](std::string_view own) { return SameName(own, name); });
}

} // namespace foundation
