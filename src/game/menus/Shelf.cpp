/*
 * Shows the makers' games page in a web view inside a child scene, and acts on the messages the
 * page posts back. Each showing goes through OnShowSelf, which builds the address in ConfigureURL
 * and then starts LoadUrl without waiting for it. A load runs against a timer; when the timer
 * fires first, HandleTimeout replaces the web view and shows the page again. The flags
 * _spamprotector and _listenerAdded describe the current web view, so CreateWebView resets both.
 * The controller picks the first page, and the HUD button stays hidden until the player's level is
 * high enough.
 */
#include "game/menus/Shelf.h"

#include "engine/io/Links.h"
#include "engine/io/Text.h"
#include "engine/ui/Button.h"
#include "foundation/RegexUtility.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/hubs/SlideUIAnimation.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/NewsManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/MasterCancellation.h"
#include "platform/commands/ServerCommand.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/records/SocialData.h"

namespace game {
namespace {

const RegisterComponent<ShelfView, ShelfButton> REGISTERED;

/// The newsletter that the page signs players up to, and in which language.
constexpr int NEWSLETTER_LIST_ID = 12;
constexpr char NEWSLETTER_LANGUAGE[] = "en";
/// The level from which the shelf's button shows.
constexpr int SHELF_LEVEL = 4;
// English is not listed, so its pages are addressed without a language part, as are those of any
// other language missing here.
constexpr std::array<std::string_view, 7> SHELF_SUPPORTED_LANGUAGES{"fr",    "it", "de", "es",
                                                                    "zh-cn", "ja", "ko"};

// Takes a page's name or its number as text, so "news" and "3" both give ShelfPages::news. The
// match is exact, and anything else gives an empty optional.
std::optional<ShelfPages> PageFromString(std::string_view name) {
    static const std::vector<std::pair<std::string_view, ShelfPages>> PAGES{
        {"home", ShelfPages::home},
        {"subscribe", ShelfPages::subscribe},
        {"news", ShelfPages::news},
        {"about", ShelfPages::about}};
    for (const auto& [text, page] : PAGES)
        if (name == text || name == std::to_string(static_cast<int>(page)))
            return page;
    return {};
}

// No page gives an empty path, which leaves the address at the site's base. The last return covers
// a value outside the enum.
std::string_view PagePath(std::optional<ShelfPages> page) {
    if (!page)
        return {};
    switch (*page) {
    case ShelfPages::home: return "/home";
    case ShelfPages::subscribe: return "/subscribe";
    case ShelfPages::news: return "/news";
    case ShelfPages::about: return "/about";
    }
    return {};
}

// An empty animation ends at once, which lets a shelf without slide animations open and close
// through the same calls.
Task<> Play(Ref<UIAnimationBase> animation, CancellationToken token) {
    if (animation)
        co_await animation->PlayAsync(std::move(token));
}

/// The answer to a sign-up: a dialog of text keys, whose own answer nobody needs.
Task<> ShowDialog(Ref<DialogPopupController> dialogs, Ref<IMasterCancellation> master, std::string title,
                  std::string message) {
    if (!dialogs || !master)
        co_return;
    co_await dialogs->ShowConfirmationDialogAsync(std::move(title), std::move(message), "ShopSprite",
                                                  master->Token(),
                                                  DialogExtraSettings{.IsLocalisedContent = true});
}

} // namespace

// Titles are what the page sends and receives, and they can differ from the enum's names: Ashgrove
// is "Thornbay". ClaimRewardForGame searches by title and ConfigureURL by game, so each must stay
// unique.
const std::vector<std::pair<CorvaneGame, std::string>>& ShelfView::GameToName() {
    static const std::vector<std::pair<CorvaneGame, std::string>> NAMES{
        {CorvaneGame::Quenby, "Quenby"},     {CorvaneGame::Dunmore, "Quenby: Dunmore"},
        {CorvaneGame::Ashgrove, "Thornbay"}, {CorvaneGame::Wrenlow, "Wrenlow"},
        {CorvaneGame::Kettleby, "Kettleby"}, {CorvaneGame::Pawtrell, "Moxeling: Pawtrell"},
        {CorvaneGame::Fernholt, "Fernholt"}, {CorvaneGame::Pelora, "Pelora"},
        {CorvaneGame::Amberlin, "Amberlin"}, {CorvaneGame::Reedmere, "Reedmere"},
    };
    return NAMES;
}

std::string ShelfView::OriginOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
        return {};
    std::string_view authority = url.substr(scheme + 3);
    // The path goes before the '@' is looked for, so an '@' further along the address cannot be
    // taken for the end of a user name.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // What comes before an '@' names a user, not the site.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    if (authority.empty())
        return {};
    return Text::ToLower(std::string(url.substr(0, scheme)) + "://" + std::string(authority));
}

// The optional entries are those the code can do without: _baseUrl has a default in the header,
// and Play accepts an empty animation.
void ShelfView::Describe(Fields<ShelfView>& fields) {
    fields.Optional("baseUrl", &ShelfView::_baseUrl);
    fields.Add("webViewContainer", &ShelfView::_webViewContainer);
    fields.Add("webViewTemplate", &ShelfView::_webViewTemplate);
    fields.Add("homeButton", &ShelfView::_homeButton);
    fields.Add("closeButton", &ShelfView::_closeButton);
    fields.Add("spinner", &ShelfView::_spinner);
    fields.Add("timeoutPanel", &ShelfView::_timeoutPanel);
    fields.Optional("slideIn", &ShelfView::_slideIn);
    fields.Optional("slideOut", &ShelfView::_slideOut);
}

void ShelfView::Inject(Injector& inject) {
    inject(_commandFactory, _audioController, _dialogPopupController, _localisationProvider,
           _masterCancellation, _coroutineManager, _inventoryManager, _newsManager, _collectionManager);
}

void ShelfView::OnCreated() {
    _timeoutPanel->SetActive(false);
    // A new web view comes first because it clears _spamprotector; with the flag still set by an
    // unfinished load, LoadUrl would return without loading the home page.
    _homeButton->OnClick.Add(this, [this] {
        CreateWebView();
        OnShowSelf(ShelfPages::home, "", true);
    });
    _closeButton->OnClick.Add(this, [this] { CloseAsync().Forget(); });
}

Task<bool> ShelfView::Startup(CancellationToken token) {
    Log::Info("Shelf Startup");
    co_await Play(_slideIn, token);
    co_return true;
}

void ShelfView::WriteLog(const std::string& text) const {
    Log::Info("[webview] {}", text);
}

// An empty userId leaves the remembered one in place, which is why the calls from within the shelf
// can pass "" and still send the player's id in the address.
void ShelfView::OnShowSelf(std::optional<ShelfPages> page, const std::string& userId, bool showSpinner) {
    if (!userId.empty())
        _cachedUserID = userId;
    if (!_webView)
        CreateWebView();
    _timeoutPanel->SetActive(false);
    for (const auto& [game, name] : GameToName())
        _rewardsClaimed[game] = 1;
    ShowSpinner(showSpinner ? "true" : "false");
    // The load before goes on, and loads whatever address is built last.
    _cancellationTokenSource = CancellationSource::Linked({DestroyToken()});
    // The address must be built before the load starts, since LoadUrl reads it from _url and gets
    // the page only to hand it on to the timeout.
    ConfigureURL(page);
    LoadUrl(_cancellationTokenSource.Token(), page).Forget();
}

// Swaps the web view for a fresh copy of the template. Any node from before is destroyed first, so
// at most one stays under the container.
void ShelfView::CreateWebView() {
    if (_webViewNode)
        _webViewNode->Destroy();
    _webViewNode = _webViewTemplate.Instantiate(_webViewContainer);
    _webViewNode->SetActive(true);
    _webView = _webViewNode->Get<IWebView>();
    if (!_webView)
        throw ContentError("The shelf's page template '" + _webViewTemplate.name + "' has no web view");
    // Both flags speak of the view just replaced: the new one has no listeners yet and no load
    // under way. Left set, they would keep the messages unheard and turn the next load away.
    _listenerAdded = false;
    _spamprotector = false;
}

// Only the exact text "true" shows the spinner; any other text hides it. The web view's node is
// switched the opposite way, so the page and the spinner are not shown together.
void ShelfView::ShowSpinner(const std::string& show) {
    const bool spinning = show == "true";
    if (_webViewNode)
        _webViewNode->SetActive(!spinning);
    _spinner->SetActive(spinning);
}

// Puts together base address, language, page path and query, in that order. For French, the news
// page and no user id, the part after the base begins "/fr/news?game=Reedmere&platform=ios".
void ShelfView::ConfigureURL(std::optional<ShelfPages> page) {
    // The running game counts as claimed, so its title is left out of the unclaimed list.
    _rewardsClaimed[_game] = 1;
    std::string title;
    for (const auto& [game, name] : GameToName())
        if (game == _game)
            title = name;
    // A desktop is served the pages of the other phone.
    const std::string platform = "ios";

    std::string unclaimed;
    const auto& games = GameToName();
    for (size_t i = 0; i < games.size(); ++i) {
        const auto claimed = _rewardsClaimed.find(games[i].first);
        if (claimed != _rewardsClaimed.end() && claimed->second == 1)
            continue;
        unclaimed += games[i].second;
        if (i < games.size() - 1)
            unclaimed += ",";
    }
    const std::vector<std::pair<std::string, std::string>> query{
        {"game", title},          {"userid", _cachedUserID}, {"platform", platform},
        {"unclaimed", unclaimed}, {"cansub", "true"},        {"extras", GetExtras()},
    };

    _url = _baseUrl;
    std::string language = _localisationProvider->LanguageCode();
    if (language == "zh-Hans")
        language = "zh";
    if (std::ranges::find(SHELF_SUPPORTED_LANGUAGES, language) != SHELF_SUPPORTED_LANGUAGES.end())
        _url += "/" + language;
    _url += PagePath(page);
    // The news counts as read once its address is built, without waiting for the page to arrive.
    if (page == ShelfPages::news)
        _newsManager->SetLastNewsItemRead();
    _url += "?";
    // Empty values are dropped together with their keys, so a player without an id sends no
    // "userid" at all.
    for (const auto& [key, value] : query)
        if (!value.empty())
            _url += key + "=" + value + "&";
    // Each pair ends in '&', so the last one leaves a separator over that has to go.
    if (_url.ends_with('?') || _url.ends_with('&'))
        _url.pop_back();
}

std::string ShelfView::GetExtras() const {
    return _collectionManager->IsDecorDiscovered(std::string(EAR_Reward)) ? "none" : "EAR";
}

bool ShelfView::IsCancelled(const CancellationToken& token) const {
    if (!token.IsCancelled())
        return false;
    Log::Info("cancellation requested, aborting");
    return true;
}

// Waits for the view to be ready, loads _url, waits for the page to finish, and then has the
// window's messages relayed. Only a load that gets through every step hides the spinner and stops
// the timer.
Task<> ShelfView::LoadUrl(CancellationToken token, std::optional<ShelfPages> page) {
    // One load at a time: exchange sets the flag and tells whether it was set before. A cancelled
    // load leaves it set, and CreateWebView is what clears it then.
    if (std::exchange(_spamprotector, true))
        co_return;
    StopTimeoutTimer();
    const Ref<ShelfView> self = this;
    // The timer starts before the first wait, so it covers the view's own start as well as the
    // page's load.
    _timeoutTimer = _coroutineManager->RunActionAfterDelay(
        [self, page] {
            if (self)
                self->HandleTimeout(page);
        },
        static_cast<float>(_retryTime), true);

    // _webView may be replaced during any of the waits below; this copy keeps the load on the view
    // it began with.
    const Ref<IWebView> webView = _webView;
    try {
        co_await webView->WaitUntilInitialisedAsync(token);
        // A wait may also end normally after the token was cancelled, so the token is looked at
        // after each one, besides the catch below.
        if (IsCancelled(token))
            co_return;
        webView->LoadUrl(_url);
        WriteLog("loading URL: [" + _url + "]");
        co_await webView->WaitForNextPageLoadToFinishAsync(token);
        if (IsCancelled(token))
            co_return;
        WriteLog("WaitForNextPageLoadToFinish");
        // Listeners are added once per web view. Without the flag, a second page loaded in the
        // same view would add them again, and one message could be acted on twice.
        if (!std::exchange(_listenerAdded, true)) {
            webView->OnTerminated.Add(this, [this](const std::string& reason) {
                Log::Info("The web content process was terminated. Reason: {}", reason);
                CreateWebView();
            });
            webView->OnMessageReceived.Add(this, &ShelfView::HandleMessage);
            webView->OnUrlChanged.Add(this,
                                      [this](const std::string& url) { WriteLog("URL changed: " + url); });
        }
        co_await webView->RelayWindowMessagesAsync(token);
    } catch (const Cancelled&) {
        // Leaves the flag, the spinner and the timer alone, because after a timeout they already
        // serve the load that replaced this one.
        Log::Info("cancellation requested, aborting");
        co_return;
    }
    if (IsCancelled(token))
        co_return;
    ShowSpinner("false");
    _spamprotector = false;
    WriteLog("PAGE LOADED SUCCESSFULLY");
    // A page has arrived, so the next load starts with a wait of 2, shorter than the 3 a new shelf
    // begins with.
    _retryTime = 2;
    StopTimeoutTimer();
}

// Starts the same page over in a new web view. From 3, timeouts raise _retryTime to 4, 5 and 6;
// the fourth in a row finds 6, leaves it there and shows the timeout panel, while the retries go
// on.
void ShelfView::HandleTimeout(std::optional<ShelfPages> page) {
    // This timer has already fired, so its handle is dropped before LoadUrl calls
    // StopTimeoutTimer, which would otherwise try to end it.
    _timeoutTimer.reset();
    WriteLog(fmt::format("uh oh, looks like we timed out... RE-CREATING WEBVIEW...{}", _retryTime));
    // The old load is cancelled before its view is replaced. OnShowSelf installs a new source,
    // after which the old load could no longer be reached from here.
    _cancellationTokenSource.Cancel();
    CreateWebView();
    OnShowSelf(page, "", true);
    // This must follow OnShowSelf, which hides the panel each time it runs.
    if (_retryTime <= 5)
        ++_retryTime;
    else
        _timeoutPanel->SetActive(true);
}

// The handle is emptied as it is taken, so a repeated call does nothing. Hiding, destruction, a
// new load and a finished load can all call this in any order.
void ShelfView::StopTimeoutTimer() {
    if (const auto timer = std::exchange(_timeoutTimer, std::nullopt); timer && _coroutineManager)
        _coroutineManager->EndCoroutine(*timer);
}

void ShelfView::HandleMessage(const WebMessage& message) {
    // Any page in the view can post to its window; only the shelf's own site is listened to.
    const std::string expected = OriginOf(_baseUrl);
    // An empty origin is refused by itself; otherwise a base address without an origin would match
    // a message that has none either.
    if (expected.empty() || OriginOf(message.origin) != expected) {
        WriteLog("Ignoring a message from another site: " + message.origin);
        return;
    }
    const std::string& text = message.data;
    std::string command;
    std::string payload = text;
    // "[log]hello" has its ']' at 4, which gives the command "log" and the payload "hello". Text
    // without a bracketed start leaves the command empty and falls through all the branches below,
    // as an unknown command does.
    if (text.starts_with('[')) {
        if (const size_t close = text.find(']'); close != std::string::npos) {
            command = text.substr(1, close - 1);
            payload = text.substr(close + 1);
        }
    }
    if (command == "openExternalLink") {
        WriteLog("Trying to open external link: " + payload);
        OpenExternalLink(payload);
    } else if (command == "log") {
        WriteLog(payload);
    } else if (command == "emailEntered") {
        TrySubscribeNewsletter(payload);
    } else if (command == "gameVisited") {
        ClaimRewardForGame(payload);
    } else if (command == "openPageInWebview") {
        OpenPageFromString(payload);
    } else if (command == "special") {
        ClaimSpecial(payload);
    } else if (command == "pageFinishedLoading") {
        // The load's own end has been seen already.
    }
}

void ShelfView::OpenExternalLink(const std::string& address) {
    // The browser is given web addresses only, and never by way of a shell.
    if (!Links::Open(address))
        WriteLog("Not an address to open: " + address);
}

// A name that PageFromString does not know still shows something: the base address, without a page
// path.
void ShelfView::OpenPageFromString(const std::string& name) {
    WriteLog("Trying to open page from string:" + name);
    if (const std::optional<ShelfPages> page = PageFromString(name)) {
        WriteLog("opening page from string:" + name);
        OnShowSelf(page, "", true);
        return;
    }
    WriteLog("couldn't open page:" + name);
    OnShowSelf(std::nullopt, "", true);
}

void ShelfView::ClaimSpecial(const std::string& payload) {
    // Any other payload is ignored and leaves the shelf open; the expected one closes it, whether
    // or not the decoration was still to be given.
    if (payload != "EAR_claimed")
        return;
    // The page may say so more than once, or be sent again; the decoration is given while it is new.
    if (!_collectionManager->IsDecorDiscovered(std::string(EAR_Reward)))
        _inventoryManager->TryModifyAmount(ItemInfo(EAR_Reward, 1), "shelf");
    CloseAsync().Forget();
}

void ShelfView::ClaimRewardForGame(const std::string& title) {
    const auto& games = GameToName();
    // Compares whole titles, case included, through the pair's second member.
    const auto found = std::ranges::find(games, title, &std::pair<CorvaneGame, std::string>::second);
    if (found == games.end()) {
        WriteLog("Couldn't find game " + title + " in gameName lookup");
        return;
    }
    if (_rewardsClaimed.contains(found->first)) {
        WriteLog(title + " reward already claimed");
        return;
    }
    _rewardsClaimed[found->first] = 1;
    WriteLog(title + " reward claimed!");
}

// Checks the address here first and asks the server only when it passes. The shelf closes in
// either case, without waiting for the server's answer or for the dialog to be dismissed.
void ShelfView::TrySubscribeNewsletter(const std::string& address) {
    if (RegexUtility::IsValidEmailString(address)) {
        // The answer comes after the shelf has closed, so it speaks to the game's services alone.
        const Ref<DialogPopupController> dialogs = _dialogPopupController;
        const Ref<IMasterCancellation> master = _masterCancellation;
        _commandFactory
            ->SubscribeToNewsletterWithListID(
                address, NEWSLETTER_LANGUAGE, NEWSLETTER_LIST_ID,
                [dialogs, master](const CommandPtr& command) {
                    // An answer without subscription data is treated like one that reports no
                    // success.
                    const auto answer = command->DataAs<SubscriptionData>();
                    if (answer && answer->success)
                        ShowDialog(dialogs, master, "SUCCESS", "SUBSCRIBE_NEWSLETTER_SUCCESS").Forget();
                    else
                        ShowDialog(dialogs, master, "FAILURE", "SUBSCRIBE_NEWSLETTER_FAILURE").Forget();
                },
                [dialogs, master](const CommandPtr&) {
                    ShowDialog(dialogs, master, "CORVANE_LOGIN_INVALID_EMAIL_TITLE",
                               "CORVANE_LOGIN_INVALID_EMAIL_DESC")
                        .Forget();
                })
            ->Execute();
        Log::Info("The address for the newsletter is valid");
    } else {
        Log::Info("The address for the newsletter is not valid");
        ShowDialog(_dialogPopupController, _masterCancellation, "CORVANE_LOGIN_INVALID_EMAIL_TITLE",
                   "CORVANE_LOGIN_INVALID_EMAIL_DESC")
            .Forget();
    }
    CloseAsync().Forget();
}

// The spinner replaces the page before the slide begins, and the close request is raised only
// after the animation has been awaited, so the scene is not asked to go while it still moves.
Task<> ShelfView::CloseAsync() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    ShowSpinner("true");
    co_await Play(_slideOut, DestroyToken());
    OnCloseRequested.Raise();
}

// The controller.

Task<> ShelfController::LoadView(CancellationToken token) {
    co_await ChildSceneController::LoadView(std::move(token));
    // The view is asked for only after the scene's load has been awaited, and is tested because
    // there may be none.
    if (const Ref<ShelfView> view = View())
        view->OnShowSelf(ShelfPages::home, "", true);
}

// Calls the base's LoadView and not this class's own, which would begin loading the home page
// before the news.
Task<> ShelfController::OpenNewsPage(CancellationToken token) {
    co_await ChildSceneController::LoadView(std::move(token));
    if (const Ref<ShelfView> view = View())
        view->OnShowSelf(ShelfPages::news, "", true);
}

// The button.

void ShelfButton::Describe(Fields<ShelfButton>& fields) {
    fields.Add("attentionBadge", &ShelfButton::_attentionBadge);
}

void ShelfButton::Inject(Injector& inject) {
    SimpleChildControllerButton::Inject(inject);
    inject(_peloraGameData, _playerLevelManager);
}

// Below SHELF_LEVEL the button switches its own node off: level 3 hides it, level 4 does not. The
// listener stays registered while the node is off, since the message is what brings the button
// back.
void ShelfButton::OnEnable() {
    _attentionBadge->SetActive(!_peloraGameData->userData.hasViewedCorvaneNews);
    if (!_levelReached && _playerLevelManager->PlayerLevel() < SHELF_LEVEL) {
        GetNode().SetActive(false);
        if (!std::exchange(_listening, true))
            MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &ShelfButton::HandlePlayerLevelUp);
    }
}

void ShelfButton::HandlePlayerLevelUp(int level) {
    if (level < SHELF_LEVEL)
        return;
    // The message may come before the level's keeper has counted it.
    _levelReached = true;
    if (std::exchange(_listening, false))
        MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &ShelfButton::HandlePlayerLevelUp);
    // _levelReached is set before this, because switching the node on can run OnEnable, which
    // might still read the old level and hide the button again.
    GetNode().SetActive(true);
}

// A player may leave before reaching the level, so a listener still registered is removed here;
// _listening tells whether there is one.
void ShelfButton::OnDestroy() {
    if (std::exchange(_listening, false))
        MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &ShelfButton::HandlePlayerLevelUp);
}

void ShelfButton::OnClick() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _childSceneController->ShowUI(DestroyToken()).Forget();
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    // Only the saved flag changes here; the badge follows it the next time OnEnable runs.
    _peloraGameData->userData.hasViewedCorvaneNews = true;
}

} // namespace game
