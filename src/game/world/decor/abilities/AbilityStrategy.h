#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class AbilityMenuController;
class AbilityStatsItem;
class DecorDisplay;
class DecorStatsItem;
class HudFlyingWidgetViewController;
class ItemInfo;

/// What a decoration that yields an ability does with it.
///
/// A passive ability acts from the decoration's set-up until its end. An active one becomes ready when
/// the decoration's wait runs out, and the player uses it from the decoration's panel: at once, or on a
/// target that the player then taps. Closing the ability overlay broadcasts `AbilityDeactivated`,
/// which ends every listening ability without using it.
class AbilityStrategy : public Object {
public:
    /// Binds the strategy to the decoration's row and the ability's, and reads the decoration's
    /// argument object over the strategy's fields.
    virtual bool LoadAbility(const DecorStatsItem& decorStatsItem);
    virtual std::string GetLocalisationName() const;
    virtual std::string GetLocalisationDescription() const;
    /// Remembers the decoration, and listens for the overlay to close.
    virtual void ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token);
    virtual void DeactivateAbility();
    virtual bool IsAbilityActionAvailable() const { return true; }
    bool IsPassiveAbility() const;

    const std::shared_ptr<AbilityStatsItem>& CurrentAbilityStatsItem() const { return _abilityStatsItem; }
    const std::shared_ptr<DecorStatsItem>& DecorStats() const { return _decorStatsItem; }
    const Ref<DecorDisplay>& CurrentSelectedDecorDisplay() const { return _currentSelectedDecorDisplay; }

protected:
    void Inject(Injector& inject) override;
    void HandleOnAbilityDeactivated() { DeactivateAbility(); }
    /// Reads one member of the decoration's argument object, if it is there.
    template <class T>
    void ReadArgument(const char* key, T& value) const;
    /// The text of a key with its arguments.
    std::string Localised(const std::string& key, const std::vector<std::string>& arguments = {}) const;
    /// Flies the item from the decoration to its counter, while the HUD is there.
    void FlyFromDecoration(const Ref<DecorDisplay>& decorDisplay, const ItemInfo& item) const;

    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IDatabaseTable<AbilityStatsItem>> _abilityStatsItemDatabaseTable;
    Ref<HudFlyingWidgetViewController> _flyingWidgets;
    /// The overlay while the player picks a target.
    Ref<AbilityMenuController> _abilityMenuController;
    std::shared_ptr<DecorStatsItem> _decorStatsItem;
    std::shared_ptr<AbilityStatsItem> _abilityStatsItem;
    Ref<DecorDisplay> _currentSelectedDecorDisplay;
    /// The decoration's argument object, as text.
    std::string _argsJson;

private:
    std::optional<std::string> ArgumentText(const char* key) const;
};

template <class T>
void AbilityStrategy::ReadArgument(const char* key, T& value) const {
    const std::optional<std::string> text = ArgumentText(key);
    if (!text)
        return;
    if constexpr (std::is_same_v<T, std::string>)
        value = *text;
    else if constexpr (std::is_floating_point_v<T>)
        value = static_cast<T>(std::stod(*text));
    else
        value = static_cast<T>(std::stoll(*text));
}

} // namespace game
