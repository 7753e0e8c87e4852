/*
 * Reads the game's own news and the shared global news, and picks the texts of an item for a
 * language. Both Read methods take the error codes first and then pass their list to ReadItems,
 * which drops a bad piece and keeps the rest. A NewsItem finishes its reading with two hooks that
 * unpack JSON held inside its strings. CacheLocalisedText later copies the texts of one language
 * into the localised members, which ToString prefers.
 */
#include "platform/records/NewsData.h"

namespace platform {

namespace {

/// A piece that cannot be read is left out. The warning names the id read so far, where `idAsRead`; a piece
/// of the global news is read whole or not at all, so its warning has 0.
template <class Item>
std::vector<Item> ReadItems(const Json& list, bool idAsRead) {
    std::vector<Item> items;
    for (const Json& json : list.Items()) {
        Item item;
        try {
            // Fills the item in place instead of returning a new one, so that an id read before a
            // failure is still there for the warning.
            FillFromJson(json, item);
            // A null element adds no item to the result.
            if (!json.IsNull()) {
                items.push_back(std::move(item));
            }
        } catch (const JsonError& error) {
            Log::Warning("Got Exception while building localised newsItem (id:{}): {}",
                         idAsRead ? item.id : 0, error.what());
        }
    }
    return items;
}

} // namespace

void NewsItem::NewsLanguage::Describe(Fields<NewsLanguage>& fields) {
    fields.Add("Title", &NewsLanguage::title);
    fields.Add("Body", &NewsLanguage::body);
    fields.Add("Button", &NewsLanguage::button);
    fields.Add("Date", &NewsLanguage::dateText);
}

void NewsItem::Reward::Describe(Fields<Reward>& fields) {
    fields.Add("ID", &Reward::id);
    fields.Add("ItemTypeString", &Reward::itemTypeString);
    fields.Add("ItemCount", &Reward::itemCount);
}

void NewsItem::NewsReward::Describe(Fields<NewsReward>& fields) {
    fields.Add("Rewards", &NewsReward::rewards);
}

void NewsItem::Describe(Fields<NewsItem>& fields) {
    fields.Add("id", &NewsItem::id).Required();
    fields.Add("titleText", &NewsItem::titleText);
    fields.Add("bodyText", &NewsItem::bodyText);
    fields.Add("created_on", &NewsItem::created_on).Required();
    fields.Add("activeOn", &NewsItem::activeOn);
    fields.Add("dateText", &NewsItem::dateText);
    fields.Add("discussLink", &NewsItem::discussLink);
    fields.Add("imageUrl", &NewsItem::imageUrl);
    fields.Add("inGameMenu", &NewsItem::inGameMenu);
    fields.Add("isActive", &NewsItem::isActive).Required();
    fields.Add("isInternational", &NewsItem::isInternational).Required();
    fields.Add("isShareable", &NewsItem::isShareable).Required();
    fields.Add("rewardData", &NewsItem::rewardData);
    // Both hooks depend on fields filled above: rewardData for the first, isInternational and
    // bodyText for the second.
    fields.AfterRead(&NewsItem::ReadRewards);
    fields.AfterRead(&NewsItem::ReadLanguages);
}

void NewsItem::CacheLocalisedText(const std::string& languageCode) {
    // Does nothing when the language is already cached. After a fallback the cached code is "en",
    // so asking again for "fr" on an item without French repeats both searches and ends with
    // English once more.
    if ((localisedTitle.empty() || cachedLanguageCode != languageCode) && !CacheLocalisation(languageCode)) {
        CacheLocalisation("en");
    }
}

// Puts the plain texts in first, and the found language then overwrites them. An item that is not
// international has no languages to find, yet returns true, because its plain texts are the right
// ones and no English attempt should follow.
bool NewsItem::CacheLocalisation(const std::string& languageCode) {
    cachedLanguageCode = languageCode;
    localisedTitle = titleText;
    localisedBody = bodyText;
    localisedDateText = dateText;
    const auto found = std::ranges::find(_localisedNews, languageCode, &NewsLanguage::languageCode);
    if (found == _localisedNews.end()) {
        return !isInternational;
    }
    localisedTitle = found->title;
    localisedBody = found->body;
    localisedButton = found->button;
    localisedDateText = found->dateText;
    return true;
}

std::string NewsItem::ToString() const {
    return fmt::format("NewsItem(id:{}, Title:{})", id, localisedTitle.empty() ? titleText : localisedTitle);
}

// Bad reward data costs the item only its reward: the failure is logged, rewardObject stays unset
// and the item is kept. An empty text or "{}" counts as no reward and is not logged.
void NewsItem::ReadRewards() {
    if (rewardData.empty() || rewardData == "{}") {
        return;
    }
    try {
        rewardObject = ReadJson<NewsReward>(ParseObject(rewardData));
    } catch (const JsonError&) {
        Log::Info("NewsItem {} ({}) didn't have valid rewardData", id, titleText);
    }
}

// With a body of {"en": {"Title": "Hi"}} the item gets one language, coded "en" and titled "Hi". A
// language that cannot be read is skipped alone, but a body that is no JSON object throws from
// here, as ParseObject is called outside the try.
void NewsItem::ReadLanguages() {
    if (!isInternational) {
        return;
    }
    const Json languages = ParseObject(bodyText);
    for (const auto& [code, texts] : languages.Entries()) {
        try {
            // The code comes from the key of the entry, since Describe has no field for it.
            NewsLanguage language{.languageCode = code};
            FillFromJson(texts, language);
            _localisedNews.push_back(std::move(language));
        } catch (const JsonError&) {
            Log::Info("Error parsing news item language {}", Json(code).Dump() + ": " + texts.Dump());
        }
    }
}

// Every key is required, so a piece that lacks one is left out by ReadItems.
void GlobalNewsItem::Describe(Fields<GlobalNewsItem>& fields) {
    fields.Add("id", &GlobalNewsItem::id).Required();
    fields.Add("title", &GlobalNewsItem::title).Required();
    fields.Add("body", &GlobalNewsItem::body).Required();
    fields.Add("date_text", &GlobalNewsItem::date_text).Required();
    fields.Add("image_url", &GlobalNewsItem::image_url).Required();
    fields.Add("link", &GlobalNewsItem::link).Required();
}

void NewsData::Read(const Json& document) {
    ReadRequiredErrors(document);

    // A refusal has its codes and no list.
    if (errors.empty() || document.Find("newsItems")) {
        newsItems = ReadItems<NewsItem>(document.At("newsItems"), true);
    }
}

void GlobalNewsData::Read(const Json& document) {
    ReadRequiredErrors(document);
    // Same rule as in NewsData::Read, but the key is spelled "news_items". An answer with a code
    // and no list leaves globalNewsItems empty.
    if (errors.empty() || document.Find("news_items")) {
        globalNewsItems = ReadItems<GlobalNewsItem>(document.At("news_items"), false);
    }
}

} // namespace platform
