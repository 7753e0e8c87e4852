/*
 * Declares the tip, the panel, the hub, its controller and the installer that together present egg
 * slots. The installer binds the tip pool that the hub injects, outside callers go through the
 * controller, and the hub drives the tips. Tip and panel each keep their own reference to the slot
 * they are bound to and read its state again at each refresh. Most collaborators are only forward
 * declared, since they are held through references.
 */
#pragma once

#include "game/data/items/ItemType.h"
#include "game/hud/hubs/HubPanel.h"

namespace foundation {
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class CollectionManager;
class CountdownWidget;
class CurrencyManager;
class EggSlotEntity;
class EggSlotEntityPool;
class EntityAdHurryManager;
class HurryWithAdButton;
class PurchaseWithCurrencyButton;

/// The small tip over an egg: the time until it hatches.
class EggSlotEntityQuickTipStatusPanel final : public EntityStatusPanel {
public:
    static void Describe(Fields<EggSlotEntityQuickTipStatusPanel>& fields);

    // Returns false when the target is not an egg slot.
    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    void RefreshInfo();
    // Null before the first binding and after a failed one.
    const Ref<EggSlotEntity>& GetBoundEntity() const { return _eggSlotEntity; }

private:
    Ref<CountdownWidget> _countdownWidget;
    Ref<EggSlotEntity> _eggSlotEntity;
};

/// The panel of an egg that was tapped: which species is hatching, the time left, and the two ways to hurry.
class EggSlotEntityStatusPanel final : public BackButtonPanel {
public:
    static void Describe(Fields<EggSlotEntityStatusPanel>& fields);

    // Fills the name argument of the key below while the species is not in the player's
    // collection.
    static constexpr char LOC_KEY_UNDISCOVERED_SPECIES[] = "UNDISCOVERED_SPECIES";
    static constexpr char LOC_KEY_HATCHING_SPECIES_NAME_FOR_EGG[] = "HATCHING_SPECIES_NAME_FOR_EGG";

    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    void RefreshInfo();
    // Public handlers like this one are subscribed to the buttons' and the countdown's events in
    // the source file.
    void HandleCountdownTimeUp();
    void HandlePurchaseWithCurrencyConfirmed(ItemType currencyType, int currencyPurchaseAmount);
    void OnAdWatchReward();
    // Keeps the last slot that was bound successfully; no method of this class clears it.
    const Ref<EggSlotEntity>& BoundSlot() const { return _eggSlotEntity; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The fields down to the ad button are filled through Describe, the managers after them
    // through Inject.
    Ref<LocalisedText> _eggSlotSpeciesName;
    Ref<CountdownWidget> _countdownWidget;
    Ref<Node> _purchaseWithCurrencyButtonContainer;
    Ref<PurchaseWithCurrencyButton> _purchaseWithCurrencyButton;
    Ref<Node> _hurryWithAdButtonContainer;
    Ref<HurryWithAdButton> _hurryWithAdButton;

    Ref<CurrencyManager> _currencyManager;
    Ref<CollectionManager> _collectionManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
    Ref<EggSlotEntity> _eggSlotEntity;
};

/// The hub of the egg slots: the panel of a tapped egg and the tips over eggs.
class HudEggSlotView final : public QuickTipView<EggSlotEntity, EggSlotEntityQuickTipStatusPanel> {
public:
    static void Describe(Fields<HudEggSlotView>& fields) { fields.Include<QuickTipView>(); }

    void OnPressAndHoldHandle(bool pressed) override;
    // Both answers are constant: the ability holds tips back by overriding the press handler, not
    // through these.
    bool CanShowAllQuicktips() const override { return true; }
    bool CanHideQuicktips() const override { return true; }
    void ActivateHurryEggAbility(const std::vector<Ref<EggSlotEntity>>& eggSlotEntities);
    void DeactivateHurryEggAbility(const std::vector<Ref<EggSlotEntity>>& eggSlotEntities);
    std::vector<Ref<EggSlotEntity>> GetDevelopingEggEntities() const;
    bool IsHurryEggAbilityActive() const { return _isHurryEggAbilityActive; }

private:
    void Inject(Injector& inject) override;

    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    // Set and cleared only by the activate and deactivate methods, which must therefore be called
    // as a pair, or press-and-hold stays ignored.
    bool _isHurryEggAbilityActive = false;
};

/// What the egg slots and the hurry-egg ability call.
class HudEggSlotViewController final : public BaseHudViewController<HudEggSlotView> {
public:
    std::string SceneName() const override { return "HudEggSlotView"; }

    void ShowEggSlotQuickTip(const Ref<EggSlotEntity>& eggSlotEntity, bool autoHide, float autoHideDelay);
    void HideEggSlotQuickTip(const Ref<EggSlotEntity>& eggSlotEntity, bool forceHide);
    void ActivateHurryEggAbility(const std::vector<Ref<EggSlotEntity>>& eggSlotEntities);
    // Forwards to the hub's DeactivateHurryEggAbility, which calls the method of this name on each
    // slot.
    void DeactivateHurryEggAbilityEnd(const std::vector<Ref<EggSlotEntity>>& eggSlotEntities);
};

/// Binds the pool of the egg tips in the hub's own scene.
class HudEggSlotViewInstaller final : public Installer {
public:
    static void Describe(Fields<HudEggSlotViewInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<EggSlotEntityQuickTipStatusPanel> _quickTip;
    Ref<Node> _parent;
};

} // namespace game
