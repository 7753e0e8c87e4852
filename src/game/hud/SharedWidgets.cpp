/*
 * Drives small HUD pieces: a currency counter, a fill bar, a tick, and pictures and texts that
 * change when something is unavailable. The counter rereads the amount on each currency update,
 * and also adds landed rewards as long as the amount held covers them. The depletable classes
 * share one base that picks the alpha or wraps the text in a colour, each only if its own switch
 * is on; both are off by default.
 */
#include "game/hud/SharedWidgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/text/StringExtensions.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shop/ShopMenu.h"

namespace game {
namespace {

const RegisterComponent<CurrencyDisplay, ProgressBar, MenuNotificationButton, DepletableImage,
                        DepletableAsyncImage, DepletableText, DepletableLocalisedText>
    REGISTERED;

} // namespace

std::string HexRGB(Color color) {
    const auto channel = [](float value) {
        // Clamping keeps each channel at two digits: 1.2 would otherwise become 306, or 132 in
        // hex. The default colour of 0.8, 0.2, 0.2 becomes 204, 51, 51 and so CC3333. Alpha is
        // left out.
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

void CurrencyDisplay::Describe(Fields<CurrencyDisplay>& fields) {
    fields.Add("text", &CurrencyDisplay::_currencyText);
    fields.Optional("hardCurrency", &CurrencyDisplay::_isHardCurrency);
    fields.Optional("plusButton", &CurrencyDisplay::_purchaseCurrencyButton);
}

void CurrencyDisplay::Inject(Injector& inject) {
    inject(_currencyManager);
    inject.Optional(_playerLevelManager);
    inject.Optional(_shopMenuController);
}

int64_t CurrencyDisplay::AmountHeld() const {
    return _isHardCurrency ? _currencyManager->HardCurrency() : _currencyManager->SoftCurrency();
}

void CurrencyDisplay::Start() {
    RefreshCurrency();
    (_isHardCurrency ? _currencyManager->OnHardCurrencyUpdated : _currencyManager->OnSoftCurrencyUpdated)
        .Add(this, &CurrencyDisplay::RefreshCurrency);
    if (_purchaseCurrencyButton) {
        // The handler is attached whichever currency the counter shows, so a soft currency counter
        // with a plus button opens the shop too.
        if (const Ref<Button> button = _purchaseCurrencyButton->Get<Button>())
            button->OnClick.Add(this, &CurrencyDisplay::OnHardCurrencyPlusClicked);
        _purchaseCurrencyButton->SetActive(true);
        // Below the shop's level the button is hidden, and the level message is listened to only
        // in that case.
        if (_playerLevelManager && _playerLevelManager->PlayerLevel() < SHOP_OPEN_LEVEL_NUMBER) {
            _purchaseCurrencyButton->SetActive(false);
            MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &CurrencyDisplay::OnPlayerLevelUp);
            _listensForLevel = true;
        }
    }
    MessagePost::Listen(MessageIDs::FlyingWidgetReleased, this, &CurrencyDisplay::OnFlyingWidgetReleased);
}

void CurrencyDisplay::OnDestroy() {
    MessagePost::UnlistenAll(this);
    if (_currencyManager) {
        // Taken off both events, so this needn't know which of them Start chose.
        _currencyManager->OnHardCurrencyUpdated.RemoveAll(this);
        _currencyManager->OnSoftCurrencyUpdated.RemoveAll(this);
    }
}

void CurrencyDisplay::RefreshCurrency() {
    _cachedCurrencyAmount = AmountHeld();
    Write();
}

void CurrencyDisplay::Write() {
    _currencyText->SetText(extensions::AddCommasToNumber(_cachedCurrencyAmount));
}

void CurrencyDisplay::OnFlyingWidgetReleased(const ItemInfo& item) {
    if (_isHardCurrency ? !item.IsHardCurrency() : !item.IsSoftCurrency())
        return;
    // Keeps the counter from passing the amount held. With 150 held and 100 shown, a landing 50
    // brings it to 150. If a currency update has already written 150, the same landing would make
    // 200, so it is ignored.
    if (AmountHeld() < _cachedCurrencyAmount + item.Amount())
        return;
    _cachedCurrencyAmount += item.Amount();
    Write();
}

void CurrencyDisplay::OnPlayerLevelUp(int level) {
    // Compared by range rather than equality, so a jump from level 3 to 5 still reveals the
    // button. After that the message has no more use here and is dropped.
    if (level < SHOP_OPEN_LEVEL_NUMBER || !_purchaseCurrencyButton)
        return;
    _purchaseCurrencyButton->SetActive(true);
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &CurrencyDisplay::OnPlayerLevelUp);
    _listensForLevel = false;
}

void CurrencyDisplay::OnHardCurrencyPlusClicked() {
    // Checked again at the click because this method is public and can be called without the
    // button. With no level manager it does nothing.
    if (!_playerLevelManager || _playerLevelManager->PlayerLevel() < SHOP_OPEN_LEVEL_NUMBER)
        return;
    if (_shopMenuController)
        _shopMenuController->LoadView(DestroyToken()).Forget();
}

void ProgressBar::Describe(Fields<ProgressBar>& fields) {
    fields.Add("fill", &ProgressBar::_fillImage);
    fields.Optional("incomingFill", &ProgressBar::_incomingFillImage);
    fields.Optional("animateSpeed", &ProgressBar::_animateSpeed);
}

float ProgressBar::Fill() const {
    return _fillImage->FillAmount();
}

void ProgressBar::SetIncommingFill(float percent) {
    if (_incomingFillImage)
        _incomingFillImage->SetFillAmount(std::clamp(percent, 0.0f, 1.0f));
}

void ProgressBar::SetFill(float percent, bool animate) {
    // Stored even without animation, because a loop already running reads it every frame: it then
    // finds the bar at its target and ends.
    _targetFill = std::clamp(percent, 0.0f, 1.0f);
    if (!animate)
        _fillImage->SetFillAmount(_targetFill);
    else
        AnimateTo(false).Forget();
}

Task<> ProgressBar::AnimateTo(bool) {
    // One loop at a time, or two would each add their step and the bar would rise at double speed.
    // The later call has already changed the target, which the running loop picks up.
    if (_animatingFill)
        co_return;
    _animatingFill = true;
    // Only a rise enters the loop; a lower target is set at once below. At the default speed of
    // 0.5, a delta of 0.02 adds 0.01 each frame.
    while (_fillImage->FillAmount() < _targetFill) {
        _fillImage->SetFillAmount(_fillImage->FillAmount() + Time::Delta() * _animateSpeed);
        co_await NextFrame(DestroyToken());
    }
    // The last step can overshoot, so the exact target is written at the end.
    _fillImage->SetFillAmount(_targetFill);
    _animatingFill = false;
}

void MenuNotificationButton::Describe(Fields<MenuNotificationButton>& fields) {
    fields.Add("tick", &MenuNotificationButton::_tickImage);
}

void MenuNotificationButton::UpdateTickDisplay(bool displayTick) {
    _tickImage->SetActive(displayTick);
}

void DepletableElement::Describe(Fields<DepletableElement>& fields) {
    fields.Optional("validAlpha", &DepletableElement::_isValidTransparency);
    fields.Optional("notValidAlpha", &DepletableElement::_notValidTransparency);
    fields.Optional("notValidColor", &DepletableElement::_notValidColor);
    fields.Optional("dims", &DepletableElement::_allowTransparencyChanges);
    fields.Optional("colours", &DepletableElement::_allowColorChanges);
}

std::string DepletableElement::Coloured(const std::string& text, bool isValid) const {
    // Valid text is returned plain, so text coloured earlier loses its colour when it is written
    // again as valid.
    if (!_allowColorChanges || isValid)
        return text;
    return "<color=#" + HexRGB(_notValidColor) + ">" + text + "</color>";
}

void DepletableImage::Describe(Fields<DepletableImage>& fields) {
    fields.Include<DepletableElement>();
    fields.Add("image", &DepletableImage::_image);
}

void DepletableImage::UpdateImageTransparency(bool isValid) {
    // Written for both states, since a picture that was dimmed must get its valid alpha back.
    if (_allowTransparencyChanges)
        _image->SetAlpha(Transparency(isValid));
}

void DepletableImage::UpdateImageAndTransparency(SpritePtr sprite, bool isValid) {
    _image->SetSprite(std::move(sprite));
    UpdateImageTransparency(isValid);
}

void DepletableAsyncImage::Describe(Fields<DepletableAsyncImage>& fields) {
    fields.Include<DepletableElement>();
    fields.Add("image", &DepletableAsyncImage::_asyncImage);
}

void DepletableAsyncImage::UpdateAsyncImageTransparency(bool isValid) {
    if (!_allowTransparencyChanges)
        return;
    // Alpha is changed inside the present colour, so the picture's tint is kept.
    Color color = _asyncImage->GetColor();
    color.a = Transparency(isValid);
    _asyncImage->SetColor(color);
}

void DepletableText::Describe(Fields<DepletableText>& fields) {
    fields.Include<DepletableElement>();
    fields.Add("text", &DepletableText::_text);
}

void DepletableText::UpdateTextAndColor(const std::string& newText, bool isValid) {
    _cachedText = newText;
    _text->SetText(Coloured(newText, isValid));
}

void DepletableLocalisedText::Describe(Fields<DepletableLocalisedText>& fields) {
    fields.Include<DepletableElement>();
    fields.Add("text", &DepletableLocalisedText::_localisedText);
}

void DepletableLocalisedText::UpdateLocalisedTextAndColor(bool isValid,
                                                          std::optional<std::string> localisedStringKey) {
    // Only a missing key falls back to the text's own. An empty string counts as a given key, so
    // it ends in the warning below and the old text stays.
    const std::string key = localisedStringKey.value_or(_localisedText->Key());
    if (key.empty()) {
        Log::Warning(
            "DepletableLocalisedText doesn't have a localisedStringKey to work with, earlying out of "
            "UpdateLocalisedTextAndColor logic flow.");
        return;
    }
    // The string is looked up by key each time rather than read back from the label, so colour
    // markup from an earlier call is never wrapped again.
    _localisedText->SetTextExplicit(Coloured(_localisationProvider->GetString(key), isValid));
}

} // namespace game
