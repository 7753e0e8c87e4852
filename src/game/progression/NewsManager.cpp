/*
 * Asks the server for news, keeps the answer sorted with the newest first, and decides whether the
 * player has something unread. One server flag chooses between global news and the game's own
 * items, and the request, the first id and the read marks all follow it. Each answer ends in
 * `FinishCheck`, which sets the unread flag that `CheckShowNewsPage` relies on. The read marks
 * live in the save, while the lists and the current index last until `Cleanup`.
 */
#include "game/progression/NewsManager.h"

#include "foundation/TimeManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/save/PeloraGameData.h"
#include "game/menus/Shelf.h"
#include "game/progression/PlayerLevelManager.h"
#include "platform/ServerConstants.h"
#include "platform/commands/ServerCommandFactory.h"

namespace game {

void NewsManager::Inject(Injector& inject) {
    inject(_commandFactory, _gameData, _timeManager, _localisation, _playerLevelManager, _serverConstants);
    inject.Optional(_shelfController);
}

void NewsManager::ManualStart() {
    if (_serverConstants->USE_GLOBAL_NEWS) {
        _commandFactory
            ->CheckGlobalNews(
                WhileAlive(this, [this](const CommandPtr& command) { OnGlobalNewsReceived(command); }),
                [](const CommandPtr&) { Log::Info("CheckGlobalNews FAILURE"); })
            ->Execute();
    } else {
        _commandFactory
            ->CheckNews(WhileAlive(this, [this](const CommandPtr& command) { OnNewsReceived(command); }),
                        [](const CommandPtr&) { Log::Info("CheckNews FAILURE"); })
            ->Execute();
    }
}

void NewsManager::Cleanup() {
    _newsItems.clear();
    _globalNewsItems.clear();
    // The callback is dropped too, so it has to be set again before another start.
    OnCheckNewsFinished = nullptr;
    _currentNewsIndex = 0;
    _hasNewNews = false;
}

void NewsManager::OnNewsReceived(const CommandPtr& command) {
    const auto answer = command->DataAs<NewsData>();
    if (!answer || answer->newsItems.empty())
        return;
    const int64_t now = _timeManager->GetCurrentTimestamp();
    for (NewsItem item : answer->newsItems) {
        if (!item.isActive)
            continue;
        // A negative start time means the item has none of its own, so it counts from its
        // creation. This must come before the test below, which a negative value would always
        // pass.
        if (item.activeOn < 0)
            item.activeOn = item.created_on;
        if (now < item.activeOn)
            continue;
        // Such an item carries its texts as JSON in the body and is unpacked here.
        // `HandleNewsLocalisation` then leaves it alone, as it handles international items only.
        if (!item.isInternational)
            ReadPlainTexts(item);
        HandleNewsLocalisation(item);
        _newsItems.push_back(std::move(item));
    }
    // `FirstID` takes the front item as the newest, so the order must be in place before
    // `FinishCheck`. Items with equal start times keep the order in which they were added.
    std::ranges::stable_sort(_newsItems, std::greater{}, &NewsItem::activeOn);
    FinishCheck();
}

void NewsManager::OnGlobalNewsReceived(const CommandPtr& command) {
    const auto answer = command->DataAs<GlobalNewsData>();
    if (!answer)
        return;
    _globalNewsItems.insert(_globalNewsItems.end(), answer->globalNewsItems.begin(),
                            answer->globalNewsItems.end());
    std::ranges::stable_sort(_globalNewsItems, std::greater{}, &GlobalNewsItem::id);
    FinishCheck();
}

void NewsManager::FinishCheck() {
    _hasNewNews = CheckForNewNews();
    if (_hasNewNews && OnCheckNewsFinished)
        OnCheckNewsFinished();
}

void NewsManager::ReadPlainTexts(NewsItem& item) {
    Json body;
    try {
        // A parse error leaves `body` as it was constructed, and the object test below then
        // handles bad JSON and JSON of the wrong shape alike. The item is kept with its raw text.
        body = Json::Parse(item.bodyText);
    } catch (const JsonError&) {
    }
    if (!body.IsObject()) {
        Log::Info("Error parsing news item, this isn't valid json: {}", item.bodyText);
        return;
    }
    const Json* english = body.Find("en");
    if (!english)
        return;
    if (!english->IsObject()) {
        Log::Info("Error parsing news item language {}", english->Dump());
        return;
    }
    // A key that is missing or does not hold a string gives an empty text.
    const auto text = [&](std::string_view key) {
        const Json* value = english->Find(key);
        return value && value->IsString() ? value->AsString() : std::string();
    };
    item.titleText = text("Title");
    item.bodyText = text("Body");
}

void NewsManager::HandleNewsLocalisation(NewsItem& newsItem) const {
    if (!newsItem.isInternational)
        return;
    newsItem.CacheLocalisedText(_localisation->LanguageCode());
    // The English texts show the date that the item itself gives.
    if (newsItem.cachedLanguageCode == "en")
        newsItem.localisedDateText = newsItem.dateText;
}

std::string NewsManager::FirstID() const {
    if (_serverConstants->USE_GLOBAL_NEWS)
        return _globalNewsItems.empty() ? std::string() : std::to_string(_globalNewsItems.front().id);
    return _newsItems.empty() ? std::string() : std::to_string(_newsItems.front().id);
}

// News counts as new only after the `feedFish1` tutorial step, and anything counts as new while no
// read mark exists. Otherwise the first id is compared with the last two read. With marks 7 and 5,
// a first id of 9 is new. If 7 has gone from the list and 5 is first again with another item
// behind it, nothing is new.
bool NewsManager::CheckForNewNews() const {
    const std::string first = FirstID();
    if (first.empty() || !_gameData->tutorialData.completeList.contains("feedFish1"))
        return false;
    const NewsDataBucket& read = _gameData->newsData;
    const std::string last = read.lastNewsItemRead.value_or("");
    if (last.empty())
        return true;
    const bool changed = first != last;
    const std::string secondLast = read.secondLastNewsItemRead.value_or("");
    // Comparing with the second mark keeps an already read item from being reported when the one
    // above it disappears.
    if (!secondLast.empty() && changed && HasNextNewsItem())
        return first != secondLast;
    return changed;
}

void NewsManager::SetLastNewsItemRead() {
    NewsDataBucket& read = _gameData->newsData;
    if (_serverConstants->USE_GLOBAL_NEWS) {
        if (_globalNewsItems.empty())
            return;
        // Global news is marked from the front of the list, whereas the game's own news below is
        // marked from the item at the current index.
        read.lastNewsItemRead = std::to_string(_globalNewsItems[0].id);
        if (_globalNewsItems.size() > 1)
            read.secondLastNewsItemRead = std::to_string(_globalNewsItems[1].id);
        return;
    }
    if (_newsItems.empty())
        return;
    read.lastNewsItemRead = std::to_string(_newsItems.at(static_cast<size_t>(_currentNewsIndex)).id);
    // Without a following item, the older second mark stays in the save.
    if (HasNextNewsItem())
        read.secondLastNewsItemRead =
            std::to_string(_newsItems.at(static_cast<size_t>(_currentNewsIndex) + 1).id);
}

void NewsManager::CheckShowNewsPage() {
    if (_hasNewNews && _playerLevelManager->PlayerLevel() >= PLAYER_LEVEL_SHELF_UNLOCK && _shelfController)
        _shelfController->OpenNewsPage({}).Forget();
}

bool NewsManager::TryGetNextActiveNewsItem(const NewsItem*& newsItem) {
    while (HasNextNewsItem()) {
        // The index moves even when no active item follows, and then rests on the last item.
        ++_currentNewsIndex;
        if (_newsItems[static_cast<size_t>(_currentNewsIndex)].isActive) {
            // The pointer leads into `_newsItems`, so it must not be kept past `Cleanup` or
            // another answer from the server, either of which may invalidate it.
            newsItem = &_newsItems[static_cast<size_t>(_currentNewsIndex)];
            return true;
        }
    }
    newsItem = nullptr;
    return false;
}

bool NewsManager::TryGetPreviousActiveNewsItem(const NewsItem*& newsItem) {
    while (_currentNewsIndex > 0) {
        --_currentNewsIndex;
        if (_newsItems[static_cast<size_t>(_currentNewsIndex)].isActive) {
            newsItem = &_newsItems[static_cast<size_t>(_currentNewsIndex)];
            return true;
        }
    }
    // Unlike the search forwards, a failed search backwards does not simply hand out null. The
    // index is 0 by now, and the caller gets what `GetFirstNewsItem` returns together with false.
    newsItem = GetFirstNewsItem();
    return false;
}

} // namespace game
