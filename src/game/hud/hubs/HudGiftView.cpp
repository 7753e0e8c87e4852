/*
 * Passes the gift abilities of decorations down two steps: the controller's methods forward to the
 * view only when CheckLoaded allows it, and the view calls the matching method on each gift it is
 * given. The three kinds of ability share one flag in the view, which any activation sets and the
 * one deactivation clears. The view keeps neither the gifts nor the strategy, so the caller
 * supplies the list anew each time.
 */
#include "game/hud/hubs/HudGiftView.h"

#include "game/progression/InventoryManager.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/gifts/GiftEntity.h"

namespace game {
namespace {

const RegisterComponent<HudGiftView> REGISTERED;

} // namespace

void HudGiftView::Inject(Injector& inject) {
    BaseHudView::Inject(inject);
    inject(_inventoryManager);
    _autoHideCancellationTokenSource = CancellationSource();
}

void HudGiftView::ActivateDuplicateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                               const Ref<AbilityStrategy>& abilityStrategy) {
    _isGiftAbilityActive = true;
    // Empty references in the list are skipped. The flag is set before the loop, so it reads true
    // even when the list is empty.
    for (const Ref<GiftEntity>& gift : giftEntities)
        if (gift)
            gift->ActivateDuplicateGiftAbility(abilityStrategy);
}

void HudGiftView::ActivateGambleGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                            const Ref<AbilityStrategy>& abilityStrategy) {
    _isGiftAbilityActive = true;
    for (const Ref<GiftEntity>& gift : giftEntities)
        if (gift)
            gift->ActivateGambleGiftAbility(abilityStrategy);
}

void HudGiftView::ActivateUpgradeGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                             const Ref<AbilityStrategy>& abilityStrategy) {
    // The flag does not record which kind is on: a gamble followed by an upgrade leaves it true,
    // and one deactivation clears it for both.
    _isGiftAbilityActive = true;
    for (const Ref<GiftEntity>& gift : giftEntities)
        if (gift)
            gift->ActivateUpgradeGiftAbility(abilityStrategy);
}

// Ends whichever kind was started, so it needs no strategy. Only the gifts in this list are told.
void HudGiftView::DeactivateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities) {
    _isGiftAbilityActive = false;
    for (const Ref<GiftEntity>& gift : giftEntities)
        if (gift)
            gift->DeactivateGiftAbility();
}

void HudGiftViewController::ActivateDuplicateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                                         const Ref<AbilityStrategy>& abilityStrategy) {
    // Without a loaded view the call is dropped, not queued: nothing here repeats it once the view
    // has loaded.
    if (CheckLoaded("ActivateDuplicateGiftAbility"))
        View()->ActivateDuplicateGiftAbility(giftEntities, abilityStrategy);
}

void HudGiftViewController::ActivateGambleGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                                      const Ref<AbilityStrategy>& abilityStrategy) {
    if (CheckLoaded("ActivateGambleGiftAbility"))
        View()->ActivateGambleGiftAbility(giftEntities, abilityStrategy);
}

void HudGiftViewController::ActivateUpgradeGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities,
                                                       const Ref<AbilityStrategy>& abilityStrategy) {
    if (CheckLoaded("ActivateUpgradeGiftAbility"))
        View()->ActivateUpgradeGiftAbility(giftEntities, abilityStrategy);
}

void HudGiftViewController::DeactivateGiftAbility(const std::vector<Ref<GiftEntity>>& giftEntities) {
    if (CheckLoaded("DeactivateGiftAbility"))
        View()->DeactivateGiftAbility(giftEntities);
}

} // namespace game
