#pragma once

#include "game/data/items/ItemType.h"
#include "game/hud/hubs/EntityBubbleTipPanel.h"
#include "game/hud/hubs/HubPanel.h"

namespace engine {
class Button;
class Label;
class Toggle;
} // namespace engine

namespace foundation {
class AsyncImage;
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class CountdownWidget;
class CurrencyManager;
class EntityAdHurryManager;
class FishEntity;
class FishEntityPool;
class GachaEntity;
class HurryWithAdButton;
class InventoryManager;
class PurchaseWithCurrencyButton;

/// The panel of a fish that was tapped: its species and stage, a pip for each feeding, its food, the time
/// until it is hungry or what to do with it now, the release button of a grown fish, and the two ways to
/// hurry its next meal.
class FishEntityStatusPanel final : public BackButtonPanel {
public:
    static void Describe(Fields<FishEntityStatusPanel>& fields);

    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    void RefreshInfo();
    Task<> UpdateFoodImage(std::string foodID);
    void OnInteractableChangeHandle();
    void OnReleaseButtonClicked();
    void HandlePurchaseWithCurrencyConfirmed(ItemType currencyType, int currencyPurchaseAmount);
    void OnAdWatchReward();

    const Ref<FishEntity>& BoundFish() const { return _fishEntity; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UnbindFish();

    Ref<LocalisedText> _fishName;
    Ref<LocalisedText> _fishStageName;
    Ref<AsyncImage> _dietIcon;
    Ref<Node> _fishInfoChunk;
    Ref<Node> _releaseChunk;
    Ref<Button> _releaseButton;
    Ref<CountdownWidget> _countdownWidget;
    Ref<LocalisedText> _feedingState;
    std::vector<Ref<Toggle>> _stageToggles;
    std::vector<Ref<Node>> _stageFrames;
    Ref<Node> _purchaseWithCurrencyButtonContainer;
    Ref<PurchaseWithCurrencyButton> _purchaseWithCurrencyButton;
    Ref<Node> _hurryWithAdButtonContainer;
    Ref<HurryWithAdButton> _hurryWithAdButton;

    Ref<CurrencyManager> _currencyManager;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
    Ref<FishEntity> _fishEntity;
};

/// The small tip over a fish: its feedings so far of those it needs, what to do with it, and the time until
/// it is hungry.
class FishEntityQuickTipStatusPanel final : public EntityStatusPanel {
public:
    static void Describe(Fields<FishEntityQuickTipStatusPanel>& fields);

    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    void ShowCountdownWidget() override;
    void RefreshInfo();
    const Ref<FishEntity>& GetBoundEntity() const { return _fishEntity; }
    Task<> UpdateFoodImageAsync();
    void HandleOnDietChanged();
    void RegisterDietListener();
    void UnRegisterDietListener();

private:
    void Inject(Injector& inject) override;
    void OnDestroy() override;
    void StartCountdown();

    Ref<Label> _stateLabel;
    Ref<Label> _growingStageLabel;
    Ref<CountdownWidget> _countdownWidget;
    Ref<AsyncImage> _dietIcon;
    Ref<FishEntity> _fishEntity;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// The hub of the fish: the panel of the fish that was tapped, the tips over fish, the thought bubbles over
/// fish and the crab, and the marks of the decor abilities that act on fish.
class HudFishView final : public QuickTipView<FishEntity, FishEntityQuickTipStatusPanel> {
public:
    static void Describe(Fields<HudFishView>& fields);

    Task<> ShowReleaseTipForFish(Ref<FishEntity> fishEntity, bool showFoodTip);
    void HideReleaseTipForFish(const Ref<FishEntity>& fishEntity);
    void ShowReleaseTipForGachaEntity(const Ref<GachaEntity>& gachaEntity);
    void SetIconReleaseTipForGachaEntity(const Ref<EntityBubbleTipPanel>& panel);
    void HideReleaseTipForGachaEntity(const Ref<GachaEntity>& gachaEntity);
    void ForceHideAllFishHUDs();
    void ActivateHurryFishAbility();
    void ActivateMatureFishAbility();
    void DeactivateFishAbilityEnd();

    void OnPressAndHoldHandle(bool pressed) override;
    Task<> CleanupSelf() override;
    bool CanShowAllQuicktips() const override { return true; }
    bool CanHideQuicktips() const override { return true; }

    bool IsFishAbilityActive() const { return _isFishAbilityActive; }
    /// The bubble shown over the entity of that GUID; none when there is none.
    Ref<EntityBubbleTipPanel> BubbleFor(const std::string& guid) const;

private:
    void Inject(Injector& inject) override;
    void HideBubble(const std::string& guid);
    void ActivateAbilityOn(bool (*legal)(const FishEntity&));

    Ref<Node> _fishReleaseTipContainer;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<EntityBubbleTipPanel::Pool> _fishReleaseTipHUDPool;
    Ref<InventoryManager> _inventoryManager;
    OrderedMap<std::string, Ref<EntityBubbleTipPanel>> _fishReleaseTipHUDDict;
    bool _isFishAbilityActive = false;
};

/// What the fish, the crab and the fish abilities call.
class HudFishViewController final : public BaseHudViewController<HudFishView> {
public:
    std::string SceneName() const override { return "HudFishView"; }

    void ShowThoughtTipForFish(const Ref<FishEntity>& fishEntity, bool showFoodTip);
    void HideThoughtTipForFish(const Ref<FishEntity>& fishEntity);
    void ShowQuickTipForFish(const Ref<FishEntity>& fishEntity, bool autoHide, float autoHideDelay);
    void HideQuickTipForFish(const Ref<FishEntity>& fishEntity, bool forceHide);
    void ShowTipForGacha(const Ref<GachaEntity>& gachaEntity);
    void HideTipForGacha(const Ref<GachaEntity>& gachaEntity);
    void ActivateHurryFishAbility();
    void ActivateMatureFishAbility();
    void DeactivateFishAbility();
};

/// Binds the pools of the fish hub's tips and bubbles in its own scene.
class HudFishViewInstaller final : public Installer {
public:
    static void Describe(Fields<HudFishViewInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<FishEntityQuickTipStatusPanel> _quickTip;
    Template<EntityBubbleTipPanel> _bubbleTip;
    Ref<Node> _parent;
};

} // namespace game
