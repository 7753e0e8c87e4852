#pragma once

#include "game/hud/HubView.h"

namespace game {

class AbilityStrategy;
class GiftEntity;
class InventoryManager;

/// The hub of the gifts. It shows no panel of its own: it hands the gift abilities of decorations to the
/// gifts in the pond, and takes them back when the ability ends.
class HudGiftView final : public BaseHudView {
public:
    static void Describe(Fields<HudGiftView>& fields) { fields.Include<BaseHudView>(); }

    void ActivateDuplicateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                      const Ref<AbilityStrategy>& abilityStrategy);
    void ActivateGambleGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                   const Ref<AbilityStrategy>& abilityStrategy);
    void ActivateUpgradeGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                    const Ref<AbilityStrategy>& abilityStrategy);
    void DeactivateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities);
    bool IsGiftAbilityActive() const { return _isGiftAbilityActive; }

private:
    void Inject(Injector& inject) override;

    Ref<InventoryManager> _inventoryManager;
    CancellationSource _autoHideCancellationTokenSource;
    bool _isGiftAbilityActive = true;
};

/// What the gift abilities call.
class HudGiftViewController final : public BaseHudViewController<HudGiftView> {
public:
    std::string SceneName() const override { return "HudGiftView"; }

    void ActivateDuplicateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                      const Ref<AbilityStrategy>& abilityStrategy);
    void ActivateGambleGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                   const Ref<AbilityStrategy>& abilityStrategy);
    void ActivateUpgradeGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                    const Ref<AbilityStrategy>& abilityStrategy);
    void DeactivateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities);
};

} // namespace game
