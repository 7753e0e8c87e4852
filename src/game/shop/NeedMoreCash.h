#pragma once

#include "engine/animation/Ease.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/items/ItemType.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class NeedMoreCashController;
class ShopMenuController;
struct GameConfiguration;

/// Says that the player lacks a currency, and offers the shop's section of it.
class NeedMoreCashView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<NeedMoreCashView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    /// Shows the controller's currency, and pops the box in.
    Task<> Display(CancellationToken token);
    Task<> Hide();
    /// Any other type than the two currencies leaves the icon and the texts as they are.
    void SetCurrency(ItemType currencyType);
    Task<> OnShopButtonClicked();
    Task<> OnCloseButtonClicked();
    /// Closes at once, without the box's way out.
    void HandleOnClosedRequest() { OnCloseRequested.Raise(); }

    ItemType CurrentCurrencyType() const { return _currentCurrencyType; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<Node> _needMoreCashPanel;
    Ref<Node> _dialogboxPanel;
    Ref<Image> _currencyImage;
    Ref<LocalisedText> _titleText;
    Ref<LocalisedText> _descriptionText;
    Ref<Button> _shopButton;
    Ref<Button> _closeButton;
    Ease _easeScaleUp = Ease::OutBack;
    Ease _easeScaleDown = Ease::InBack;
    float _scaleUp = 1;
    float _scaleDown = 0;
    float _duration = 0.5f;
    ItemType _currentCurrencyType = ItemType::HardCurrency;
    /// Set by the first of the two buttons; the other then does nothing.
    bool _isClosing = false;

    Ref<ShopMenuController> _shopMenuController;
    Ref<NeedMoreCashController> _needMoreCashController;
    std::shared_ptr<GameConfiguration> _gameConfiguration;
    Ref<IAudioController> _audioController;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// The popup that tells the player they lack soft or hard currency.
class NeedMoreCashController final : public ChildSceneControllerBase<NeedMoreCashView> {
public:
    std::string SceneName() const override { return "NeedMoreCashView"; }
    bool SupportsBackButton() const override { return true; }

    /// Opens the popup about the currency. An open popup keeps showing the one it opened with.
    Task<> ShowNeedMoreCash(CancellationToken token, ItemType currencyType);

    /// Read by the view when it is shown.
    ItemType CurrencyType = ItemType::HardCurrency;
};

} // namespace game
