#pragma once

#include "engine/io/DateTime.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/assets/AddressableUtility.h"
#include "foundation/localisation/LanguageAssets.h"
#include "foundation/localisation/LocalisationConfiguration.h"

namespace foundation {

/// Turns keys into texts of the player's language, or of English where that lacks one. The case of a
/// key does not matter.
class ILocalisationProvider {
public:
    virtual ~ILocalisationProvider() = default;

    /// With "[[BR]]" and "[[OTHER_KEY]]" filled in. An unknown key gives a text that says so.
    virtual std::string GetString(std::string_view key) const = 0;
    /// Also replaces "{0}", "{1}" and so on, one after another, after choosing each "{0|one|other}" by the
    /// number in that argument (`PluralRules`). Other braces are left alone.
    virtual std::string GetString(std::string_view key, const std::vector<std::string>& strings) const = 0;
    virtual std::string GetStringFallBack(std::string_view key) const = 0;
    /// In the current language.
    virtual bool DoesKeyExist(std::string_view key) const = 0;
    /// In the current language or in English.
    virtual bool ContainsString(std::string_view key) const = 0;

    /// "1 day 3 hours". Anything under two minutes is given in seconds.
    virtual std::string TimeSpanToLocalisedLongString(TimeSpan duration, bool includeSeconds = false,
                                                      bool includeAllTimeUnits = false) const = 0;
    /// "1 day 3 hrs".
    virtual std::string TimeSpanToLocalisedMediumString(TimeSpan duration, bool includeSeconds = false,
                                                        bool includeAllTimeUnits = false) const = 0;
    /// "1d 3h".
    virtual std::string TimeSpanToLocalisedShortString(TimeSpan duration,
                                                       bool includeSeconds = false) const = 0;
    /// The short words for one and for several days, hours, minutes and seconds, in that order.
    virtual std::vector<std::string> GetShortTimeSpanStrings() const = 0;
    /// Time left, where nothing else decides how it is written: "2d 11h", "5m 30s", "45s" in the short words.
    std::string TimeLeft(TimeSpan left) const {
        return extensions::ToTimeLeftString(left, GetShortTimeSpanStrings());
    }

    virtual SystemLanguage Language() const = 0;
    std::string LanguageCode() const { return LanguageCodeOf(Language()); }
    virtual std::vector<SystemLanguage> AvailableLanguages() const = 0;
    /// Saves the choice and loads that language's texts.
    virtual Task<> UpdateCurrentLanguage(SystemLanguage language, CancellationToken token = {}) = 0;

    /// Loads the "Core" and "GameCore" sheets, which are all that there is before the login.
    virtual void LoadSystemStrings() = 0;
    /// Loads every other sheet; once only, unless forced.
    virtual Task<> LoadLanguageStrings(CancellationToken token = {}, bool force = false) = 0;
    /// Lays the downloaded sheets over the others.
    virtual void LoadDLCLanguageStrings() = 0;
    virtual bool IsCoreLocalisationReady() const = 0;
    virtual bool IsGameLocalisationsReady() const = 0;

    virtual const TextStyleSheet& GetTextStyleSheet() const = 0;
    /// What the language shows in place of the named asset. Null when it has nothing, or that fails to load.
    template <class T>
    Task<std::shared_ptr<const T>> GetObjectForLanguageAsync(SystemLanguage language,
                                                             const std::string& sourceName,
                                                             CancellationToken token = {}) const {
        return LoadReplacement<T>(FindReplacement(language, sourceName), std::move(token));
    }
    Task<std::shared_ptr<const FontAsset>> GetFontForLanguageAsync(SystemLanguage language,
                                                                   const FontAsset& currentFont,
                                                                   CancellationToken token = {}) const {
        return GetObjectForLanguageAsync<FontAsset>(language, currentFont.family, std::move(token));
    }

    // A change of language raises these three, in this order.
    Event<> OnCoreLocalisationReady;
    Event<> OnGameLocalisationsReady;
    Event<SystemLanguage> OnLanguageChanged;

protected:
    virtual std::optional<ItemReplacement> FindReplacement(SystemLanguage language,
                                                           const std::string& sourceName) const = 0;

private:
    template <class T>
    static Task<std::shared_ptr<const T>> LoadReplacement(std::optional<ItemReplacement> item,
                                                          CancellationToken token) {
        if (!item)
            co_return nullptr;
        try {
            if (item->isAddressable)
                co_return co_await AddressableUtility::GetAssetAsync<T>(item->replacement, true, token);
            co_return Assets::Find<T>(item->replacement);
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception& error) {
            Log::Error("Unable to load replacement font {} {}", item->replacement, error.what());
            co_return nullptr;
        }
    }
};

} // namespace foundation
