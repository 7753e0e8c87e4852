#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/hud/PopupLimiter.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"
#include "game/shop/ShopPackView.h"

namespace engine {
class Button;
class Graphic;
class Image;
class Label;
} // namespace engine

namespace foundation {
class AnalyticsManager;
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class HCCharacterManager;
class ShopPurchaseHandler;

/// The steps that every offer screen takes to buy the pack on its card: the card hides its button while the
/// purchase runs, and the pack is marked as being bought so that a second tap buys nothing. False when the
/// purchase failed, or was refused because one was under way.
Task<bool> PurchaseOnCard(Ref<ShopPurchaseHandler> purchaseHandler, ShopPackManager::ShopPackContent content,
                          Ref<ShopPackView> card, CancellationToken masterToken);

/// A shop pack offered outside the shop, in a popup of its own.
class ShopPackPopupView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<ShopPackPopupView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    void RenderShopPack(const ShopPackManager::ShopPackContent& content);
    const Ref<ShopPackView>& Card() const { return _card; }

    Ref<Button> CancelButton;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<Node> _packParent;
    Ref<ShopPackView> _card;
    Ref<ShopPackViewFactory> _shopPrefabPackViewFactory;
    std::shared_ptr<ShopPackPrefabs> _shopPackPrefabs;
    Ref<ShopPackManager> _shopPackManager;
};

/// Offers the packs of a level that was just reached, one popup at a time, each when the screen is free.
class ShopPackPopupController final : public ChildSceneControllerBase<ShopPackPopupView> {
public:
    std::string SceneName() const override { return "ShopPackPopupView"; }
    bool SupportsBackButton() const override { return true; }

    /// Ends when the popup has closed, by its buttons, a purchase or the back button.
    Task<> ShowShopPackPopupAsync(ShopPackManager::ShopPackContent packDetail, CancellationToken token);
    bool IsShowing() const { return _isShowing; }

private:
    void Inject(Injector& inject) override;
    void OnUnloading() override;
    Task<> ShowWithPermission(ShopPackManager::ShopPackContent packDetail, CancellationToken token);

    Ref<PopupLimiter> _popupLimiter;
    Ref<IAudioController> _audioController;
    bool _isShowing = false;
    /// Set when the popup is done with, however that came about.
    std::shared_ptr<bool> _closed;
};

/// The starter pack's popup: its card over the dimmed pond, with the time the offer has left.
class LTOView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<LTOView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    /// Dims the pond, waits a little when the game pushed the popup, slides the card in.
    Task<> OpenLTO(CancellationToken token);
    Task<> ResetVisibilityAsync(CancellationToken token);
    void SetCountdownText(int64_t timeRemaining);
    void SetupTimeRemainingCountdown();
    Task<> OnCloseButtonClick();

    Ref<Node> ContentPanel;
    Ref<ShopPackView> ShopPackViewLTO;
    bool ForcedPopup = false;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void RenderShopPack(const ShopPackManager::ShopPackContent& content);
    Task<> CountDown();
    void HandleOnPurchaseRequested(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card);
    Task<> Purchase(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card);

    Ref<Node> _body;
    Ref<Graphic> _blocker;
    Ref<Button> _closeButton;
    float _blockerFadeDuration = 0.5f;
    float _slideDistance = 900;
    float _slideDuration = 0.35f;
    bool _isClosing = false;

    Ref<IAudioController> _audioController;
    Ref<ShopPackManager> _shopPackManager;
    Ref<ShopPurchaseHandler> _shopPurchaseHandler;
    Ref<ShopPackViewFactory> _shopPrefabPackViewFactory;
    std::shared_ptr<ShopPackPrefabs> _shopPackPrefabs;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<IMasterCancellation> _masterCancellation;
};

/// The limited-time offer's popup, which waits its turn among the full-screen popups.
class LTOController final : public ChildSceneControllerBase<LTOView> {
public:
    std::string SceneName() const override { return "LTOView"; }
    bool SupportsBackButton() const override { return true; }

    /// Loads the popup if need be, then opens it; `forcedPopup` when the game, not the player, asks.
    Task<> OpenLTO(CancellationToken token, bool forcedPopup);
    Task<> LoadView(CancellationToken token) override;
    Task<> UnloadView() override;

private:
    void Inject(Injector& inject) override;

    Ref<PopupLimiter> _popupLimiter;
    PopupLimiter::Request _request;
};

/// The HUD's icon of the starter offer: its time left, and a badge until the offer has been seen.
class LTOIconItem final : public SimpleChildControllerButton<LTOController> {
public:
    static void Describe(Fields<LTOIconItem>& fields);

    void SetCountdownText(const std::string& newText);
    void SetAttentionBadge(bool enable);

protected:
    void OnClick() override;

private:
    Ref<Label> _countdownText;
    Ref<Node> _attentionBadge;
};

/// The hired otter's screen: how long she stays, or, on her last day, the pack that hires her again.
class HCCharacterView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<HCCharacterView>& fields);

    Task<bool> Startup(CancellationToken token) override { return Completed(!token.IsCancelled()); }
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}

    void RenderShopPack(const ShopPackManager::ShopPackContent& content);
    void RenderDiscountShopPack();
    void RenderDescription();
    void SetupTimeRemainingCountdown(bool discountShopPack);
    void SetCountdownText(int64_t timeRemaining, bool discountShopPack);
    void OnCloseButtonClick();
    void CloseRequested();

    Ref<ShopPackView> ShopPackViewHCCharacter;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Unsubscribe();
    Task<> CountDown(bool discountShopPack);
    void HandleOnPurchaseRequested(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card);
    Task<> Purchase(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card);

    Ref<LocalisedText> _titleText;
    Ref<LocalisedText> _descriptionText;
    /// Shorter than the room that it has: it hangs from the top of that room while the otter stays, and
    /// stands at its foot, beside the card that keeps her, on her last day.
    Ref<Node> _descriptionBacking;
    Ref<Node> _infoContainer;
    Ref<Label> _timeRemainingText;
    Ref<Node> _shopPackContainer;
    Ref<Button> _closeButton;

    Ref<HCCharacterManager> _hcCharacterManager;
    Ref<ShopPackManager> _shopPackManager;
    Ref<ShopPurchaseHandler> _shopPurchaseHandler;
    Ref<ShopPackViewFactory> _shopPrefabPackViewFactory;
    std::shared_ptr<ShopPackPrefabs> _shopPackPrefabs;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<IMasterCancellation> _masterCancellation;
    Ref<IAudioController> _audioController;
};

/// Opens the hired otter's screen.
class HCCharacterController final : public ChildSceneControllerBase<HCCharacterView> {
public:
    std::string SceneName() const override { return "HCCharacterView"; }
    bool SupportsBackButton() const override { return true; }
};

} // namespace game
