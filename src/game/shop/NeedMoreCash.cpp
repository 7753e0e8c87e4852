/*
 * Runs the popup for a player who is short of a currency, from the request to its close. The
 * controller stores the currency and loads the view; the view's startup reads it back, fills in
 * the icon and the two texts, and scales the box up. Both buttons end the same way: they take the
 * shared closing flag, wait for the box to shrink, and then raise the close request. The shop
 * button first loads the shop and scrolls it to the missing currency.
 */
#include "game/shop/NeedMoreCash.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/shell/GameConfiguration.h"
#include "game/shop/ShopMenu.h"

namespace game {
namespace {

const RegisterComponent<NeedMoreCashView> REGISTERED;

} // namespace

void NeedMoreCashView::Describe(Fields<NeedMoreCashView>& fields) {
    fields.Add("needMoreCashPanel", &NeedMoreCashView::_needMoreCashPanel);
    fields.Add("dialogboxPanel", &NeedMoreCashView::_dialogboxPanel);
    fields.Add("currencyImage", &NeedMoreCashView::_currencyImage);
    fields.Add("titleText", &NeedMoreCashView::_titleText);
    fields.Add("descriptionText", &NeedMoreCashView::_descriptionText);
    fields.Add("shopButton", &NeedMoreCashView::_shopButton);
    fields.Add("closeButton", &NeedMoreCashView::_closeButton);
    fields.Optional("easeScaleUp", &NeedMoreCashView::_easeScaleUp);
    fields.Optional("easeScaleDown", &NeedMoreCashView::_easeScaleDown);
    fields.Optional("scaleUp", &NeedMoreCashView::_scaleUp);
    fields.Optional("scaleDown", &NeedMoreCashView::_scaleDown);
    fields.Optional("duration", &NeedMoreCashView::_duration);
}

void NeedMoreCashView::Inject(Injector& inject) {
    inject(_shopMenuController, _needMoreCashController, _gameConfiguration, _audioController,
           _localisationProvider);
}

void NeedMoreCashView::OnCreated() {
    _shopButton->OnClick.Add(this, [this] { OnShopButtonClicked().Forget(); });
    _closeButton->OnClick.Add(this, [this] { OnCloseButtonClicked().Forget(); });
}

Task<bool> NeedMoreCashView::Startup(CancellationToken token) {
    co_await Display(token);
    co_return true;
}

void NeedMoreCashView::SetCurrency(ItemType currencyType) {
    // Stored before the type is checked, so a type that is not a currency still replaces the one
    // that the shop button scrolls to, although the picture and texts stay.
    _currentCurrencyType = currencyType;
    std::string nameKey, sprite;
    if (currencyType == ItemType::HardCurrency) {
        nameKey = "HC_NAME_PLURAL";
        sprite = _gameConfiguration->HardCurrencySprite;
    } else if (currencyType == ItemType::SoftCurrency) {
        nameKey = "SC_NAME_PLURAL";
        sprite = _gameConfiguration->SoftCurrencySprite;
    } else
        return;
    _currencyImage->SetSprite(Sprites::Find(sprite));
    const std::string name = _localisationProvider->GetString(nameKey);
    _titleText->SetKeyAndUpdate("PELORACASH_NEED_MORE", {name});
    _descriptionText->SetKeyAndUpdate("PELORACASH_NOT_ENOUGH", {name});
}

Task<> NeedMoreCashView::Display(CancellationToken token) {
    // Filled in before the panel becomes active, so that it does not appear with an earlier icon
    // or text.
    SetCurrency(_needMoreCashController->CurrencyType);
    _needMoreCashPanel->SetActive(true);
    co_await Tweens::Scale(_dialogboxPanel, _scaleUp, _duration).With(_easeScaleUp).Until(token).AsTask();
}

Task<> NeedMoreCashView::Hide() {
    // The completion callback holds its own reference to the panel and so does not reach through
    // this view.
    const Ref<Node> panel = _needMoreCashPanel;
    co_await Tweens::Scale(_dialogboxPanel, _scaleDown, _duration)
        .With(_easeScaleDown)
        .OnComplete(Ref<Object>(this), [panel] { panel->SetActive(false); })
        .Until(DestroyToken())
        .AsTask();
}

Task<> NeedMoreCashView::OnShopButtonClicked() {
    // The exchange returns the old value: false for the first press, which goes on, and true for a
    // later press of either button, which stops here.
    if (std::exchange(_isClosing, true))
        co_return;
    // The scroll waits until the shop has loaded, and the popup stays up until then.
    co_await _shopMenuController->LoadView(DestroyToken());
    _shopMenuController->ScrollToCurrencyPack(_currentCurrencyType);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    co_await Hide();
    OnCloseRequested.Raise();
}

Task<> NeedMoreCashView::OnCloseButtonClicked() {
    if (std::exchange(_isClosing, true))
        co_return;
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    co_await Hide();
    OnCloseRequested.Raise();
}

Task<> NeedMoreCashController::ShowNeedMoreCash(CancellationToken token, ItemType currencyType) {
    // Set before the load, because the view's startup takes the currency from this field.
    CurrencyType = currencyType;
    co_await LoadView(token);
}

} // namespace game
