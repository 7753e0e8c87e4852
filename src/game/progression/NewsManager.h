#pragma once

#include "game/Prelude.h"
#include "platform/commands/ServerCommand.h"
#include "platform/records/NewsData.h"

namespace foundation {
class ILocalisationProvider;
class TimeManager;
} // namespace foundation
namespace platform {
class ServerCommandFactory;
struct ServerConstants;
} // namespace platform

namespace game {

class PeloraGameData;
class PlayerLevelManager;
class ShelfController;

/// The news, fetched once a game from the server: either the game's own list, newest first, or the list
/// that the platform's games share. It knows whether the player has news not yet read, and remembers in
/// the save which items were read when the news page was opened.
class NewsManager final : public Object {
public:
    static constexpr int PLAYER_LEVEL_SHELF_UNLOCK = 4;

    /// Asks the server; the lists fill when it answers.
    void ManualStart();
    void Cleanup();

    /// The news page was opened on the current item.
    void SetLastNewsItemRead();
    bool CheckForNewNews() const;
    void CheckShowNewsPage();
    bool HasNewNews() const { return _hasNewNews; }

    bool HasAnyNews() const { return !_newsItems.empty(); }
    bool IsFirstNewsItem() const { return _currentNewsIndex == 0; }
    bool HasNextNewsItem() const { return _currentNewsIndex < static_cast<int>(_newsItems.size()) - 1; }
    /// Null for an empty list.
    const NewsItem* GetFirstNewsItem() const { return _newsItems.empty() ? nullptr : &_newsItems.front(); }
    /// Moves on to the next active item. At the end, gives null and false, and stays on the last.
    bool TryGetNextActiveNewsItem(const NewsItem*& newsItem);
    /// Moves back to the previous active item. At the start, gives the first item, and false.
    bool TryGetPreviousActiveNewsItem(const NewsItem*& newsItem);
    static bool IsRewardDataForNewsItemValid(const NewsItem& newsItem) {
        return newsItem.rewardObject.has_value();
    }
    void HandleNewsLocalisation(NewsItem& newsItem) const;

    /// Called after a fetch that found news not yet read.
    std::function<void()> OnCheckNewsFinished;

    const std::vector<NewsItem>& NewsItems() const { return _newsItems; }
    const std::vector<GlobalNewsItem>& GlobalNewsItems() const { return _globalNewsItems; }

private:
    void Inject(Injector& inject) override;
    void OnNewsReceived(const CommandPtr& command);
    void OnGlobalNewsReceived(const CommandPtr& command);
    /// Takes the English title and body of an item that is not international out of its body.
    static void ReadPlainTexts(NewsItem& item);
    void FinishCheck();
    /// The id of the first item of the list in use, as text; empty without one.
    std::string FirstID() const;

    Ref<ServerCommandFactory> _commandFactory;
    Ref<PeloraGameData> _gameData;
    Ref<TimeManager> _timeManager;
    Ref<ILocalisationProvider> _localisation;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<ShelfController> _shelfController;
    std::shared_ptr<ServerConstants> _serverConstants;

    std::vector<NewsItem> _newsItems;
    std::vector<GlobalNewsItem> _globalNewsItems;
    int _currentNewsIndex = 0;
    bool _hasNewNews = false;
};

} // namespace game
