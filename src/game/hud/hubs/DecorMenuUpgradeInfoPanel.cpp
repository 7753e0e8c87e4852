/*
 * Shows the decoration in the slot that the decorate menu has selected. Setup looks up the slot,
 * its display, the saved data and the matching stats row, and keeps them all; RefreshInfo then
 * fills the widgets from the kept records. RefreshInfo can be called again by itself after the
 * saved data changes, but it does not notice a new selection, which needs Setup.
 */
#include "game/hud/hubs/DecorMenuUpgradeInfoPanel.h"

#include "foundation/localisation/LocalisedText.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/hud/SmallAnimations.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/decor/menu/DecorYieldWidgets.h"

namespace game {

const RegisterComponent<DecorMenuUpgradeInfoPanel> REGISTERED;

void DecorMenuUpgradeInfoPanel::Describe(Fields<DecorMenuUpgradeInfoPanel>& fields) {
    fields.Add("name", &DecorMenuUpgradeInfoPanel::_nameText);
    fields.Add("levelInfo", &DecorMenuUpgradeInfoPanel::_levelInfo);
    fields.Add("yield", &DecorMenuUpgradeInfoPanel::_yieldType);
    fields.Add("cooldown", &DecorMenuUpgradeInfoPanel::_yieldCooldown);
    fields.Optional("feedInstructions", &DecorMenuUpgradeInfoPanel::_feedInstructions);
}

void DecorMenuUpgradeInfoPanel::Inject(Injector& inject) {
    inject(_decorStatsDatabaseTable, _decorMenuController, _decorManager);
}

void DecorMenuUpgradeInfoPanel::Setup() {
    const Ref<DecorSlotEntity> slot = _decorMenuController->SelectedDecorSlotEntity();
    if (!slot || !slot->HasDecorDisplayChild())
        return;
    _decorSlotEntity = slot;
    _decorDisplay = slot->DecorDisplayChild();
    _decorData = _decorDisplay->DecorData();
    // The saved data holds what this one decoration has become; the stats row, found by its
    // species, holds what is common to its kind.
    _staticDecorData = _decorStatsDatabaseTable->GetItemSynchronous(_decorData->speciesID);
    RefreshInfo();
}

void DecorMenuUpgradeInfoPanel::RefreshInfo() {
    // Before a successful Setup, or when the species has no stats row, the widgets keep what they
    // show.
    if (!_decorData || !_staticDecorData)
        return;
    _nameText->SetKeyAndUpdate(_staticDecorData->name);
    _levelInfo->UpdateInfo(_decorData, _staticDecorData);
    const bool hasYield = _staticDecorData->Yield().ItemType() != ItemType::None;
    _yieldType->GetNode().SetActive(hasYield);
    // The yield widget is filled only when there is a yield to describe; otherwise it is hidden
    // and its old contents do not matter.
    if (hasYield)
        _yieldType->UpdateInfoBasedOnCurrentInstance(_decorData, _staticDecorData);
    _yieldCooldown->UpdateInfo(*_staticDecorData);
    if (_feedInstructions && _decorManager->DecorAtMaxLevel(*_decorData, *_staticDecorData))
        _feedInstructions->StartSequence();
}

} // namespace game
