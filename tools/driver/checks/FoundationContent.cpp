/*
 * Checks the texts, the data tables and the settings, each as a registered check of its own. The
 * text check first gathers the English texts of all sheets into one table, then holds
 * translations, references between texts, plural forms and the labels of scenes and templates
 * against the sheets and that table. Faults that leave the rest of a file readable go to Problem
 * and the walk goes on, while a ContentError ends the work on the file at once. Sheets are
 * compared by key in capitals, with the key as written kept for the messages.
 */
#include "driver/ContentCheck.h"
#include "engine/io/Text.h"
#include "engine/scene/NodeBuilder.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/DatabaseConfiguration.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/data/RecordKind.h"
#include "foundation/localisation/LocalisationConfiguration.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/PluralRules.h"
#include "foundation/localisation/StringTable.h"

#include <regex>
#include <set>

namespace driver {
namespace {

using namespace foundation;
using Path = std::filesystem::path;

// Takes the language from what follows the last underscore, so "Shop_Menu_French.json" is French
// and the name of a tab may hold underscores itself. A last part that names no SystemLanguage
// throws.
SystemLanguage LanguageOfSheet(const Path& file) {
    if (const auto language = TryParseEnum<SystemLanguage>(Text::Split(file.stem().string(), '_').back()))
        return *language;
    throw ContentError(file, 0, "a sheet is named Tab_Language.json");
}

/// Calls `visit` with the key and the text of each pair of a sheet.
void EachPair(const Path& file, const std::function<void(const std::string&, const std::string&)>& visit) {
    Content::Reading(file, [&] {
        const Json sheet = Json::Parse(Content::ReadText(file));
        // The pairs are items of an array, each with its "K" and "V", not members of an object. A
        // key can therefore stand twice in a sheet, and both of its pairs reach `visit`.
        for (const Json& pair : sheet.At("_dict").Items())
            visit(pair.At("K").AsString(), pair.At("V").AsString());
    });
}

/// Gives the English texts. A key with two texts is a fault, since only one of them could ever be shown.
StringTable ReadSheets(ContentCheck& check) {
    StringTable english;
    // The first text met for each key of a language, and the sheet it came from. It spans all
    // sheets, so a clash between two tabs is found as well as one within a single sheet.
    std::map<std::pair<SystemLanguage, std::string>, std::pair<std::string, Path>> seen;
    check.EachFile("text", ".json", [&](const Path& file) {
        const SystemLanguage language = LanguageOfSheet(file);
        EachPair(file, [&](const std::string& key, const std::string& text) {
            // try_emplace leaves an entry that is already there, so this is the first text whether
            // or not the key is new. A new key is compared with itself and passes, and so does a
            // repeat with the same text. "Play" and "PLAY" are one key here.
            const auto& [firstText, firstFile] =
                seen.try_emplace({language, Text::ToUpper(key)}, text, file).first->second;
            if (firstText != text)
                check.Problem("{}: '{}' has another text in {}", ContentCheck::PlaceOf(file, '"' + key + '"'),
                              key, firstFile.filename().string());
        });
        if (language == LocalisationConfiguration::DEFAULT_LANGUAGE)
            english.Merge(Content::ReadText(file));
    });
    return english;
}

// Looks up every "[[KEY]]" in a text, whatever the sheet's language, among the English texts.
// "[[BR]]" is a line break and no key. The shortest match is taken, so "[[A]] or [[B]]" gives A
// and B, not one long key.
void CheckReferences(ContentCheck& check, const Path& file, const StringTable& english) {
    static const std::regex REFERENCE(R"(\[\[(.*?)\]\])");
    EachPair(file, [&](const std::string&, const std::string& text) {
        for (std::sregex_iterator match(text.begin(), text.end(), REFERENCE), end; match != end; ++match)
            if (match->str(1) != "BR" && !english.Find(match->str(1)))
                check.Problem("{}: no text has the key '{}'", ContentCheck::PlaceOf(file, match->str()),
                              match->str(1));
    });
}

// Builds the file into a scene of its own and asks the labels that result for their keys. Inactive
// nodes are included, as a label that starts hidden needs its text too. A label without a key is
// passed over.
void CheckLabels(ContentCheck& check, const Path& file, const StringTable& english) {
    const auto scene = std::make_shared<Scene>("", "");
    NodeBuilder(*scene).Build(file, {});
    for (const Ref<Node>& root : scene->Roots())
        for (const auto& label : root->GetAllInChildren<LocalisedText>(Inactive::Include))
            if (const std::string key = label->AuthoredKey(); !key.empty() && !english.Find(key))
                check.Problem("{}: no text has the key '{}'", ContentCheck::PlaceOf(file, '"' + key + '"'),
                              key);
}

/// What a translation must keep as it is: the places of the arguments, references to other texts, pictures
/// and links. Line breaks and emphasis may fall differently in another language.
/// The forms of a word that follow a number, "{0|egg|eggs}", are the language's own, and left out.
std::multiset<std::string> FixedPartsOf(const std::string& text) {
    // The first part shuts out "|" as well as braces, so "{0}" and "{0:N0}" match while
    // "{0|egg|eggs}" does not.
    static const std::regex FIXED(R"(\{\d+[^{}|]*\}|\[\[.*?\]\]|<sprite[^>]*>|<link=[^>]*>)");
    // A multiset keeps the number of each part but not the order. "{0} of {1}" and "{1}: {0}" are
    // equal, as a translation may turn a sentence round, but "{0} {0}" and "{0}" are not.
    std::multiset<std::string> parts;
    for (std::sregex_iterator match(text.begin(), text.end(), FIXED), end; match != end; ++match)
        if (const std::string part = Text::ToUpper(match->str()); part != "[[BR]]")
            parts.insert(part);
    return parts;
}

struct Sheet {
    Path file;
    /// By the key in capitals, the key as written and its text.
    std::map<std::string, std::pair<std::string, std::string>> texts;
};

/// Each supported language has a sheet beside every English one, with the same keys, and texts that keep
/// the English one's arguments.
void CheckTranslations(ContentCheck& check) {
    const auto configuration = Content::LoadConfig<LocalisationConfiguration>();
    const auto& supported = configuration->supportedLanguages;
    std::map<std::string, std::map<SystemLanguage, Sheet>> tabs;
    check.EachFile("text", ".json", [&](const Path& file) {
        const SystemLanguage language = LanguageOfSheet(file);
        // A sheet in an unsupported language is reported once and left out of `tabs`, so nothing
        // below compares it.
        if (std::ranges::find(supported, language) == supported.end())
            return check.Problem("{}: {} is not a supported language", file.string(), EnumName(language));
        const std::string stem = file.stem().string();
        // "Shop_Menu_French" goes under the tab "Shop_Menu" and the language French, beside the
        // English sheet of the same tab.
        Sheet& sheet = tabs[stem.substr(0, stem.rfind('_'))][language];
        sheet.file = file;
        EachPair(file, [&](const std::string& key, const std::string& text) {
            // The last text of a repeated key stays. Repeats that differ are already reported by
            // ReadSheets, which runs before this.
            sheet.texts.insert_or_assign(Text::ToUpper(key), std::pair(key, text));
        });
    });
    const SystemLanguage english = LocalisationConfiguration::DEFAULT_LANGUAGE;
    // Looks for the key together with its "K", which tells the pair itself from a text that merely
    // mentions the key.
    const auto place = [](const Sheet& sheet, const std::string& key) {
        return ContentCheck::PlaceOf(sheet.file, fmt::format(R"("K": "{}")", key));
    };
    for (const auto& [tab, sheets] : tabs) {
        const auto original = sheets.find(english);
        // Without an English sheet there is nothing to compare with, so each sheet of the tab is
        // reported and the tab is left.
        if (original == sheets.end()) {
            for (const auto& [language, sheet] : sheets)
                check.Problem("{}: there is no English sheet {}_English.json", sheet.file.string(), tab);
            continue;
        }
        for (const SystemLanguage language : supported) {
            if (language == english)
                continue;
            const auto translated = sheets.find(language);
            if (translated == sheets.end()) {
                check.Problem("{}: there is no {} sheet {}_{}.json beside it", original->second.file.string(),
                              EnumName(language), tab, EnumName(language));
                continue;
            }
            const Sheet& from = original->second;
            const Sheet& to = translated->second;
            for (const auto& [upper, written] : from.texts) {
                const auto found = to.texts.find(upper);
                if (found == to.texts.end())
                    check.Problem("{}: '{}' has no {} text in {}", place(from, written.first), written.first,
                                  EnumName(language), to.file.filename().string());
                else if (FixedPartsOf(found->second.second) != FixedPartsOf(written.second))
                    check.Problem(
                        "{}: '{}' does not keep the arguments, references and pictures of its English "
                        "text",
                        place(to, found->second.first), found->second.first);
            }
            // The loop above goes by the English keys and cannot meet one that only the
            // translation has, so the keys are gone through from this side too.
            for (const auto& [upper, written] : to.texts)
                if (!from.texts.contains(upper))
                    check.Problem("{}: '{}' has no English text in {}", place(to, written.first),
                                  written.first, from.file.filename().string());
        }
    }
}

/// A word that follows a number has as many forms as its language needs, and stands beside an argument that
/// the text shows.
void CheckPlurals(ContentCheck& check, const Path& file) {
    const SystemLanguage language = LanguageOfSheet(file);
    EachPair(file, [&](const std::string& key, const std::string& text) {
        for (const PluralRules::Choice& choice : PluralRules::ChoicesIn(text)) {
            const std::string place = ContentCheck::PlaceOf(file, fmt::format(R"("K": "{}")", key));
            if (choice.forms.size() != PluralRules::FormCount(language))
                check.Problem("{}: '{}' gives {} forms of a word after argument {}, where {} has {}", place,
                              key, choice.forms.size(), choice.argument, EnumName(language),
                              PluralRules::FormCount(language));
            // In a format string a doubled brace stands for one, so argument 0 gives "{0}". "{0}
            // {0|egg|eggs}" holds it and passes; "{0|egg|eggs}" alone does not.
            if (text.find(fmt::format("{{{}}}", choice.argument)) == std::string::npos)
                check.Problem("{}: '{}' chooses a word by argument {}, which it does not show", place, key,
                              choice.argument);
        }
    });
}

void CheckTexts(ContentCheck& check) {
    // All English sheets must be read before any reference is looked up, since a text may refer to
    // a key in a later sheet.
    const StringTable english = ReadSheets(check);
    CheckTranslations(check);
    check.EachFile("text", ".json", [&](const Path& file) {
        CheckReferences(check, file, english);
        CheckPlurals(check, file);
    });
    for (const char* kind : {"scenes", "templates"})
        check.EachFile(kind, ".xml", [&](const Path& file) { CheckLabels(check, file, english); });
}

void CheckTable(const DatabaseConfigurationItem& item) {
    const Path file = Content::Require("tables", item.AddressablePath(), ".json");
    Content::Reading(file, [&] {
        const Json table = Json::Parse(Content::ReadText(file));
        // This comes before the records, so a table that is not marked valid gives this one fault
        // and its records are not looked at.
        if (table.At("DataValid") != true)
            throw ContentError(file, 0, "\"DataValid\" is not true");
        RecordKind::Named(item.recordType).checkRecords(table.At("_items"));
    });
}

void CheckTables(ContentCheck& check) {
    const auto tables = Content::LoadConfig<DatabaseConfiguration>()->databaseTables;
    for (const DatabaseConfigurationItem& item : tables)
        check.Try([&] { CheckTable(item); });
    // The loop above goes from the list to the files; this one goes from the files to the list. A
    // count of 0 is a table nobody lists and 2 is one listed twice, and both are refused. The
    // listed path must equal the file's name without its extension.
    check.EachFile("tables", ".json", [&](const Path& file) {
        if (std::ranges::count(tables, file.stem().string(), &DatabaseConfigurationItem::AddressablePath) !=
            1)
            throw ContentError(file, 0, "must be listed once in DatabaseConfiguration.json");
    });
}

// Loading is the whole check here. Each configuration has its own Try, and the loaded object is
// dropped.
void CheckSettings(ContentCheck& check) {
    check.Try(Content::LoadConfig<BuildConfiguration>);
    check.Try(Content::LoadConfig<FoundationConfiguration>);
    check.Try(Content::LoadConfig<LocalisationConfiguration>);
}

// Constructing these objects is what registers the checks; nothing else in the file calls the
// three functions.
const ContentCheck::Register TEXTS("texts", CheckTexts);
const ContentCheck::Register TABLES("tables", CheckTables);
const ContentCheck::Register SETTINGS("settings", CheckSettings);

} // namespace
} // namespace driver
