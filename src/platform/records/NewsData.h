#pragma once

#include "platform/records/ReturnedData.h"

namespace platform {

/// One piece of the game's own news.
struct NewsItem {
    /// The texts of an international item in one language.
    struct NewsLanguage {
        static void Describe(Fields<NewsLanguage>& fields);

        std::string languageCode;
        std::string title;
        std::string body;
        std::string button;
        std::string dateText;
    };

    struct Reward {
        static void Describe(Fields<Reward>& fields);

        std::string id;
        std::string itemTypeString;
        int itemCount = 0;
    };

    struct NewsReward {
        static void Describe(Fields<NewsReward>& fields);

        std::vector<Reward> rewards;
    };

    static void Describe(Fields<NewsItem>& fields);

    /// Sets the localised texts for a language, or for English when the item lacks that one.
    void CacheLocalisedText(const std::string& languageCode);
    /// False when an international item lacks the language; the texts are then its plain ones.
    bool CacheLocalisation(const std::string& languageCode);
    std::string ToString() const;

    int id = 0;
    std::string titleText;
    /// Of an international item, a JSON object of its texts by language.
    std::string bodyText;
    int created_on = 0;
    int activeOn = -1;
    std::string dateText;
    std::string discussLink;
    std::string imageUrl;
    std::string inGameMenu;
    bool isActive = false;
    bool isInternational = false;
    bool isShareable = false;
    std::string rewardData;
    /// What `rewardData` holds, if it can be read.
    std::optional<NewsReward> rewardObject;

    std::string localisedTitle;
    std::string localisedBody;
    std::string localisedButton;
    std::string localisedDateText;
    std::string cachedLanguageCode;

private:
    void ReadRewards();
    void ReadLanguages();

    std::vector<NewsLanguage> _localisedNews;
};

/// One piece of the news that all of the platform's games share.
struct GlobalNewsItem {
    static void Describe(Fields<GlobalNewsItem>& fields);

    int id = 0;
    std::string title;
    std::string body;
    std::string date_text;
    std::string image_url;
    std::string link;
};

/// An item that cannot be read is left out.
struct NewsData final : ReturnedData {
    std::vector<NewsItem> newsItems;

protected:
    void Read(const Json& document) override;
    Errors UnreadableCode() const override { return Errors::ERROR_MAILITEM_NOT_FOUND; }
};

/// An item that cannot be read is left out.
struct GlobalNewsData final : ReturnedData {
    std::vector<GlobalNewsItem> globalNewsItems;

protected:
    void Read(const Json& document) override;
    Errors UnreadableCode() const override { return Errors::ERROR_MAILITEM_NOT_FOUND; }
};

} // namespace platform
