#include "server/api/Names.h"

#include <glib.h>

namespace server {

namespace {

// Letters of other scripts, and of Latin outside ASCII, that are drawn much as a Latin letter is, after the
// name has been decomposed and put in lower case.
constexpr std::pair<gunichar, char> LOOK_ALIKES[] = {
    // Cyrillic
    {0x0430, 'a'},
    {0x0431, 'b'},
    {0x0432, 'b'},
    {0x0433, 'r'},
    {0x0435, 'e'},
    {0x0454, 'e'},
    {0x0455, 's'},
    {0x0456, 'l'},
    {0x0458, 'j'},
    {0x043A, 'k'},
    {0x043C, 'm'},
    {0x043D, 'h'},
    {0x043E, 'o'},
    {0x0440, 'p'},
    {0x0441, 'c'},
    {0x0442, 't'},
    {0x0443, 'y'},
    {0x0445, 'x'},
    {0x0501, 'd'},
    {0x051B, 'q'},
    {0x051D, 'w'},
    {0x04BD, 'e'},
    {0x04CF, 'l'},
    // Greek
    {0x03B1, 'a'},
    {0x03B2, 'b'},
    {0x03B5, 'e'},
    {0x03B7, 'n'},
    {0x03B9, 'l'},
    {0x03BA, 'k'},
    {0x03BD, 'v'},
    {0x03BF, 'o'},
    {0x03C1, 'p'},
    {0x03C4, 't'},
    {0x03C5, 'u'},
    {0x03C7, 'x'},
    {0x03C9, 'w'},
    {0x03F2, 'c'},
    // Latin beyond what decomposes
    {0x0131, 'l'},
    {0x0269, 'l'},
    {0x0280, 'r'},
    {0x027E, 'r'},
    {0x0261, 'g'},
    {0x1D05, 'd'},
    {0x1D07, 'e'},
    {0x1D0D, 'm'},
    {0x0257, 'd'},
    {0x0271, 'm'},
    {0x00F8, 'o'},
    {0x0111, 'd'},
    {0x00E6, 'a'},
    {0x0153, 'o'},
    {0x00DF, 's'},
    {0x00FE, 'p'},
    {0x00F0, 'd'},
};

// Digits and letters that stand for one another in a name.
char AsLetter(char character) {
    switch (character) {
    case '0': return 'o';
    case '1':
    case 'i': return 'l';
    case '3': return 'e';
    case '4': return 'a';
    case '5': return 's';
    case '7': return 't';
    default: return character;
    }
}

bool IsShown(gunichar character) {
    switch (g_unichar_type(character)) {
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_OTHER_LETTER:
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER: return true;
    default: return false;
    }
}

// The letters and digits of a name as a reader sees them: lower case, without marks, spaces or punctuation,
// and each look-alike as the one letter that it looks like.
std::string FoldForLooks(std::string_view name) {
    const std::unique_ptr<gchar, decltype(&g_free)> decomposed(
        g_utf8_normalize(name.data(), static_cast<gssize>(name.size()), G_NORMALIZE_NFKD), g_free);
    if (!decomposed) {
        return "";
    }
    std::string folded;
    for (const gchar* at = decomposed.get(); *at; at = g_utf8_next_char(at)) {
        const gunichar character = g_unichar_tolower(g_utf8_get_char(at));
        if (!IsShown(character)) {
            continue;
        }
        if (character < 0x80) {
            folded += AsLetter(static_cast<char>(character));
        } else if (const auto* alike =
                       std::ranges::find(LOOK_ALIKES, character, &std::pair<gunichar, char>::first);
                   alike != std::end(LOOK_ALIKES)) {
            folded += AsLetter(alike->second);
        } else {
            // A letter of its own, which can stand for no Latin one.
            folded += '?';
        }
    }
    // Pairs that read as one letter at a glance.
    for (const auto& [pair, letter] : {std::pair{"rn", "m"}, {"vv", "w"}, {"cl", "d"}}) {
        for (size_t found = folded.find(pair); found != std::string::npos; found = folded.find(pair, found)) {
            folded.replace(found, 2, letter);
        }
    }
    return folded;
}

} // namespace

bool PassesForTheGame(const Call& call, std::string_view name) {
    const std::string folded = FoldForLooks(name);
    const Document names = call.Content("names.json");
    for (const Document& gameName : names.at("gameNames")) {
        if (folded.find(FoldForLooks(gameName.get<std::string>())) != std::string::npos) {
            return true;
        }
    }
    for (const Document& reserved : names.at("reserved")) {
        const std::string word = FoldForLooks(reserved.get<std::string>());
        if (folded == word || folded == "the" + word) {
            return true;
        }
    }
    return false;
}

} // namespace server
