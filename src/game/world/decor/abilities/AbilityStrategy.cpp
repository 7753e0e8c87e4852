/*
 * Holds the steps shared by the abilities: loading copies the decoration's row, looks up the
 * ability's row by its ID and keeps the arguments as raw JSON text. Names, descriptions and the
 * passive check then read those rows, so injection must come first and loading second. Activating
 * remembers the decoration and starts listening for the deactivation message; deactivating stops
 * it.
 */
#include "game/world/decor/abilities/AbilityStrategy.h"

#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/hud/FlyingWidgets.h"
#include "game/world/decor/DecorDisplay.h"

namespace game {

void AbilityStrategy::Inject(Injector& inject) {
    inject(_localisationProvider, _abilityStatsItemDatabaseTable);
    inject.Optional(_flyingWidgets);
    inject.Optional(_abilityMenuController);
}

void AbilityStrategy::FlyFromDecoration(const Ref<DecorDisplay>& decorDisplay, const ItemInfo& item) const {
    // The flight is only for show: with no widgets bound or loaded, or no decoration, nothing
    // flies and the caller carries on.
    if (_flyingWidgets && _flyingWidgets->IsLoaded() && decorDisplay)
        _flyingWidgets->AnimateFlyingWidgetAsync(item, decorDisplay->ScreenPosition(), {}).Forget();
}

bool AbilityStrategy::LoadAbility(const DecorStatsItem& decorStatsItem) {
    _decorStatsItem = std::make_shared<DecorStatsItem>(decorStatsItem);
    _abilityStatsItem = _abilityStatsItemDatabaseTable->GetItemSynchronous(decorStatsItem.abilityID);
    _argsJson = decorStatsItem.argsJson;
    return true;
}

// Parses the kept text anew on each call. An absent key and an explicit null both give no value,
// so a caller can keep its default.
std::optional<std::string> AbilityStrategy::ArgumentText(const char* key) const {
    if (_argsJson.empty())
        return {};
    const Json arguments = Json::Parse(_argsJson);
    const Json* value = arguments.Find(key);
    if (!value || value->IsNull())
        return {};
    // A string comes back without its quotes and other values as JSON text, so {"n": 5} and {"n":
    // "5"} both give 5.
    return value->IsString() ? value->AsString() : value->Dump();
}

std::string AbilityStrategy::Localised(const std::string& key,
                                       const std::vector<std::string>& arguments) const {
    return arguments.empty() ? _localisationProvider->GetString(key)
                             : _localisationProvider->GetString(key, arguments);
}

std::string AbilityStrategy::GetLocalisationName() const {
    // Before loading, or with no row found, the text is empty.
    return _abilityStatsItem ? Localised(_abilityStatsItem->name) : std::string();
}

std::string AbilityStrategy::GetLocalisationDescription() const {
    return _abilityStatsItem ? Localised(_abilityStatsItem->desc) : std::string();
}

void AbilityStrategy::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    _currentSelectedDecorDisplay = decorDisplay;
    MessagePost::Listen(MessageIDs::AbilityDeactivated, this, &AbilityStrategy::HandleOnAbilityDeactivated);
}

void AbilityStrategy::DeactivateAbility() {
    // Must name the same message, object and method as the Listen call to match it.
    MessagePost::Unlisten(MessageIDs::AbilityDeactivated, this, &AbilityStrategy::HandleOnAbilityDeactivated);
}

bool AbilityStrategy::IsPassiveAbility() const {
    return _abilityStatsItem && _abilityStatsItem->CurrentAbilityType() == AbilityType::PASSIVE;
}

} // namespace game
