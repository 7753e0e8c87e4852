/*
 * Draws one stored decoration as a card and turns touches on it into drags. The card looks up the
 * decoration's row when it is created, then SetupAsync fills the badges, level, yield and fusion
 * points and loads the picture last. The level panel and the card share the save record, so what
 * they draw comes from the live data. A press hands the record to the cursor manager and hides the
 * picture; the release either brings the picture and the count back or leaves the card as carried
 * away.
 */
#include "game/world/decor/menu/DecorCardDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/decor/menu/DecorYieldWidgets.h"

namespace game {

// The count

void SpeciesCountBadge::Describe(Fields<SpeciesCountBadge>& fields) {
    fields.Add("text", &SpeciesCountBadge::_speciesCountText);
    fields.Optional("count", &SpeciesCountBadge::_speciesCount);
}

void SpeciesCountBadge::IncrementSpeciesCount() {
    ++_speciesCount;
    UpdateTextDisplay();
}

void SpeciesCountBadge::DecrementSpeciesCount() {
    // At 1 this changes nothing, so a caller that means to undo it must first ask HasMultiple
    // whether the count will fall.
    _speciesCount = std::max(1, _speciesCount - 1);
    UpdateTextDisplay();
}

void SpeciesCountBadge::UpdateTextDisplay() {
    _speciesCountText->SetText(std::to_string(_speciesCount));
}

// The level

void DecorLevelInfo::Describe(Fields<DecorLevelInfo>& fields) {
    fields.Optional("uncommonBadge", &DecorLevelInfo::_uncommonBadgeImage);
    fields.Optional("rareBadge", &DecorLevelInfo::_rareBadgeImage);
    fields.Add("levelText", &DecorLevelInfo::_levelText);
    fields.Add("progressBar", &DecorLevelInfo::_progressBar);
    fields.Add("progressFill", &DecorLevelInfo::_progressFill);
    fields.Add("upgradeText", &DecorLevelInfo::_upgradeTextContainer);
    fields.Add("upgradeAmount", &DecorLevelInfo::_upgradeAmountText);
    fields.Add("maxLevelBanner", &DecorLevelInfo::_maxLevelBanner);
}

// Keeps shared ownership of both records, so a later RefreshDisplay reads the current values. It
// must run before the first RefreshDisplay, which dereferences both.
void DecorLevelInfo::UpdateInfo(std::shared_ptr<EntityBucketDecorData> decorData,
                                std::shared_ptr<DecorStatsItem> staticDecorData) {
    _cachedDecorData = std::move(decorData);
    _cachedStaticDecorData = std::move(staticDecorData);
    RefreshDisplay();
}

void DecorLevelInfo::RefreshDisplay() {
    SetupRarityElements();
    UpdateLevelBadgeText();
    UpdateProgressBar();
}

void DecorLevelInfo::SetupRarityElements() {
    const Rarity rarity = _cachedStaticDecorData->Rarity();
    // The layout may leave either badge out, so a missing one is passed over.
    const auto show = [](const Ref<Node>& node, bool shown) {
        if (node)
            node->SetActive(shown);
    };
    if (rarity == Rarity::Rare) {
        show(_rareBadgeImage, true);
        show(_uncommonBadgeImage, false);
    } else if (rarity == Rarity::Uncommon) {
        show(_uncommonBadgeImage, true);
        show(_rareBadgeImage, false);
    }
    // The progress bar with its amount and the banner exclude each other: at the last level there
    // is no next cost to show.
    const bool atMax = DecorManager::DecorAtMaxLevel(*_cachedDecorData, *_cachedStaticDecorData);
    _progressBar->SetActive(!atMax);
    _upgradeTextContainer->SetActive(!atMax);
    _maxLevelBanner->SetActive(atMax);
}

void DecorLevelInfo::UpdateLevelBadgeText() {
    const int steps = static_cast<int>(_cachedStaticDecorData->Upgrades().size());
    // The stored count starts at 0 and the shown level at 1, capped at the number of upgrade
    // steps. With 5 steps, counts of 0, 3 and 5 show levels 1, 4 and 5.
    _levelText->SetText(std::to_string(std::min(_cachedDecorData->upgradeCount + 1, steps)));
}

void DecorLevelInfo::UpdateProgressBar() {
    // At the last level the bar and its text are hidden, so their old values can stay.
    if (DecorManager::DecorAtMaxLevel(*_cachedDecorData, *_cachedStaticDecorData))
        return;
    // The step at the current count holds the price of the next level; at() throws if the count
    // lies outside the list.
    const int cost =
        _cachedStaticDecorData->Upgrades().at(static_cast<size_t>(_cachedDecorData->upgradeCount)).cost;
    const int points = DecorManager::GetFusionPointsForDisplay(*_cachedDecorData, *_cachedStaticDecorData);
    _upgradeAmountText->SetText(fmt::format("{} / {}", points, cost));
    // 30 points of 120 fill 0.25 of the bar; the casts keep integer division from giving 0. A cost
    // of 0 fills the whole bar and avoids dividing by it.
    _progressFill->SetFillAmount(cost > 0 ? static_cast<float>(points) / static_cast<float>(cost) : 1.0f);
}

// The fusion points

void FusionIndicator::Describe(Fields<FusionIndicator>& fields) {
    fields.Add("text", &FusionIndicator::_fusionPoints);
}

std::string FusionIndicator::FusionText(int fusionXPGiven) {
    if (fusionXPGiven > 0)
        return "+" + std::to_string(fusionXPGiven);
    // Widened to 64 bits before the sign is turned, because negating the smallest int would
    // overflow.
    if (fusionXPGiven < 0)
        return "-" + std::to_string(-int64_t{fusionXPGiven});
    return "0";
}

void FusionIndicator::Setup(const DecorStatsItem& staticDecorData, DecorMenuContext menuContext) {
    // Both flags follow one test: when upgrading, the points are shown and stay; in any other
    // context the text is hidden at once and the node follows after the delay.
    _shouldDisplayFusionPoints = _shouldPersistDisplay = menuContext == DecorMenuContext::Upgrade;
    _fusionPoints->SetText(FusionText(staticDecorData.fusionXPGiven));
    _fusionPoints->GetNode().SetActive(_shouldDisplayFusionPoints);
    // Only a live indicator starts its fade here; a hidden one leaves that to OnEnable. The
    // running fade is killed first, so the delay counts afresh from this call.
    if (IsActiveAndEnabled() && !_shouldPersistDisplay) {
        KillFadeSequence();
        _fade.emplace(CancellationSource::Linked({ActiveToken()}));
        FadeOut(_fade->Token()).Forget();
    }
}

void FusionIndicator::OnEnable() {
    if (_shouldPersistDisplay)
        return;
    _fade.emplace(CancellationSource::Linked({ActiveToken()}));
    FadeOut(_fade->Token()).Forget();
}

// Cancels before letting go of the source, since the waiting task holds only a token. With no fade
// running it does nothing, so OnDisable can call it each time.
void FusionIndicator::KillFadeSequence() {
    if (_fade)
        _fade->Cancel();
    _fade.reset();
}

Task<> FusionIndicator::FadeOut(CancellationToken token) {
    co_await Delay(1.5f, token);
    // Hiding the node disables this component, and OnDisable then clears the finished fade.
    GetNode().SetActive(false);
}

// The card

void DecorCardDisplay::Describe(Fields<DecorCardDisplay>& fields) {
    fields.Add("picture", &DecorCardDisplay::_heroAsyncImage);
    fields.Optional("ghost", &DecorCardDisplay::_ghost);
    fields.Add("newBadge", &DecorCardDisplay::_newBadge);
    fields.Add("countBadge", &DecorCardDisplay::_speciesCountBadge);
    fields.Add("levelInfo", &DecorCardDisplay::_levelInfo);
    fields.Add("yieldDisplay", &DecorCardDisplay::_combinedDecorYieldDisplay);
    fields.Add("fusionIndicator", &DecorCardDisplay::_fusionIndicator);
    fields.Add("background", &DecorCardDisplay::_background);
    fields.Add("regularBackground", &DecorCardDisplay::_regularBackgroundSprite);
    fields.Add("rareBackground", &DecorCardDisplay::_rareOrEpicBackgroundSprite);
    fields.Add("eventBackground", &DecorCardDisplay::_activeEventBackgroundSprite);
    fields.Add("abilityName", &DecorCardDisplay::_abilityNameTxt);
    fields.Add("abilityNameObject", &DecorCardDisplay::_abilityNameGameObject);
}

void DecorCardDisplay::Inject(Injector& inject) {
    inject(_decorStatsDatabaseTable, _abilityStrategyFactory, _decorCursorManager, _decorMenuController,
           _decorManager);
}

// Needs the record from Construct and the injected table. The picture stays hidden until
// SetupAsync has a sprite for it.
void DecorCardDisplay::OnCreated() {
    _staticDecorData = _decorStatsDatabaseTable->GetItemSynchronous(_decorData->speciesID);
    ShowPicture(false);
}

bool DecorCardDisplay::IsNew() const {
    return _decorData->newDecor;
}

bool DecorCardDisplay::IsPictureShown() const {
    return _heroAsyncImage->GetNode().IsActive();
}

// The ghost stands in only while the picture is hidden, the card is picked up and a sprite has
// been copied to it. Callers therefore change _pickedUp before they call this.
void DecorCardDisplay::ShowPicture(bool shown) {
    _heroAsyncImage->GetNode().SetActive(shown);
    if (_ghost)
        _ghost->GetNode().SetActive(!shown && _pickedUp && _ghost->GetSprite());
}

void DecorCardDisplay::OnEnable() {
    _newBadge->SetActive(_decorData->newDecor);
    _wasShown = true;
}

void DecorCardDisplay::OnDisable() {
    // A decoration counts as new until the player has seen its card.
    if (!std::exchange(_wasShown, false))
        return;
    // This writes to the shared save record, so whatever reads the flag after the card is hidden
    // sees the decoration as no longer new.
    _decorData->newDecor = false;
    _newBadge->SetActive(false);
}

Task<> DecorCardDisplay::SetupAsync() {
    const CancellationToken token = DestroyToken();
    // A species without a row leaves the card without a picture.
    if (!_staticDecorData)
        co_return;
    const Rarity rarity = _staticDecorData->Rarity();
    const bool activeEvent = _decorManager->IsActiveEventDecor(_decorData);
    // Rare and epic cards wear the event background only while their event runs; the others wear
    // it whenever their row is marked as an event's.
    if (rarity == Rarity::Rare || rarity == Rarity::Epic)
        _background->SetSprite(activeEvent ? _activeEventBackgroundSprite : _rareOrEpicBackgroundSprite);
    else
        _background->SetSprite(_staticDecorData->isEvent ? _activeEventBackgroundSprite
                                                         : _regularBackgroundSprite);
    // Upgradeable decorations show a level and never a count. A new one hides its count as well,
    // leaving the room to the new badge.
    _speciesCountBadge->GetNode().SetActive(_speciesCountBadge->HasMultiple() && !IsNew() &&
                                            !_staticDecorData->IsUpgradeable());
    _levelInfo->GetNode().SetActive(_staticDecorData->IsUpgradeable());
    if (_staticDecorData->IsUpgradeable())
        _levelInfo->UpdateInfo(_decorData, _staticDecorData);
    // An id that names no ability gives null here, and the card then shows ordinary yields.
    if (_staticDecorData->IsAbilityDecor())
        _abilityStrategy = _abilityStrategyFactory->CreateAbiliyStrategy(*_staticDecorData);
    UpdateYieldDisplayInfo();
    _fusionIndicator->Setup(*_staticDecorData, _decorMenuController->GetCurrentDecorMenuContext());
    const auto& sprites = _staticDecorData->SpritePaths();
    if (sprites.empty())
        co_return;
    // The upgrade count picks the picture, held within the list: with 3 paths, counts of 0, 2 and
    // 7 take indexes 0, 2 and 2, and a negative count takes 0. The check for an empty list above
    // keeps size() - 1 from wrapping round.
    const size_t stage =
        std::min(static_cast<size_t>(std::max(_decorData->upgradeCount, 0)), sprites.size() - 1);
    co_await _heroAsyncImage->LoadSpriteFromAtlasAsync(_staticDecorData->setID, sprites[stage], token);
    // The card may have been destroyed during the load, so its members are not touched before this
    // check.
    if (token.IsCancelled())
        co_return;
    if (_ghost)
        _ghost->SetSprite(_heroAsyncImage->GetSprite());
    // If the player picked the card up during the load, the picture stays hidden until OnPointerUp
    // returns it.
    if (!_pickedUp)
        ShowPicture(true);
}

void DecorCardDisplay::UpdateYieldDisplayInfo() {
    if (_abilityStrategy) {
        _combinedDecorYieldDisplay->GetNode().SetActive(false);
        _abilityNameGameObject->SetActive(true);
        _abilityNameTxt->SetText(_abilityStrategy->GetLocalisationName());
        return;
    }
    _combinedDecorYieldDisplay->UpdateInfoBasedOnCurrentInstance(_decorData, _staticDecorData);
    _combinedDecorYieldDisplay->GetNode().SetActive(true);
    _abilityNameGameObject->SetActive(false);
}

void DecorCardDisplay::OnPointerDown(const PointerEventPtr& event) {
    // A refused pick-up leaves the picture and the count as they were.
    if (!_decorCursorManager->ProcessDecorPickUp(_decorData, {event->position.x, event->position.y, 0}))
        return;
    _pickedUp = true;
    ShowPicture(false);
    // A count of 1 stays, and so must not rise again when the decoration comes back.
    _countLowered = _speciesCountBadge->HasMultiple();
    _speciesCountBadge->DecrementSpeciesCount();
}

void DecorCardDisplay::OnPointerUp(const PointerEventPtr& event) {
    // The cursor manager is told of the release even if this card was never picked up; the card's
    // own state matters only after that.
    const std::optional<std::string> slot = _decorCursorManager->ProcessDecorDrop(
        _decorData, {event->position.x, event->position.y, 0}, event->releasedOverScreen);
    if (!_pickedUp)
        return;
    // A drop on a slot while placing leaves the picture hidden and the count lowered. Without a
    // slot, or when upgrading, the card takes its decoration back.
    if (!slot || _decorMenuController->GetCurrentDecorMenuContext() == DecorMenuContext::Upgrade) {
        _pickedUp = false;
        ShowPicture(true);
        if (std::exchange(_countLowered, false))
            _speciesCountBadge->IncrementSpeciesCount();
    }
}

const RegisterComponent<SpeciesCountBadge, DecorLevelInfo, FusionIndicator, DecorCardDisplay> REGISTERED;

} // namespace game
