/*
 * Fills the widgets that show what a decoration yields and how long it waits between yields. The
 * combined display caches the table row, and the save record where there is one, works out which
 * of its two parts apply, shows or hides them and passes the data on. Icon and cooldown depend on
 * the row alone, while the amount can also follow the record's upgrade count. The amount is
 * written without waiting for the icon, since a food's sprite is loaded asynchronously.
 */
#include "game/world/decor/menu/DecorYieldWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/assets/AssetLoader.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"

namespace game {

void YieldType::Describe(Fields<YieldType>& fields) {
    fields.Add("image", &YieldType::_image);
    fields.Add("amount", &YieldType::_amount);
}

void YieldType::Inject(Injector& inject) {
    inject(_itemSprites, _currencySprites, _assetLoader);
}

// Without a bound label this gives an empty string, so callers need no check of their own.
std::string YieldType::AmountText() const {
    return _amount ? _amount->Text() : std::string();
}

// Shows the row's base amount, with no upgrades counted. The old record is dropped so that it
// can't stay paired with a new row.
void YieldType::UpdateStaticInfo(std::shared_ptr<DecorStatsItem> staticDecorData) {
    _cachedStaticDecorData = std::move(staticDecorData);
    _cachedDecorData = nullptr;
    _amount->SetText(std::to_string(_cachedStaticDecorData->Yield().Amount()));
    UpdateSharedStaticInfo(DestroyToken()).Forget();
}

void YieldType::UpdateInfoBasedOnCurrentInstance(std::shared_ptr<EntityBucketDecorData> decorData,
                                                 std::shared_ptr<DecorStatsItem> staticDecorData) {
    _cachedDecorData = std::move(decorData);
    _cachedStaticDecorData = std::move(staticDecorData);
    // Both arguments have been moved from by now and are null, so the lookup must go through the
    // members.
    _amount->SetText(std::to_string(
        _cachedStaticDecorData->GetYieldAmountForUpgradeLevel(_cachedDecorData->upgradeCount)));
    UpdateSharedStaticInfo(DestroyToken()).Forget();
}

// Reads the cached row, which callers must set first. Only foods wait for a load; currencies and
// other items are looked up directly.
Task<> YieldType::UpdateSharedStaticInfo(CancellationToken token) {
    const ItemInfo yield = _cachedStaticDecorData->Yield();
    if (yield.IsFood()) {
        // Foods are drawn in the atlas of their set.
        const Asset<Sprite> sprite =
            co_await _assetLoader->LoadSpriteAsync(yield.Set() + "/" + yield.ID(), token);
        // The component may have gone during the load, so the token is tested before the image is
        // touched. A load that yields no sprite leaves the picture as it was.
        if (!token.IsCancelled() && sprite.Result())
            _image->SetSprite(sprite.Result());
        co_return;
    }
    _image->SetSprite(yield.IsCurrency() ? _currencySprites->GetSprite(yield.ID())
                                         : _itemSprites->GetSprite(yield.ID()));
}

void YieldCooldown::Describe(Fields<YieldCooldown>& fields) {
    fields.Add("text", &YieldCooldown::_cooldownText);
}

std::string YieldCooldown::CooldownText(int seconds) {
    return extensions::ToHoursHrsMinsSecs(TimeSpan::FromSeconds(seconds));
}

void YieldCooldown::UpdateInfo(const DecorStatsItem& staticDecorData) {
    _cooldownText->SetText(CooldownText(staticDecorData.cooldown));
}

void CombinedDecorYieldDisplay::Describe(Fields<CombinedDecorYieldDisplay>& fields) {
    fields.Add("cooldown", &CombinedDecorYieldDisplay::_yieldCooldown);
    fields.Add("yield", &CombinedDecorYieldDisplay::_yieldType);
}

void CombinedDecorYieldDisplay::UpdateStaticInfo(std::shared_ptr<DecorStatsItem> staticDecorData) {
    _cachedStaticDecorData = std::move(staticDecorData);
    _cachedDecorData = nullptr;
    // Has to run before the test below, because it sets _hasYield for the new row; otherwise the
    // previous row's answer would decide.
    UpdateSharedStaticInfo();
    if (_hasYield)
        _yieldType->UpdateStaticInfo(_cachedStaticDecorData);
}

void CombinedDecorYieldDisplay::UpdateInfoBasedOnCurrentInstance(
    std::shared_ptr<EntityBucketDecorData> decorData, std::shared_ptr<DecorStatsItem> staticDecorData) {
    _cachedDecorData = std::move(decorData);
    _cachedStaticDecorData = std::move(staticDecorData);
    UpdateSharedStaticInfo();
    if (_hasYield)
        _yieldType->UpdateInfoBasedOnCurrentInstance(_cachedDecorData, _cachedStaticDecorData);
}

void CombinedDecorYieldDisplay::UpdateSharedStaticInfo() {
    // A cooldown of 90 shows the part with fresh text; 0 or less hides it and leaves its text
    // alone.
    const bool hasCooldown = _cachedStaticDecorData->cooldown > 0;
    _yieldCooldown->GetNode().SetActive(hasCooldown);
    if (hasCooldown)
        _yieldCooldown->UpdateInfo(*_cachedStaticDecorData);
    // The flag outlives this call: both update methods and HasYield read it.
    _hasYield = _cachedStaticDecorData->Yield().ItemType() != ItemType::None;
    _yieldType->GetNode().SetActive(_hasYield);
}

const RegisterComponent<YieldType, YieldCooldown, CombinedDecorYieldDisplay> REGISTERED;

} // namespace game
