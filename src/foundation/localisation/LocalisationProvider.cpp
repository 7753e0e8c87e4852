/*
 * Turns keys into text by looking in the current language's table, then in the English one, and
 * filling in the references inside what it finds. Creation settles the language and its style
 * sheet. LoadSystemStrings then fills both tables with the system sheets, LoadLanguageStrings adds
 * the configured ones, and LoadDLCLanguageStrings lays the downloaded ones on top. Two flags keep
 * the first two loads from repeating, and UpdateCurrentLanguage clears them together with the
 * tables to start over. The duration methods fetch their unit words through GetString, so they
 * depend on loaded tables as well.
 */
#include "foundation/localisation/LocalisationProvider.h"

#include "engine/io/Text.h"
#include "foundation/assets/IDownloadedContent.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/PluralRules.h"

namespace foundation {
namespace {

using enum SystemLanguage;

constexpr SystemLanguage FALLBACK_LANGUAGE = LocalisationConfiguration::DEFAULT_LANGUAGE;
// Limits the references taken from one text; a text that is inserted gets a limit of its own.
constexpr size_t MAX_REFERENCES = 21;
/// Shorter durations are given in seconds alone.
constexpr double SECONDS_ONLY_BELOW = 120;

/// The names between "[[" and "]]", in order.
std::vector<std::string> ReferencesIn(std::string text) {
    // Works on its own copy and cuts out each reference once read, so the next search finds the
    // following one. In "[[A]] and [[B]]" the marks are at 0 and 3, which gives "A" and removes
    // five characters.
    std::vector<std::string> names;
    while (names.size() < MAX_REFERENCES) {
        const size_t open = text.find("[["), close = text.find("]]");
        // Also ends the search when no "[[" is left, since npos is greater than any position. A
        // "]]" ahead of the first "[[" stops it too.
        if (close == std::string::npos || close < open)
            break;
        names.push_back(text.substr(open + 2, close - open - 2));
        text.erase(open, close + 2 - open);
    }
    return names;
}

bool Holds(const StringTable& table, std::string_view key) {
    if (key.empty())
        Log::Warning("Null key passed to localisation manager!");
    return !key.empty() && table.Find(key);
}

/// A sheet that is missing or damaged is logged and left out, so that the others still serve.
void MergeSheet(StringTable& table, SystemLanguage language, const TextAsset* sheet,
                const std::string& fileName) {
    std::string reason;
    try {
        // A null sheet and an empty one take the same way out as damaged JSON, but the warning
        // then carries no reason. Exceptions other than JsonError pass through to the caller.
        if (sheet && !sheet->text.empty())
            return Log::Info("Loaded {} strings for {} from {} in {}", table.Merge(sheet->text),
                             EnumName(language), sheet->name, fileName);
    } catch (const JsonError& error) {
        reason = fmt::format("\n{}", error.what());
    }
    Log::Warning("Unable to load Localisation asset {} from {}{}", EnumName(language), fileName, reason);
}

// GameCore is merged after Core, so it wins where both have a key. A missing Core sheet is a
// warning, while GameCore may be absent and is then only noted.
void MergeSystemSheets(StringTable& table, SystemLanguage language) {
    const std::string core = "Localisation/Core_" + EnumName(language);
    MergeSheet(table, language, Assets::Find<TextAsset>(core).get(), core);

    const std::string gameCore = "Localisation/GameCore_" + EnumName(language);
    if (const auto sheet = Assets::Find<TextAsset>(gameCore))
        MergeSheet(table, language, sheet.get(), gameCore);
    else
        Log::Info("No fact text to load. Add to '{}' localisation sheet", gameCore);
}

void MergeDownloadedSheet(StringTable& table, SystemLanguage language, IDownloadedContent& downloads) {
    const std::string name = fmt::format("LocalisationDLC_{}.json", EnumName(language));
    const TextAsset sheet{name, downloads.LoadAndDecrypt(name).value_or("")};
    MergeSheet(table, language, &sheet, name);
}

bool IsChinese(SystemLanguage language) {
    return language == Chinese || language == ChineseSimplified || language == ChineseTraditional;
}

} // namespace

// The downloads may be absent, and LoadDLCLanguageStrings then does nothing. The other two are
// used without a check.
void LocalisationProvider::Inject(Injector& inject) {
    inject(_configuration, _userData);
    inject.Optional(_dlcDataManager);
}

// The language must be settled first, because the style sheet is looked up by it.
void LocalisationProvider::OnCreated() {
    EnsureValidLanguage();
    UpdateStyleSheet();
    Log::Info("Language is initialised: {}", EnumName(_language));
}

// Decides which language is really used. A player without a saved choice gets the current value of
// _language, which starts as the device's language, and it is written back as the choice.
void LocalisationProvider::EnsureValidLanguage() {
    SystemLanguage& choice = _userData->userSelectedLanguage;
    if (choice == Unknown)
        choice = _language;
    // Plain Chinese becomes Traditional before the check below, so supportedLanguages must list
    // ChineseTraditional for it to pass. The stored choice keeps its value.
    _language = choice == Chinese ? ChineseTraditional : choice;

    const auto& supported = _configuration->supportedLanguages;
    // Only the language in use falls back to English. The stored choice is untouched, so it counts
    // again once the configuration supports it.
    if (!_configuration->enableLocalisation || std::ranges::find(supported, _language) == supported.end())
        _language = FALLBACK_LANGUAGE;
}

void LocalisationProvider::LoadSystemStrings() {
    if (_systemStringsLoaded)
        return;
    EnsureValidLanguage();
    MergeSystemSheets(_localisedStrings, _language);
    MergeSystemSheets(_localisedStringsFallback, FALLBACK_LANGUAGE);
    // Set before the event, so that a listener asking IsCoreLocalisationReady gets true.
    _systemStringsLoaded = true;
    OnCoreLocalisationReady.Raise();
}

// A forced call merges into the tables as they are: equal keys are overwritten, but keys that the
// sheets no longer hold remain.
Task<> LocalisationProvider::LoadLanguageStrings(CancellationToken token, bool force) {
    if (_customStringsLoaded && !force)
        co_return;
    co_await LoadSheets(_language, &_localisedStrings, token);
    co_await LoadSheets(FALLBACK_LANGUAGE, &_localisedStringsFallback, token);
    // The style sheet and the flag are in place before the event, so listeners can lay out their
    // labels at once.
    UpdateStyleSheet();
    _customStringsLoaded = true;
    OnGameLocalisationsReady.Raise();
}

Task<> LocalisationProvider::LoadSheets(SystemLanguage language, StringTable* table,
                                        CancellationToken token) {
    // All are asked for at once, so that many sheets take no more frames than one.
    std::vector<std::pair<std::string, Task<std::shared_ptr<const TextAsset>>>> loads;
    for (const std::string& tab : _configuration->GetLocalisationSheetList()) {
        // These two come from MergeSystemSheets and are not requested a second time.
        if (tab == "Core" || tab == "GameCore")
            continue;
        const std::string name = fmt::format("{}_{}.json", tab, EnumName(language));
        loads.emplace_back(name, AddressableUtility::GetAssetAsync<TextAsset>(name, false, token));
    }
    if (loads.empty())
        Log::Warning("No language asset files found for language : {}", EnumName(language));

    // Waits in list order, whichever load finishes first. This keeps the merge order fixed, so the
    // later tab wins for a shared key. A sheet that comes back null is logged and the rest go on.
    for (const auto& [name, load] : loads) {
        if (const auto sheet = co_await load) {
            Log::Info("loading Language asset:{}", name);
            MergeSheet(*table, language, sheet.get(), name);
        } else {
            Log::Warning("Unable to load Localisation asset {} from bundle Localisation", name);
        }
    }
}

// Merging overwrites equal keys, so this has to run after the loads whose texts it should replace.
void LocalisationProvider::LoadDLCLanguageStrings() {
    if (!_dlcDataManager)
        return;
    MergeDownloadedSheet(_localisedStrings, _language, *_dlcDataManager);
    MergeDownloadedSheet(_localisedStringsFallback, FALLBACK_LANGUAGE, *_dlcDataManager);
}

// Asking for the language already in use does nothing: no save, no reload, no events.
Task<> LocalisationProvider::UpdateCurrentLanguage(SystemLanguage language, CancellationToken token) {
    if (language == _language)
        co_return;
    Log::Info("Updating local language from {} to {}", EnumName(_language), EnumName(language));
    _language = _userData->userSelectedLanguage = language;
    // Saved before any waiting, so the choice is kept even if the loading below is cancelled.
    _userData->SaveState(true);

    _localisedStrings.Clear();
    _localisedStringsFallback.Clear();
    // Without this reset both loads below would return at once and leave the cleared tables empty.
    _systemStringsLoaded = _customStringsLoaded = false;
    LoadSystemStrings();
    co_await LoadLanguageStrings(token, false);
    OnLanguageChanged.Raise(language);
}

std::string LocalisationProvider::FixLineReturns(std::string_view text) {
    return Text::Replace(text, "\\n", "\n");
}

// An empty key gives an empty text and no warning. A key missing from the current table is logged
// and then looked up in English.
std::string LocalisationProvider::GetString(std::string_view key) const {
    if (key.empty())
        return {};
    if (const std::string* written = _localisedStrings.Find(key))
        return Resolve(key, *written);
    Log::Warning("Key: \"<color=red>{}</color>\" not found for Language {}. Falling back to language: {}",
                 key, EnumName(_language), EnumName(FALLBACK_LANGUAGE));
    return GetStringFallBack(key);
}

std::string LocalisationProvider::GetString(std::string_view key,
                                            const std::vector<std::string>& strings) const {
    // The forms are chosen first: an argument may itself hold a bar or a brace.
    std::string text = PluralRules::Choose(GetString(key), strings, _language);
    // The doubled braces in the format stand for literal ones, so index 0 searches for "{0}". "{0}
    // of {1}" with "3" and "10" becomes "3 of 10".
    for (size_t i = 0; i < strings.size(); ++i)
        text = Text::Replace(text, fmt::format("{{{}}}", i), strings[i]);
    return text;
}

// Only the text itself is taken from English. References inside it go through GetString and so try
// the current language first.
std::string LocalisationProvider::GetStringFallBack(std::string_view key) const {
    if (const std::string* written = _localisedStringsFallback.Find(key))
        return Resolve(key, *written);
    return fmt::format("Key not found: \"<color=red>{}</color>\"", key);
}

// Calls itself through GetString for nested references, with _resolving as the shared record of
// the chain. Since that record changes even in const calls, lookups must not run on two threads at
// once.
std::string LocalisationProvider::Resolve(std::string_view key, const std::string& written) const {
    // "[[BR]]" has to go before the references are collected, or it would be looked up as a key.
    std::string text = Text::Replace(FixLineReturns(written), "[[BR]]", "\n");
    _resolving.emplace_back(key);
    // Takes the key off again however the method ends, including by an exception; a key left
    // behind would make later references to it look like cycles.
    const ScopeExit done([this] { _resolving.pop_back(); });
    for (const std::string& name : ReferencesIn(text)) {
        // If A holds "[[B]]" and B holds "[[A]]", resolving A reaches B with both keys on the
        // list. The reference back to A is logged and stays in the text as written, which ends the
        // recursion.
        if (std::ranges::any_of(_resolving, [&](const std::string& outer) { return SameName(outer, name); }))
            Log::Error("Localisation Key {} references itself in the string: {}", key, written);
        else
            text = Text::Replace(text, "[[" + name + "]]", GetString(name));
    }
    return text;
}

bool LocalisationProvider::DoesKeyExist(std::string_view key) const {
    return Holds(_localisedStrings, key);
}

bool LocalisationProvider::DoesKeyExistInFallback(std::string_view key) const {
    return Holds(_localisedStringsFallback, key);
}

// English is consulted only if the current language lacks the key. An empty key is warned about by
// both checks.
bool LocalisationProvider::DoesKeyExistWithFallback(std::string_view key) const {
    return DoesKeyExist(key) || DoesKeyExistInFallback(key);
}

// Unlike DoesKeyExist, this logs nothing for an empty key, so it suits silent probing.
bool LocalisationProvider::ContainsString(std::string_view key) const {
    return _localisedStrings.Find(key) || _localisedStringsFallback.Find(key);
}

std::string LocalisationProvider::TimeSpanToLocalisedLongString(TimeSpan duration, bool includeSeconds,
                                                                bool includeAllTimeUnits) const {
    return WordDuration(duration, includeSeconds, includeAllTimeUnits,
                        {"DAY", "DAYS", "HOUR", "HOURS", "MINUTE", "MINUTES", "SECOND", "SECONDS"});
}

std::string LocalisationProvider::TimeSpanToLocalisedMediumString(TimeSpan duration, bool includeSeconds,
                                                                  bool includeAllTimeUnits) const {
    return WordDuration(
        duration, includeSeconds, includeAllTimeUnits,
        {"MED_DAY", "MED_DAYS", "MED_HOUR", "MED_HOURS", "MED_MIN", "MED_MINS", "MED_SEC", "MED_SECS"});
}

// Names the largest unit that is not zero, or every such unit down to minutes with
// includeAllTimeUnits. For 1 day, 2 hours and 5 minutes that means the day alone, or all three.
std::string LocalisationProvider::WordDuration(TimeSpan duration, bool includeSeconds,
                                               bool includeAllTimeUnits, const UnitKeys& keys) const {
    // The total is not rounded, so a fraction of a second is shown. One second or less, zero
    // included, takes the singular word.
    if (const double total = duration.TotalSeconds(); total < SECONDS_ONLY_BELOW)
        return fmt::format("{} {}", total, GetString(total > 1 ? keys.seconds : keys.second));

    std::vector<std::string> parts;
    const auto add = [&](int count, const char* one, const char* several) {
        if (count >= 1)
            parts.push_back(fmt::format("{} {}", count, GetString(count == 1 ? one : several)));
    };
    add(duration.Days(), keys.day, keys.days);
    // Without includeAllTimeUnits a unit is tried only while no larger one has been written. At
    // least 120 seconds remain at this point, so some unit always applies and the result is not
    // empty.
    if (parts.empty() || includeAllTimeUnits)
        add(duration.Hours(), keys.hour, keys.hours);
    if (parts.empty() || includeAllTimeUnits) {
        add(duration.Minutes(), keys.minute, keys.minutes);
        // Seconds only ever follow minutes.
        if (includeSeconds && duration.Minutes() >= 1)
            add(duration.Seconds(), keys.second, keys.seconds);
    }
    return Text::Join(parts, " ");
}

// Every unit that is not zero is written, with no space before its word: 1 day and 5 minutes skips
// the hours. Below two minutes the "s" is fixed and not looked up.
std::string LocalisationProvider::TimeSpanToLocalisedShortString(TimeSpan duration,
                                                                 bool includeSeconds) const {
    if (duration.TotalSeconds() < SECONDS_ONLY_BELOW)
        return fmt::format("{}s", duration.TotalSeconds());

    const std::pair<int, const char*> units[] = {{duration.Days(), "D"},
                                                 {duration.Hours(), "H"},
                                                 {duration.Minutes(), "M"},
                                                 {includeSeconds ? duration.Seconds() : 0, "S"}};
    std::vector<std::string> parts;
    for (const auto& [count, key] : units)
        if (count > 0)
            parts.push_back(fmt::format("{}{}", count, GetString(key)));
    return Text::Join(parts, " ");
}

// The order is a contract with TimeLeft, which passes the list on as it is; the singular comes
// before the plural for each unit.
std::vector<std::string> LocalisationProvider::GetShortTimeSpanStrings() const {
    std::vector<std::string> words;
    for (const char* key : {"SHORT_DAY", "SHORT_DAYS", "SHORT_HOUR", "SHORT_HOURS", "SHORT_MINUTE",
                            "SHORT_MINUTES", "SHORT_SECOND", "SHORT_SECONDS"})
        words.push_back(GetString(key));
    return words;
}

// The pointer leads into the configuration's own list, so it must not be kept beyond a change to
// that list. Null means the language has no special look.
const LanguageLookupSet* LocalisationProvider::FindLookupSet(SystemLanguage language) const {
    const auto& sets = _configuration->languageLookupSets;
    const auto found = std::ranges::find(sets, language, &LanguageLookupSet::language);
    return found == sets.end() ? nullptr : &*found;
}

std::optional<ItemReplacement> LocalisationProvider::FindReplacement(SystemLanguage language,
                                                                     const std::string& sourceName) const {
    const LanguageLookupSet* set = FindLookupSet(language);
    return set ? set->GetItemReplacement(sourceName) : std::nullopt;
}

void LocalisationProvider::UpdateStyleSheet() {
    Log::Info("Language Changed to {}", EnumName(_language));
    // Starts from the neutral factors of 1, so nothing of the previous language remains when the
    // new one names no sheet or its sheet is not found.
    _styleSheet = {};
    const LanguageLookupSet* set = FindLookupSet(_language);
    if (!set || set->textStyleSheetPath.empty())
        return;
    Log::Info("Updating Language Stylesheet asset to:{}", set->textStyleSheetPath);
    if (const auto sheet = Assets::Find<TextStyleSheet>(set->textStyleSheetPath))
        _styleSheet = *sheet;
}

// These values are fixed in code and do not depend on the style sheet. Korean has its own value
// here, yet shares the Chinese one in GetMinFontSize.
float LocalisationProvider::GetLineSpacing() const {
    if (IsChinese(_language) || _language == Japanese)
        return 1;
    return _language == Korean ? 0.8f : 0.7f;
}

int LocalisationProvider::GetMinFontSize() const {
    if (IsChinese(_language) || _language == Korean)
        return 60;
    return _language == Japanese ? 80 : 70;
}

bool LocalisationProvider::GetShouldDisableBestFit() const {
    return IsChinese(_language) || _language == Japanese;
}

// ContainsString is asked first because it does not log. A key that exists only in English still
// takes the base path, with its warning. As the base class calls this override for references and
// for texts with arguments, missing keys appear as they are there too.
std::string PassthroughLocalisationProvider::GetString(std::string_view key) const {
    return ContainsString(key) ? LocalisationProvider::GetString(key) : std::string(key);
}

} // namespace foundation
