#pragma once

#include "engine/render/Sprite.h"
#include "game/Prelude.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class CurrencyManager;
class ItemInfo;
class PlayerLevelManager;
class ShopMenuController;

/// A counter of the player's soft or hard currency. It follows the amount held, and while rewards fly to
/// it, it climbs with each one that lands, never past the amount held.
class CurrencyDisplay final : public Component {
public:
    static void Describe(Fields<CurrencyDisplay>& fields);

    static constexpr int SHOP_OPEN_LEVEL_NUMBER = 4;

    void OnHardCurrencyPlusClicked();
    int64_t CachedCurrencyAmount() const { return _cachedCurrencyAmount; }

private:
    void Inject(Injector& inject) override;
    void Start() override;
    void OnDestroy() override;
    void RefreshCurrency();
    void OnFlyingWidgetReleased(const ItemInfo& item);
    void OnPlayerLevelUp(int level);
    void Write();
    int64_t AmountHeld() const;

    Ref<Label> _currencyText;
    bool _isHardCurrency = false;
    Ref<Node> _purchaseCurrencyButton;
    int64_t _cachedCurrencyAmount = 0;
    Ref<CurrencyManager> _currencyManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    bool _listensForLevel = false;
    /// Opened by the plus button.
    Ref<ShopMenuController> _shopMenuController;
};

/// A fill bar with a second, incoming fill; only rises are animated.
class ProgressBar final : public Component {
public:
    static void Describe(Fields<ProgressBar>& fields);

    void SetFill(float percent, bool animate);
    void SetIncommingFill(float percent);
    /// A running animation follows the new target.
    Task<> AnimateTo(bool useIncomingFill);
    float Fill() const;

private:
    Ref<Image> _fillImage;
    Ref<Image> _incomingFillImage;
    float _animateSpeed = 0.5f;
    float _targetFill = 0;
    bool _animatingFill = false;
};

/// A button with a tick that says whether its setting is on.
class MenuNotificationButton final : public Component {
public:
    static void Describe(Fields<MenuNotificationButton>& fields);
    void UpdateTickDisplay(bool displayTick);

private:
    Ref<Node> _tickImage;
};

/// Dims a picture or colours a text when what it shows cannot be had.
class DepletableElement : public Component {
public:
    static void Describe(Fields<DepletableElement>& fields);

protected:
    float Transparency(bool isValid) const { return isValid ? _isValidTransparency : _notValidTransparency; }
    std::string Coloured(const std::string& text, bool isValid) const;

    float _isValidTransparency = 1;
    float _notValidTransparency = 0.5f;
    Color _notValidColor{0.8f, 0.2f, 0.2f, 1};
    bool _allowTransparencyChanges = false;
    bool _allowColorChanges = false;
};

class DepletableImage final : public DepletableElement {
public:
    static void Describe(Fields<DepletableImage>& fields);
    void UpdateImageTransparency(bool isValid);
    void UpdateImageAndTransparency(SpritePtr sprite, bool isValid);

private:
    Ref<Image> _image;
};

/// The same over a picture that loads on its own.
class DepletableAsyncImage final : public DepletableElement {
public:
    static void Describe(Fields<DepletableAsyncImage>& fields);
    void UpdateAsyncImageTransparency(bool isValid);
    const Ref<AsyncImage>& AsyncImage() const { return _asyncImage; }

private:
    Ref<foundation::AsyncImage> _asyncImage;
};

class DepletableText final : public DepletableElement {
public:
    static void Describe(Fields<DepletableText>& fields);
    void UpdateTextAndColor(const std::string& newText, bool isValid);

private:
    Ref<Label> _text;
    std::string _cachedText;
};

/// The same over a localised text, whose own key it shows unless it is given another.
class DepletableLocalisedText final : public DepletableElement {
public:
    static void Describe(Fields<DepletableLocalisedText>& fields);
    /// Without a key, the localised text's own. The coloured text is then shown as it stands, in place of
    /// the one that the localised text would find for its key.
    void UpdateLocalisedTextAndColor(bool isValid,
                                     std::optional<std::string> localisedStringKey = std::nullopt);

private:
    void Inject(Injector& inject) override { inject(_localisationProvider); }

    Ref<LocalisedText> _localisedText;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// Hex digits of a colour's red, green and blue, upper case.
std::string HexRGB(Color color);

} // namespace game
