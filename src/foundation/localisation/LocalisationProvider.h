#pragma once

#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/StringTable.h"

namespace foundation {

class IDownloadedContent;
class FoundationUserData;

/// Keeps one table of texts for the current language and one for English. Of two sheets that have the
/// same key, the one loaded later wins.
class LocalisationProvider : public Object, public ILocalisationProvider {
public:
    /// Turns each backslash and "n" into a line break.
    static std::string FixLineReturns(std::string_view text);

    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, const std::vector<std::string>& strings) const final;
    std::string GetStringFallBack(std::string_view key) const final;
    bool DoesKeyExist(std::string_view key) const final;
    bool DoesKeyExistInFallback(std::string_view key) const;
    bool DoesKeyExistWithFallback(std::string_view key) const;
    bool ContainsString(std::string_view key) const final;

    std::string TimeSpanToLocalisedLongString(TimeSpan duration, bool includeSeconds,
                                              bool includeAllTimeUnits) const final;
    std::string TimeSpanToLocalisedMediumString(TimeSpan duration, bool includeSeconds,
                                                bool includeAllTimeUnits) const final;
    std::string TimeSpanToLocalisedShortString(TimeSpan duration, bool includeSeconds) const final;
    std::vector<std::string> GetShortTimeSpanStrings() const final;

    SystemLanguage Language() const final { return _language; }
    std::vector<SystemLanguage> AvailableLanguages() const final {
        return _configuration->supportedLanguages;
    }
    Task<> UpdateCurrentLanguage(SystemLanguage language, CancellationToken token) final;

    void LoadSystemStrings() final;
    Task<> LoadLanguageStrings(CancellationToken token, bool force) final;
    void LoadDLCLanguageStrings() final;
    bool IsCoreLocalisationReady() const final { return _systemStringsLoaded; }
    bool IsGameLocalisationsReady() const final { return _customStringsLoaded; }

    const TextStyleSheet& GetTextStyleSheet() const final { return _styleSheet; }
    float GetLineSpacing() const;
    int GetMinFontSize() const;
    bool GetShouldDisableBestFit() const;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    std::optional<ItemReplacement> FindReplacement(SystemLanguage language,
                                                   const std::string& sourceName) const final;

private:
    /// The keys of the words for one and for several of each unit.
    struct UnitKeys {
        const char *day, *days, *hour, *hours, *minute, *minutes, *second, *seconds;
    };

    void EnsureValidLanguage();
    void UpdateStyleSheet();
    const LanguageLookupSet* FindLookupSet(SystemLanguage language) const;
    Task<> LoadSheets(SystemLanguage language, StringTable* table, CancellationToken token);
    std::string Resolve(std::string_view key, const std::string& written) const;
    std::string WordDuration(TimeSpan duration, bool includeSeconds, bool includeAllTimeUnits,
                             const UnitKeys& keys) const;

    std::shared_ptr<const LocalisationConfiguration> _configuration;
    Ref<FoundationUserData> _userData;
    Ref<IDownloadedContent> _dlcDataManager;
    SystemLanguage _language = DeviceLanguage();
    StringTable _localisedStrings;
    StringTable _localisedStringsFallback;
    TextStyleSheet _styleSheet;
    bool _systemStringsLoaded = false;
    bool _customStringsLoaded = false;
    /// The keys whose references are being filled in, outermost first, so that a cycle is noticed.
    mutable std::vector<std::string> _resolving;
};

/// Shows a key that has no text as it is, without a warning: for work on screens whose texts are not written
/// yet.
class PassthroughLocalisationProvider final : public LocalisationProvider {
public:
    using LocalisationProvider::GetString;
    std::string GetString(std::string_view key) const override;
};

} // namespace foundation
