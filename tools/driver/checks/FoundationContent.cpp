#include "driver/ContentCheck.h"
#include "engine/io/Text.h"
#include "engine/scene/NodeBuilder.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/DatabaseConfiguration.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/data/RecordKind.h"
#include "foundation/localisation/LocalisationConfiguration.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/StringTable.h"

#include <regex>

namespace driver {
namespace {

using namespace foundation;
using Path = std::filesystem::path;

/// "file:line" of the first mention of a text, or the file alone when it comes from elsewhere.
std::string PlaceOf(const Path& file, const std::string& mention) {
    const std::string text = Content::ReadText(file);
    const size_t at = text.find(mention);
    if (at == std::string::npos)
        return file.string();
    return fmt::format("{}:{}", file.string(), std::ranges::count(text.substr(0, at), '\n') + 1);
}

SystemLanguage LanguageOfSheet(const Path& file) {
    if (const auto language = TryParseEnum<SystemLanguage>(Text::Split(file.stem().string(), '_').back()))
        return *language;
    throw ContentError(file, 0, "a sheet is named Tab_Language.json");
}

/// Calls `visit` with the key and the text of each pair of a sheet.
void EachPair(const Path& file, const std::function<void(const std::string&, const std::string&)>& visit) {
    Content::Reading(file, [&] {
        const Json sheet = Json::Parse(Content::ReadText(file));
        for (const Json& pair : sheet.At("_dict").Items())
            visit(pair.At("K").AsString(), pair.At("V").AsString());
    });
}

/// Gives the English texts. A key with two texts is a fault, since only one of them could ever be shown.
StringTable ReadSheets(ContentCheck& check) {
    StringTable english;
    std::map<std::pair<SystemLanguage, std::string>, std::pair<std::string, Path>> seen;
    check.EachFile("text", ".json", [&](const Path& file) {
        const SystemLanguage language = LanguageOfSheet(file);
        EachPair(file, [&](const std::string& key, const std::string& text) {
            const auto& [firstText, firstFile] =
                seen.try_emplace({language, Text::ToUpper(key)}, text, file).first->second;
            if (firstText != text)
                check.Problem("{}: '{}' has another text in {}", PlaceOf(file, '"' + key + '"'), key,
                              firstFile.filename().string());
        });
        if (language == LocalisationConfiguration::DEFAULT_LANGUAGE)
            english.Merge(Content::ReadText(file));
    });
    return english;
}

void CheckReferences(ContentCheck& check, const Path& file, const StringTable& english) {
    static const std::regex REFERENCE(R"(\[\[(.*?)\]\])");
    EachPair(file, [&](const std::string&, const std::string& text) {
        for (std::sregex_iterator match(text.begin(), text.end(), REFERENCE), end; match != end; ++match)
            if (match->str(1) != "BR" && !english.Find(match->str(1)))
                check.Problem("{}: no text has the key '{}'", PlaceOf(file, match->str()), match->str(1));
    });
}

void CheckLabels(ContentCheck& check, const Path& file, const StringTable& english) {
    const auto scene = std::make_shared<Scene>("", "");
    NodeBuilder(*scene).Build(file, {});
    for (const Ref<Node>& root : scene->Roots())
        for (const auto& label : root->GetAllInChildren<LocalisedText>(Inactive::Include))
            if (const std::string key = label->AuthoredKey(); !key.empty() && !english.Find(key))
                check.Problem("{}: no text has the key '{}'", PlaceOf(file, '"' + key + '"'), key);
}

void CheckTexts(ContentCheck& check) {
    const StringTable english = ReadSheets(check);
    check.EachFile("text", ".json", [&](const Path& file) { CheckReferences(check, file, english); });
    for (const char* kind : {"scenes", "templates"})
        check.EachFile(kind, ".xml", [&](const Path& file) { CheckLabels(check, file, english); });
}

void CheckTable(const DatabaseConfigurationItem& item) {
    const Path file = Content::Require("tables", item.AddressablePath(), ".json");
    Content::Reading(file, [&] {
        const Json table = Json::Parse(Content::ReadText(file));
        if (table.At("DataValid") != true)
            throw ContentError(file, 0, "\"DataValid\" is not true");
        RecordKind::Named(item.recordType).checkRecords(table.At("_items"));
    });
}

void CheckTables(ContentCheck& check) {
    const auto tables = Content::LoadConfig<DatabaseConfiguration>()->databaseTables;
    for (const DatabaseConfigurationItem& item : tables)
        check.Try([&] { CheckTable(item); });
    check.EachFile("tables", ".json", [&](const Path& file) {
        if (std::ranges::count(tables, file.stem().string(), &DatabaseConfigurationItem::AddressablePath) !=
            1)
            throw ContentError(file, 0, "must be listed once in DatabaseConfiguration.json");
    });
}

void CheckSettings(ContentCheck& check) {
    check.Try(Content::LoadConfig<BuildConfiguration>);
    check.Try(Content::LoadConfig<FoundationConfiguration>);
    check.Try(Content::LoadConfig<LocalisationConfiguration>);
}

const ContentCheck::Register TEXTS("texts", CheckTexts);
const ContentCheck::Register TABLES("tables", CheckTables);
const ContentCheck::Register SETTINGS("settings", CheckSettings);

} // namespace
} // namespace driver
