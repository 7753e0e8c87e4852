/*
 * Translates between language values, short codes and locale names through fixed tables.
 * DeviceLanguage takes the first environment variable that is filled and gives it to
 * LanguageOfLocale, which looks for the name with its country and then for the language alone.
 * What the tables do not know falls back to English.
 */
#include "foundation/localisation/SystemLanguage.h"

#include <cstdlib>
#include <map>

namespace foundation {

using enum SystemLanguage;

std::string LanguageCodeOf(SystemLanguage language) {
    // The three Chinese values share one code. A language left out of the table, such as Polish,
    // gets "en".
    static const std::map<SystemLanguage, std::string> CODES = {
        {Chinese, "zh-Hans"},
        {ChineseSimplified, "zh-Hans"},
        {ChineseTraditional, "zh-Hans"},
        {Danish, "da"},
        {Dutch, "nl"},
        {Finnish, "fi"},
        {French, "fr"},
        {German, "de"},
        {Greek, "el"},
        {Indonesian, "id"},
        {Italian, "it"},
        {Japanese, "ja"},
        {Korean, "ko"},
        {Norwegian, "nb"},
        {Portuguese, "pt-br"},
        {Russian, "ru"},
        {Spanish, "es"},
        {Swedish, "sv"},
        {Thai, "th"},
        {Turkish, "tr"},
        {Vietnamese, "vi"},
    };
    const auto found = CODES.find(language);
    return found == CODES.end() ? "en" : found->second;
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    static const std::map<std::string_view, SystemLanguage> LOCALES = {
        {"af", Afrikaans},
        {"ar", Arabic},
        {"eu", Basque},
        {"be", Belarusian},
        {"bg", Bulgarian},
        {"ca", Catalan},
        {"zh", Chinese},
        {"cs", Czech},
        {"da", Danish},
        {"nl", Dutch},
        {"en", English},
        {"et", Estonian},
        {"fo", Faroese},
        {"fi", Finnish},
        {"fr", French},
        {"de", German},
        {"el", Greek},
        {"he", Hebrew},
        {"hu", Hungarian},
        {"is", Icelandic},
        {"id", Indonesian},
        {"it", Italian},
        {"ja", Japanese},
        {"ko", Korean},
        {"lv", Latvian},
        {"lt", Lithuanian},
        {"nb", Norwegian},
        {"pl", Polish},
        {"pt", Portuguese},
        {"ro", Romanian},
        {"ru", Russian},
        {"sr", SerboCroatian},
        {"sk", Slovak},
        {"sl", Slovenian},
        {"es", Spanish},
        {"sv", Swedish},
        {"th", Thai},
        {"tr", Turkish},
        {"uk", Ukrainian},
        {"vi", Vietnamese},
        {"zh_CN", ChineseSimplified},
        {"zh_TW", ChineseTraditional},
        {"hi", Hindi},
        {"nn", Norwegian},
        {"hr", SerboCroatian},
    };
    // With the country first, then without.
    for (const char* end : {".@", "_.@"}) {
        // Cuts the name at the first of these characters. "de_AT.UTF-8" is tried as "de_AT", which
        // has no entry, and then as "de"; "zh_TW.UTF-8" is found at once, before the shorter "zh"
        // could give plain Chinese.
        if (const auto found = LOCALES.find(locale.substr(0, locale.find_first_of(end)));
            found != LOCALES.end()) {
            return found->second;
        }
    }
    return English;
}

SystemLanguage DeviceLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, and the first filled one decides, even when its
        // locale is unknown and gives English.
        if (const char* locale = std::getenv(name); locale && *locale) {
            return LanguageOfLocale(locale);
        }
    }
    return English;
}

} // namespace foundation
