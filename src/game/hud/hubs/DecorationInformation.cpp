/*
 * Fills a view of one decoration from its stats row. Texts are set at once, while pictures load in
 * the background under the view's DestroyToken. The localisation provider must be in place before
 * Setup, either injected or handed over through Initialise.
 */
#include "game/hud/hubs/DecorationInformation.h"

#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/items/Rarity.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"

namespace game {

const RegisterComponent<DecorationInformation> REGISTERED;

void DecorationInformation::Describe(Fields<DecorationInformation>& fields) {
    fields.Add("rarityText", &DecorationInformation::_rarityText);
    fields.Add("decorName", &DecorationInformation::_decorName);
    fields.Add("yieldText", &DecorationInformation::_yieldText);
    fields.Add("cooldownText", &DecorationInformation::_cooldownText);
    fields.Optional("upgradeText", &DecorationInformation::_upgradeText);
    fields.Optional("rarityBackground", &DecorationInformation::_rarityBackground);
    fields.Add("decorInitialImage", &DecorationInformation::_decorInitialImage);
    fields.Add("yieldImage", &DecorationInformation::_yieldImage);
    fields.Optional("cooldownImage", &DecorationInformation::_cooldownImage);
    fields.Optional("upgradeImage", &DecorationInformation::_upgradeImage);
    fields.Optional("yieldRow", &DecorationInformation::_yieldRow);
    fields.Optional("cooldownRow", &DecorationInformation::_cooldownRow);
}

void DecorationInformation::Setup(const DecorStatsItem& decorInfo) {
    const std::string rarity =
        _localisationProvider->GetString(RarityExtensions::GetLocalisationKeyForRarity(decorInfo.Rarity()));
    // The rarity is translated first and then inserted into a second translated text, so each
    // language can order the words its own way.
    _rarityText->SetText(_localisationProvider->GetString("RARITY_DECORATION", {rarity}));
    _decorInitialImage->LoadItemSpriteAsync(ItemInfo(decorInfo.id), DestroyToken()).Forget();
    _decorName->SetText(_localisationProvider->GetString(decorInfo.name));
    // A decoration that lends an ability yields nothing and waits for nothing.
    const bool yields = decorInfo.Yield().ItemType() != ItemType::None;
    if (_yieldRow)
        _yieldRow->SetActive(yields);
    // With no yield there is no picture to load, and the image keeps its last sprite. The row that
    // would show it is hidden above, where the view has one.
    if (yields)
        _yieldImage->LoadItemSpriteAsync(decorInfo.Yield(), DestroyToken()).Forget();
    _yieldText->SetText(std::to_string(decorInfo.Yield().Amount()));
    // Tested apart from the yield, so either row can show without the other. The row is optional,
    // and the text below is written even when it is hidden: a cooldown of 0 reads "0".
    if (_cooldownRow)
        _cooldownRow->SetActive(decorInfo.cooldown > 0);
    _cooldownText->SetText(std::to_string(decorInfo.cooldown));
}

} // namespace game
