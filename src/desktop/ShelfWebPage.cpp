/*
 * Plays the part of a web page using nodes of the game's own scene. `LoadUrl` takes an address,
 * waits for a pretended load, and then `Show` picks the page from the path and its details from
 * the query. Buttons answer with text messages, a tag in square brackets followed by a value,
 * which `PostMessage` passes on with the address's origin. Messages flow once
 * `RelayWindowMessagesAsync` has been called, and every new address stops them again. `_serial`
 * tells the latest load from those it has overtaken.
 */
#include "desktop/ShelfWebPage.h"

#include "engine/render/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/menus/Shelf.h"
#include "game/progression/NewsManager.h"

namespace desktop {
namespace {

const RegisterComponent<ShelfWebPage> REGISTERED;

/// The news items that the page lists, newest first.
constexpr size_t NEWS_SHOWN = 5;

/// The page's name is the last part of the address's path, after any language.
std::string PageOf(std::string_view url) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    if (const size_t scheme = path.find("://"); scheme != std::string_view::npos)
        path = path.substr(scheme + 3);
    // Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole path is
    // taken.
    const std::string_view last = path.substr(path.rfind('/') + 1);
    for (const std::string_view page : {"home", "news", "subscribe", "about"})
        if (last == page)
            return std::string(page);
    return "home";
}

std::map<std::string, std::string> QueryOf(std::string_view url) {
    std::map<std::string, std::string> query;
    const size_t mark = url.find('?');
    if (mark == std::string_view::npos)
        return query;
    std::string_view rest = url.substr(mark + 1);
    rest = rest.substr(0, rest.find('#'));
    // Each turn takes the text up to the next "&". From "game=A&extras" come "game" with "A", then
    // "extras" with an empty value, as it has no "=". When a key is repeated, the last value
    // stays.
    while (!rest.empty()) {
        const std::string_view pair = rest.substr(0, rest.find('&'));
        const size_t equals = pair.find('=');
        query[std::string(pair.substr(0, equals))] =
            equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1));
        rest = pair.size() < rest.size() ? rest.substr(pair.size() + 1) : std::string_view();
    }
    return query;
}

} // namespace

void ShelfWebPage::GameCard::Describe(Fields<GameCard>& fields) {
    fields.Add("title", &GameCard::title);
    fields.Add("link", &GameCard::link);
    fields.Add("visit", &GameCard::visit);
}

void ShelfWebPage::Describe(Fields<ShelfWebPage>& fields) {
    fields.Optional("loadSeconds", &ShelfWebPage::_loadSeconds);
    fields.Add("homePage", &ShelfWebPage::_homePage);
    fields.Add("newsPage", &ShelfWebPage::_newsPage);
    fields.Add("subscribePage", &ShelfWebPage::_subscribePage);
    fields.Add("aboutPage", &ShelfWebPage::_aboutPage);
    fields.Add("homeTab", &ShelfWebPage::_homeTab);
    fields.Add("newsTab", &ShelfWebPage::_newsTab);
    fields.Add("subscribeTab", &ShelfWebPage::_subscribeTab);
    fields.Add("aboutTab", &ShelfWebPage::_aboutTab);
    fields.Add("games", &ShelfWebPage::_games);
    fields.Add("specialCard", &ShelfWebPage::_specialCard);
    fields.Add("claimButton", &ShelfWebPage::_claimButton);
    fields.Add("emailField", &ShelfWebPage::_emailField);
    fields.Add("subscribeButton", &ShelfWebPage::_subscribeButton);
    fields.Add("newsList", &ShelfWebPage::_newsList);
    fields.Add("noNews", &ShelfWebPage::_noNews);
    fields.Add("newsItem", &ShelfWebPage::_newsItem);
}

void ShelfWebPage::Inject(Injector& inject) {
    inject.Optional(_newsManager);
}

void ShelfWebPage::OnCreated() {
    // The page's own links ask the game to open the page, as the makers' page does.
    const auto tab = [this](const Ref<Button>& button, std::string page) {
        button->OnClick.Add(this, [this, page] { PostMessage("[openPageInWebview]" + page); });
    };
    tab(_homeTab, "home");
    tab(_newsTab, "news");
    tab(_subscribeTab, "subscribe");
    tab(_aboutTab, "about");
    // The handler keeps a reference to the card inside `_games`, so that list must not grow,
    // shrink or be reordered after this.
    for (const GameCard& game : _games)
        game.visit->OnClick.Add(this, [this, &game] {
            PostMessage("[gameVisited]" + game.title);
            PostMessage("[openExternalLink]" + game.link);
        });
    _claimButton->OnClick.Add(this, [this] { PostMessage("[special]EAR_claimed"); });
    _subscribeButton->OnClick.Add(this, [this] { PostMessage("[emailEntered]" + _emailField->Text()); });
    _emailField->OnSubmit.Add(this,
                              [this](const std::string& text) { PostMessage("[emailEntered]" + text); });
    // Shows the home page, with an empty query, until an address has been loaded.
    Show("", {});
}

Task<> ShelfWebPage::WaitUntilInitialisedAsync(CancellationToken) {
    co_return;
}

// Relaying is switched off here, so `RelayWindowMessagesAsync` must be called again after each new
// address.
void ShelfWebPage::LoadUrl(const std::string& url) {
    _url = url;
    _loaded = false;
    _relaying = false;
    OnUrlChanged.Raise(url);
    // After two calls in a row the loads carry serials 1 and 2. The first wakes to find `_serial`
    // at 2 and leaves without showing its page or setting `_loaded`.
    Load(url, ++_serial).Forget();
}

Task<> ShelfWebPage::Load(std::string url, int serial) {
    co_await Delay(_loadSeconds, DestroyToken());
    // A later address replaces this one.
    if (serial != _serial)
        co_return;
    Show(PageOf(url), QueryOf(url));
    _loaded = true;
}

// `LoadUrl` clears `_loaded` before it returns, so a wait begun after it lasts until the new page
// is shown. The linked token ends the wait when the caller cancels or this page is destroyed.
Task<> ShelfWebPage::WaitForNextPageLoadToFinishAsync(CancellationToken token) {
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    co_await WaitUntil([this] { return _loaded; }, linked.Token());
}

// Opens the gate that `PostMessage` checks and finishes at once; the messages themselves come
// later, through `OnMessageReceived`.
Task<> ShelfWebPage::RelayWindowMessagesAsync(CancellationToken) {
    _relaying = true;
    co_return;
}

void ShelfWebPage::PostMessage(const std::string& data) {
    // A message posted while relaying is off is dropped, not kept for later.
    if (_relaying)
        OnMessageReceived.Raise(WebMessage{.origin = ShelfView::OriginOf(_url), .data = data});
}

void ShelfWebPage::Show(const std::string& page, const std::map<std::string, std::string>& query) {
    _page = page;
    // A key that is missing reads as an empty string, so the comparisons below need no check of
    // their own.
    const auto value = [&query](const std::string& key) {
        const auto found = query.find(key);
        return found == query.end() ? std::string() : found->second;
    };
    _homePage->SetActive(page == "home" || page.empty());
    _newsPage->SetActive(page == "news");
    _subscribePage->SetActive(page == "subscribe" && value("cansub") == "true");
    _aboutPage->SetActive(page == "about");
    _subscribeTab->GetNode().SetActive(value("cansub") == "true");
    const auto select = [](const Ref<Button>& tab, bool on) {
        // A tab without a `Toggle` is left alone. The toggles are set without notifying, since
        // this reflects the page shown and is not a press by the player.
        if (const Ref<Toggle> toggle = tab->GetNode().Get<Toggle>())
            toggle->SetOnWithoutNotify(on);
    };
    select(_homeTab, _homePage->IsActive());
    select(_newsTab, page == "news");
    select(_subscribeTab, page == "subscribe");
    select(_aboutTab, page == "about");
    _specialCard->SetActive(value("extras") == "EAR");
    // The page lists the games of the makers other than the one it is shown in.
    for (const GameCard& game : _games)
        game.visit->GetNode().Parent()->SetActive(game.title != value("game"));
    if (page == "news")
        FillNews();
}

// Builds the list from nothing at each visit to the news page, so items that arrive while it is
// open wait until the next `Show`.
void ShelfWebPage::FillNews() {
    _newsList->DestroyChildren();
    size_t shown = 0;
    const auto add = [&](const std::string& title, const std::string& body) {
        // The count goes on past the limit: seven items leave it at 7 with five on the page. That
        // does no harm, as it is later compared with 0 alone.
        if (shown++ >= NEWS_SHOWN)
            return;
        const Ref<Node> item = _newsItem.Instantiate(_newsList);
        // Escaped so that characters in the news that look like markup appear as written.
        item->Find("Title")->Get<Label>()->SetText(RichText::Escape(title));
        item->Find("Body")->Get<Label>()->SetText(RichText::Escape(body));
    };
    // The manager is injected as optional. Without one the list stays empty and the note about no
    // news is shown.
    if (_newsManager) {
        for (const NewsItem& item : _newsManager->NewsItems())
            add(item.isInternational ? item.localisedTitle : item.titleText,
                item.isInternational ? item.localisedBody : item.bodyText);
        // Global news fills in when there are no items of the first kind; the two are not mixed.
        if (_newsManager->NewsItems().empty())
            for (const GlobalNewsItem& item : _newsManager->GlobalNewsItems())
                add(item.title, item.body);
    }
    _noNews->SetActive(shown == 0);
}

} // namespace desktop
