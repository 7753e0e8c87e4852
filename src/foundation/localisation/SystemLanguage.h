#pragma once

#include <string>
#include <string_view>

namespace foundation {

/// The numbers are stored in the settings file, and the names are part of the names of text sheets.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

/// The code by which the news and the web pages know a language; "en" for one that they lack.
std::string LanguageCodeOf(SystemLanguage language);

/// The language of a locale name such as "de_AT.UTF-8"; English when there is none.
SystemLanguage LanguageOfLocale(std::string_view locale);

/// The language of the desktop session.
SystemLanguage DeviceLanguage();

} // namespace foundation
