/*
 * Maps the localisation settings from their JSON fields and answers questions about which sheets
 * exist. Tabs sit in groups, and lookups walk the groups in order and return the first match as a
 * copy, so changing a result does not change the configuration. AddUnlistedTabs extends the
 * configured groups with whatever English files are found, and has to run before
 * GetLocalisationSheetList if those files are to be in the list.
 */
#include "foundation/localisation/LocalisationConfiguration.h"

namespace foundation {

namespace {

// Compares names exactly, including case. The tab is copied out, so the result stays valid when
// the groups change.
std::optional<LocalisationSpreadsheetTab> FindTab(const LocalisationSpreadsheetDefinition& sheet,
                                                  std::string_view name) {
    const auto found = std::ranges::find(sheet.sheetTabs, name, &LocalisationSpreadsheetTab::tabName);
    return found == sheet.sheetTabs.end() ? std::nullopt : std::optional(*found);
}

} // namespace

void ItemReplacement::Describe(Fields<ItemReplacement>& fields) {
    fields.Optional("SourceName", &ItemReplacement::sourceName);
    fields.Optional("Replacement", &ItemReplacement::replacement);
    fields.Optional("IsAddressable", &ItemReplacement::isAddressable);
}

void LanguageLookupSet::Describe(Fields<LanguageLookupSet>& fields) {
    fields.Optional("Language", &LanguageLookupSet::language);
    fields.Optional("TextStyleSheetPath", &LanguageLookupSet::textStyleSheetPath);
    fields.Optional("ItemReplacements", &LanguageLookupSet::itemReplacements);
}

void LocalisationSpreadsheetTab::Describe(Fields<LocalisationSpreadsheetTab>& fields) {
    fields.Optional("TabName", &LocalisationSpreadsheetTab::tabName);
    fields.Optional("AssetPath", &LocalisationSpreadsheetTab::assetPath);
    fields.Optional("IsAddressable", &LocalisationSpreadsheetTab::isAddressable);
}

void LocalisationSpreadsheetDefinition::Describe(Fields<LocalisationSpreadsheetDefinition>& fields) {
    fields.Optional("SheetName", &LocalisationSpreadsheetDefinition::sheetName);
    fields.Optional("ConnectionPath", &LocalisationSpreadsheetDefinition::connectionPath);
    fields.Optional("SheetTabs", &LocalisationSpreadsheetDefinition::sheetTabs);
}

void LocalisationConfiguration::Describe(Fields<LocalisationConfiguration>& fields) {
    fields.Optional("SupportedLanguages", &LocalisationConfiguration::supportedLanguages);
    fields.Optional("EnableLocalisation", &LocalisationConfiguration::enableLocalisation);
    fields.Optional("GracefulLocalisation", &LocalisationConfiguration::gracefulLocalisation);
    fields.Optional("LanguageLookupSets", &LocalisationConfiguration::languageLookupSets);
    fields.Optional("LocalisationSpreadsheets", &LocalisationConfiguration::localisationSpreadsheets);
}

// The first entry with this source name wins; a later duplicate is never reached.
std::optional<ItemReplacement> LanguageLookupSet::GetItemReplacement(std::string_view sourceItem) const {
    const auto found = std::ranges::find(itemReplacements, sourceItem, &ItemReplacement::sourceName);
    return found == itemReplacements.end() ? std::nullopt : std::optional(*found);
}

// Strips the language ending from each file name: with the ending "_English", "Shop_English.json"
// gives the tab "Shop". Files in other languages are skipped, so a sheet without an English
// version is not found here.
void LocalisationConfiguration::AddUnlistedTabs() {
    const std::string ending = "_" + EnumName(DEFAULT_LANGUAGE);
    // The new group is added even if it stays empty. The reference holds because the loop grows
    // only this group's tabs, never the list of groups.
    auto& tabs = localisationSpreadsheets.emplace_back().sheetTabs;
    for (const auto& file : Content::List("text", ".json")) {
        std::string name = file.stem().string();
        if (!name.ends_with(ending))
            continue;
        name.resize(name.size() - ending.size());
        // The search covers the new group too, so a name that turns up twice gets one tab.
        if (!GetTabDetails(name))
            tabs.emplace_back().tabName = name;
    }
}

std::vector<std::string> LocalisationConfiguration::GetLocalisationSheetList() const {
    std::vector<std::string> names;
    for (const auto& sheet : localisationSpreadsheets) {
        for (const auto& tab : sheet.sheetTabs) {
            names.push_back(tab.tabName);
        }
    }
    return names;
}

// When two groups hold a tab of the same name, the first one's path is given.
std::string LocalisationConfiguration::GetConnectionPathForTab(std::string_view tabName) const {
    for (const auto& sheet : localisationSpreadsheets) {
        if (FindTab(sheet, tabName)) {
            return sheet.connectionPath;
        }
    }
    return {};
}

std::optional<LocalisationSpreadsheetTab>
LocalisationConfiguration::GetTabDetails(std::string_view tabName) const {
    for (const auto& sheet : localisationSpreadsheets) {
        if (auto tab = FindTab(sheet, tabName)) {
            return tab;
        }
    }
    return std::nullopt;
}

} // namespace foundation
