#pragma once

#include "desktop/Prelude.h"
#include "engine/scene/Factory.h"
#include "game/menus/WebView.h"

namespace engine {
class Button;
class Label;
class TextInput;
} // namespace engine

namespace game {
class NewsManager;
}

namespace desktop {

/// The shelf's page, drawn by the game itself in place of a browser. It reads the page and its options from
/// the address it is given, shows the news that the game has from its server, and posts the same messages
/// to its window that the makers' page does.
class ShelfWebPage final : public Component, public IWebView {
public:
    static void Describe(Fields<ShelfWebPage>& fields);

    struct GameCard {
        static void Describe(Fields<GameCard>& fields);
        std::string title;
        std::string link;
        Ref<Button> visit;
    };

    Task<> WaitUntilInitialisedAsync(CancellationToken token) override;
    void LoadUrl(const std::string& url) override;
    Task<> WaitForNextPageLoadToFinishAsync(CancellationToken token) override;
    Task<> RelayWindowMessagesAsync(CancellationToken token) override;

    /// What the page posts to its window; it reaches the game only once the relay is in place.
    void PostMessage(const std::string& data);
    /// The page on show: "home", "news", "subscribe" or "about".
    const std::string& Page() const { return _page; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<> Load(std::string url, int serial);
    void Show(const std::string& page, const std::map<std::string, std::string>& query);
    void FillNews();

    /// Seconds that a page takes to load.
    float _loadSeconds = 0.3f;
    Ref<Node> _homePage;
    Ref<Node> _newsPage;
    Ref<Node> _subscribePage;
    Ref<Node> _aboutPage;
    Ref<Button> _homeTab;
    Ref<Button> _newsTab;
    Ref<Button> _subscribeTab;
    Ref<Button> _aboutTab;
    std::vector<GameCard> _games;
    Ref<Node> _specialCard;
    Ref<Button> _claimButton;
    Ref<TextInput> _emailField;
    Ref<Button> _subscribeButton;
    Ref<Node> _newsList;
    Ref<Node> _noNews;
    Template<Node> _newsItem;

    Ref<NewsManager> _newsManager;
    std::string _url;
    std::string _page;
    int _serial = 0;
    bool _loaded = false;
    bool _relaying = false;
};

} // namespace desktop
