#pragma once

#include "engine/scene/Factory.h"
#include "foundation/audio/IAudioController.h"
#include "game/menus/WebView.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"
#include "login/CoroutineManager.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace foundation {
class ILocalisationProvider;
}

namespace platform {
class ServerCommandFactory;
}

namespace game {

class CollectionManager;
class DialogPopupController;
class IMasterCancellation;
class InventoryManager;
class NewsManager;
class PeloraGameData;
class PlayerLevelManager;
class UIAnimationBase;

/// The pages of the shelf. A request without one opens the page's base address.
enum class ShelfPages { home = 1, subscribe = 2, news = 3, about = 4 };

/// The page of the makers' games, their news and the newsletter, in a web view. The page talks back in
/// short messages, "[command]payload", which this view acts on when they come from the page's own site.
class ShelfView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<ShelfView>& fields);

    /// The page's decoration, given once when the page says it was claimed.
    static constexpr std::string_view EAR_Reward = "I_D2_999";
    /// Each game's title as the page knows it, in the page's order.
    static const std::vector<std::pair<CorvaneGame, std::string>>& GameToName();
    /// "scheme://host[:port]" of an address, in lower case; empty when it has no such part.
    static std::string OriginOf(std::string_view url);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override { StopTimeoutTimer(); }

    /// Shows a page, and remembers a user id that is not empty for the loads after.
    void OnShowSelf(std::optional<ShelfPages> page, const std::string& userId, bool showSpinner);
    /// Acts on one message of the page.
    void HandleMessage(const WebMessage& message);
    void ClaimRewardForGame(const std::string& title);
    void TrySubscribeNewsletter(const std::string& address);
    /// "none" once the page's decoration has been found, else "EAR".
    std::string GetExtras() const;
    /// Builds the address of a page from the view's state.
    void ConfigureURL(std::optional<ShelfPages> page);

    const std::string& Url() const { return _url; }
    const std::string& BaseUrl() const { return _baseUrl; }
    int RetryTime() const { return _retryTime; }
    const Ref<IWebView>& WebView() const { return _webView; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override { StopTimeoutTimer(); }
    void CreateWebView();
    void ShowSpinner(const std::string& show);
    Task<> LoadUrl(CancellationToken token, std::optional<ShelfPages> page);
    void HandleTimeout(std::optional<ShelfPages> page);
    void StopTimeoutTimer();
    void OpenExternalLink(const std::string& address);
    void OpenPageFromString(const std::string& name);
    void ClaimSpecial(const std::string& payload);
    Task<> CloseAsync();
    void WriteLog(const std::string& text) const;
    bool IsCancelled(const CancellationToken& token) const;

    std::string _baseUrl = "https://reedmere.example/shelf4";
    std::string _url;
    std::string _cachedUserID;
    int _retryTime = 3;
    bool _spamprotector = false;
    bool _listenerAdded = false;
    CorvaneGame _game = CorvaneGame::Reedmere;
    std::map<CorvaneGame, int> _rewardsClaimed;
    CancellationSource _cancellationTokenSource;
    std::optional<CoroutineManager::Handle> _timeoutTimer;

    Ref<Node> _webViewContainer;
    Template<Node> _webViewTemplate;
    Ref<Node> _webViewNode;
    Ref<IWebView> _webView;
    Ref<Button> _homeButton;
    Ref<Button> _closeButton;
    Ref<Node> _spinner;
    Ref<Node> _timeoutPanel;
    Ref<UIAnimationBase> _slideIn;
    Ref<UIAnimationBase> _slideOut;

    Ref<ServerCommandFactory> _commandFactory;
    Ref<IAudioController> _audioController;
    Ref<DialogPopupController> _dialogPopupController;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IMasterCancellation> _masterCancellation;
    Ref<CoroutineManager> _coroutineManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<NewsManager> _newsManager;
    Ref<CollectionManager> _collectionManager;
};

class ShelfController final : public ChildSceneControllerBase<ShelfView> {
public:
    std::string SceneName() const override { return "ShelfView"; }
    bool SupportsBackButton() const override { return true; }
    /// Opens the shelf at its home page; the shelf button comes here.
    Task<> LoadView(CancellationToken token) override;
    /// Opens the shelf at its news page.
    Task<> OpenNewsPage(CancellationToken token);
};

/// Opens the shelf from the HUD, once the player has reached the level that shows it. Its badge says
/// that the shelf has not been looked at yet.
class ShelfButton final : public SimpleChildControllerButton<ShelfController> {
public:
    static void Describe(Fields<ShelfButton>& fields);

private:
    void Inject(Injector& inject) override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnClick() override;
    void HandlePlayerLevelUp(int level);

    Ref<Node> _attentionBadge;
    Ref<PeloraGameData> _peloraGameData;
    Ref<PlayerLevelManager> _playerLevelManager;
    bool _listening = false;
    bool _levelReached = false;
};

} // namespace game
