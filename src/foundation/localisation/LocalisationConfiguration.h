#pragma once

#include "foundation/Prelude.h"
#include "foundation/localisation/SystemLanguage.h"

namespace foundation {

/// A font or picture that a language shows in place of the usual one.
struct ItemReplacement {
    static void Describe(Fields<ItemReplacement>& fields);

    std::string sourceName;
    std::string replacement;
    /// Whether the replacement is loaded by key, or is a built-in resource and read at once.
    bool isAddressable = true;
};

/// What looks different in one language.
struct LanguageLookupSet {
    static void Describe(Fields<LanguageLookupSet>& fields);

    std::optional<ItemReplacement> GetItemReplacement(std::string_view sourceItem) const;

    SystemLanguage language = SystemLanguage::English;
    std::string textStyleSheetPath;
    std::vector<ItemReplacement> itemReplacements;
};

/// One sheet of texts per language, in the file TabName_Language.json. The game reads only the name.
struct LocalisationSpreadsheetTab {
    static void Describe(Fields<LocalisationSpreadsheetTab>& fields);

    std::string tabName;
    std::string assetPath;
    bool isAddressable = true;
};

/// A group of tabs that are translated together.
struct LocalisationSpreadsheetDefinition {
    static void Describe(Fields<LocalisationSpreadsheetDefinition>& fields);

    std::string sheetName;
    std::string connectionPath;
    std::vector<LocalisationSpreadsheetTab> sheetTabs;
};

/// The languages on offer and the sheets that hold their texts.
struct LocalisationConfiguration {
    static void Describe(Fields<LocalisationConfiguration>& fields);

    static constexpr SystemLanguage DEFAULT_LANGUAGE = SystemLanguage::English;

    /// Makes a tab of every English sheet under content/text that has none, after the listed ones.
    void AddUnlistedTabs();
    /// The names of all tabs, in the order in which they are loaded.
    std::vector<std::string> GetLocalisationSheetList() const;
    /// Empty when no sheet has the tab.
    std::string GetConnectionPathForTab(std::string_view tabName) const;
    std::optional<LocalisationSpreadsheetTab> GetTabDetails(std::string_view tabName) const;

    std::vector<SystemLanguage> supportedLanguages{DEFAULT_LANGUAGE};
    /// When off, the game is always in English.
    bool enableLocalisation = false;
    /// When on, a key without a text is shown as it is, and nothing is logged.
    bool gracefulLocalisation = false;
    std::vector<LanguageLookupSet> languageLookupSets;
    std::vector<LocalisationSpreadsheetDefinition> localisationSpreadsheets;
};

} // namespace foundation
