#pragma once

#include "engine/render/Sprite.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"
#include "game/hud/hubs/HubPanel.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class LocalisedText;
}

namespace game {

class AbilityButton;
class CountdownWidget;
class CraftingItem;
class CurrencyManager;
class DecorCursorManager;
class DecorDisplay;
class DecorLevelInfo;
class DecorManager;
class DecorMenuController;
class DecorSlotEntity;
class DecorSlotEntityPool;
class DecorStatsItem;
class EntityAdHurryManager;
class HurryWithAdButton;
class InventoryManager;
class PeloraItemSpriteLoader;
class PurchaseWithCurrencyButton;
class UpgradeWidget;
class YieldCooldown;
class YieldType;
struct EntityBucketDecorData;

/// What the panel and the tip of a decor slot share: the decoration's level, what it yields or which
/// ability it lends, and its countdown or its whole cooldown.
class BaseDecorSlotEntityStatusPanel : public BackButtonPanel {
public:
    static void Describe(Fields<BaseDecorSlotEntityStatusPanel>& fields);

    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    virtual void RefreshInfo();
    void ShowTotalCooldown(bool showTotalCooldown);
    void DisableForceShowTotalCountdown();
    bool canUpgrade() const;
    void ShowUpgradeWidget();
    void Upgrade();
    const Ref<DecorSlotEntity>& GetBoundEntity() const { return _decorSlotEntity; }
    bool IsPassiveAbilityDecor() const;
    bool ShowsTotalCooldown() const { return _showTotalCooldown; }

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    void OnDestroy() override;
    void HandleCountdownTimeUp();
    bool IsReady() const;
    /// A countdown that has run out, however it came to, gives way to what is ready: never "00:00".
    void Update() override;

    Ref<Node> _levelInfoContainer;
    Ref<DecorLevelInfo> _levelInfo;
    Ref<UpgradeWidget> _upgradeWidget;
    Ref<Node> _upgradeButtonContainer;
    Ref<YieldType> _yieldType;
    Ref<Node> _cooldownParentObject;
    Ref<YieldCooldown> _yieldCooldown;
    bool _hideYiedDuringCooldown = false;
    Ref<CountdownWidget> _countdownWidget;
    Ref<Node> _abilityNameObject;
    Ref<LocalisedText> _abilityNameText;
    bool _hideTotalCooldownIfAbilityDecor = false;

    Ref<DecorManager> _decorManager;
    Ref<DecorMenuController> _decorMenuController;
    Ref<IDatabaseTable<DecorStatsItem>> _decorStatsDatabaseTable;
    Ref<CurrencyManager> _currencyManager;

    Ref<DecorSlotEntity> _decorSlotEntity;
    Ref<DecorDisplay> _decorDisplay;
    std::shared_ptr<EntityBucketDecorData> _decorData;
    std::shared_ptr<DecorStatsItem> _staticDecorData;
    bool _hasUpgrades = false;
    bool _showTotalCooldown = false;
};

/// The small tip over a decor slot.
class DecorSlotEntityQuickTipStatusPanel final : public BaseDecorSlotEntityStatusPanel {
public:
    static void Describe(Fields<DecorSlotEntityQuickTipStatusPanel>& fields) {
        fields.Include<BaseDecorSlotEntityStatusPanel>();
    }

    bool TryBindEntity(const Ref<IHudTarget>& target) override;

private:
    // A tip holds no back button.
    void OnEnable() override {}
};

/// The panel of a decor slot that was tapped: the decoration's name and level, what it gives, and its
/// buttons to upgrade it, hurry it, or use its ability.
class DecorSlotEntityStatusPanel final : public BaseDecorSlotEntityStatusPanel {
public:
    static void Describe(Fields<DecorSlotEntityStatusPanel>& fields);

    void RefreshInfo() override;
    void HandlePurchaseWithCurrencyConfirmed(ItemType currencyType, int currencyPurchaseAmount);
    void Hurry();
    void HandleOnAbilityButtonClicked();

protected:
    void PlayBackSounds() override;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<Node> _root;
    Ref<LocalisedText> _localisedNameText;
    Ref<Node> _purchaseWithCurrencyButtonContainer;
    Ref<PurchaseWithCurrencyButton> _purchaseWithCurrencyButton;
    Ref<Node> _hurryWithAdButtonContainer;
    Ref<HurryWithAdButton> _hurryWithAdButton;
    Ref<Node> _abilityButtonContainer;
    Ref<AbilityButton> _abilityButton;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
};

/// The panel of a locked slot whose level the player has reached: what it costs to open, paid in coins or
/// items, with hard currency for the items that are missing.
class DecorSlotUnlockView final : public Component, public IBackButtonConsumer {
public:
    static void Describe(Fields<DecorSlotUnlockView>& fields);

    static constexpr int ZERO_HARD_CURRENCY = 0;

    void Show(const Ref<DecorSlotEntity>& decorSlotEntity);
    void SetVisible(bool canVisible);
    void HandleBackButtonPressed() override;
    void UnlockButtonClicked();
    void HandlePurchaseWithCurrencyConfirmed(ItemType currencyType, int currencyPurchaseAmount);
    bool CanAfford() const { return _canAfford; }
    int HardCurrencyForItem() const { return _hardCurrencyForItem; }

    Event<std::string> OnDecorSlotUnlockEvent;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void DisplaySlotUnlockData(const Ref<DecorSlotEntity>& slot);
    void DisplayItemCost();
    void ShowLook();
    void WriteCostLine(int64_t owned, int required);

    Ref<Label> _costInfoTxt;
    Color _cantAffordColour{1, 0.85f, 0.82f, 1};
    Color _affordColor{0.86f, 0.95f, 0.84f, 1};
    SpritePtr _cantAffordUnlockButtonSprite;
    SpritePtr _affordUnlockButtonSprite;
    Ref<Image> _unlockButtonImage;
    Ref<Button> _unlockButton;
    /// Closes the view as the back button does.
    Ref<Button> _closeButton;
    Ref<PeloraItemSpriteLoader> _itemTypeImage;
    Ref<Image> _itemTypeBackgroudImage;
    Ref<PurchaseWithCurrencyButton> _purchaseWithCurrencyButton;

    Ref<IDatabaseTable<CraftingItem>> _craftingItemDatabase;
    Ref<CurrencyManager> _currencyManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<IAudioController> _audioController;
    Ref<BackButtonProvider> _backButtonProvider;
    BackButtonRegistration _backButton;

    ItemInfo _itemInfo;
    Ref<DecorSlotEntity> _decorSlotEntity;
    bool _canAfford = false;
    int _hardCurrencyForItem = 0;
};

/// The hub of the decor slots: the panel of a tapped slot, the unlock panel of a locked one, and the tips
/// over slots.
class HudDecorView final : public QuickTipView<DecorSlotEntity, DecorSlotEntityQuickTipStatusPanel> {
public:
    static void Describe(Fields<HudDecorView>& fields);

    void ShowHUD(const Ref<IHudTarget>& target) override;
    void HideHUD() override;
    bool CanShowAllQuicktips() const override;
    /// Not while decorating, which shows the tip of every decoration.
    bool CanHideQuicktips() const override { return !_decorating; }
    /// Decorating shows the tip of every decoration until it ends, and then they go.
    void SetDecorating(bool decorating) { _decorating = decorating; }
    bool IsDecorating() const { return _decorating; }
    /// While the decor menu is open.
    bool ModeLasts() const override;
    void DisplaySlotUnlockedPanel(const Ref<DecorSlotEntity>& decorSlotEntity);
    void HandleOnDecorSlotUnlockEvent(const std::string& decorSlotId);
    void ShowQuickTipDecorMenuMode(bool showTotalCountdown);
    const Ref<DecorSlotUnlockView>& UnlockView() const { return _decorSlotUnlockView; }

    Event<std::string> OnDecorSlotUnlockedEvent;

private:
    void Inject(Injector& inject) override;

    Ref<DecorSlotUnlockView> _decorSlotUnlockView;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<PeloraGameData> _peloraGameData;
    Ref<DecorMenuController> _decorMenuController;
    bool _decorating = false;
};

/// What the decor slots, their decorations, the cursor and the decor menu call.
class HudDecorViewController final : public BaseHudViewController<HudDecorView> {
public:
    std::string SceneName() const override { return "HudDecorView"; }

    void ShowAllDecorSlotQuickTips(bool showTotalCooldown);
    void HideAllDecorSlotQuickTips();
    void RefreshAllDecorSlotQuickTips(bool showTotalCooldown);
    void ShowDecorSlotQuickTip(const Ref<DecorSlotEntity>& decorSlotEntity, bool autoHide,
                               float autoHideDelay);
    void HideDecorSlotQuickTip(const Ref<DecorSlotEntity>& decorSlotEntity, bool forceHide);
    void ShowDecorUnlockPanel(const Ref<DecorSlotEntity>& decorSlotEntity);

private:
    void Inject(Injector& inject) override;
    void HandleOnDecorSlotUnlockedEvent(const std::string& decorSlotId);

    Ref<DecorManager> _decorManager;
};

/// Binds the pool of the decor tips in the hub's own scene.
class HudDecorViewInstaller final : public Installer {
public:
    static void Describe(Fields<HudDecorViewInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<DecorSlotEntityQuickTipStatusPanel> _quickTip;
    Ref<Node> _parent;
};

} // namespace game
