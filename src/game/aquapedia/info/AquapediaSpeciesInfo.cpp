/*
 * Shows one species' screen and pays out its challenge. The controller loads the view and gives it
 * an id; the view looks the species up, lays out either a silhouette with a tip or the crafting
 * page, and hands the species to the info page, which picks challenge or facts by the claim level.
 * Texts are laid out at once, while pictures load under a token that the next Refresh cancels. The
 * reward sequence spans many frames, and UpdateInfo sets _interruptRewardSequence to tell it that
 * the page was laid out again meanwhile. News of a created species travels back from crafting page
 * to view to controller.
 */
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"

#include "engine/render/Sprites.h"
#include "engine/render/text/RichText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/constants/SpriteKeys.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/aquapedia/book/AquapediaSpeciesCards.h"
#include "game/aquapedia/crafting/AquapediaSpeciesCraftingPage.h"
#include "game/aquapedia/info/AquapediaNavigationBar.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/save/buckets/CollectionDataBucket.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/RewardItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"

namespace game {
namespace {

const RegisterComponent<AquapediaSpeciesInfoPage, AquapediaSpeciesInfoView> REGISTERED;

} // namespace

void AquapediaSpeciesInfoPage::Describe(Fields<AquapediaSpeciesInfoPage>& fields) {
    fields.Add("facts", &AquapediaSpeciesInfoPage::_unlockedView);
    fields.Add("challenge", &AquapediaSpeciesInfoPage::_lockedView);
    fields.Add("challengeText", &AquapediaSpeciesInfoPage::_challengeDescTMP);
    fields.Add("reward1", &AquapediaSpeciesInfoPage::_rewardItem1);
    fields.Add("reward2", &AquapediaSpeciesInfoPage::_rewardItem2);
    fields.Add("collect", &AquapediaSpeciesInfoPage::_claimObject);
    fields.Optional("delayBeforeRevealMs", &AquapediaSpeciesInfoPage::_delayBeforeRevealMs);
    fields.Add("classification", &AquapediaSpeciesInfoPage::_classificationTMP);
    fields.Add("size", &AquapediaSpeciesInfoPage::_sizeTMP);
    fields.Add("region", &AquapediaSpeciesInfoPage::_regionTMP);
    fields.Add("description", &AquapediaSpeciesInfoPage::_speciesDescriptionTMP);
    fields.Add("map", &AquapediaSpeciesInfoPage::_map);
    fields.Add("range", &AquapediaSpeciesInfoPage::_range);
}

void AquapediaSpeciesInfoPage::Inject(Injector& inject) {
    inject(_collectionManager, _audioController, _localisationProvider, _inventoryManager);
}

// Only the click is wired here; a collect object that has no Button is left without a handler.
void AquapediaSpeciesInfoPage::OnCreated() {
    if (const Ref<Button> button = _claimObject->Get<Button>())
        button->OnClick.Add(this, &AquapediaSpeciesInfoPage::HandleOnCollectClicked);
}

// Inactive graphics are included, so parts hidden at the moment have the right alpha when they are
// switched on later.
void AquapediaSpeciesInfoPage::SetAlpha(Node& layout, float alpha) {
    for (const Ref<Graphic>& graphic : layout.GetAllInChildren<Graphic>(Inactive::Include))
        graphic->SetAlpha(alpha);
}

// Lays the page out afresh from the saved claim level, so it can be called at any moment, even
// halfway through a reward sequence. Both layouts go back to full alpha because FadeLayout may
// have left them partly or wholly transparent.
void AquapediaSpeciesInfoPage::UpdateInfo(std::shared_ptr<EntityStatsItem> species) {
    _species = std::move(species);
    const std::string& id = _species->ID();
    const ChallengeClaimLevel level = _collectionManager->GetSpeciesChallengeClaimLevel(id);
    _unlockedView->SetActive(level == ChallengeClaimLevel::Claimed);
    _lockedView->SetActive(level != ChallengeClaimLevel::Claimed);
    SetAlpha(*_unlockedView, 1);
    SetAlpha(*_lockedView, 1);
    _rewardItem1->ResetVisibility();
    _rewardItem2->ResetVisibility();
    if (level != ChallengeClaimLevel::Claimed) {
        _challengeDescTMP->SetText(_localisationProvider->GetString(
            SPECIES_CHALLENGE_DESC, {_localisationProvider->GetString(_species->name)}));
        // The page has two reward slots, so a third reward would be granted on collecting but not
        // pictured here.
        const auto& rewards = _species->ChallengeRewards();
        if (!rewards.empty())
            _rewardItem1->ShowRewardWithNameAsync(rewards[0], false, DestroyToken()).Forget();
        if (rewards.size() > 1)
            _rewardItem2->ShowRewardWithNameAsync(rewards[1], false, DestroyToken()).Forget();
    }
    // At ReadyToClaim the facts are filled while their layout is still hidden; at Incomplete they
    // are left unfilled.
    if (level != ChallengeClaimLevel::Incomplete)
        FillFacts();
    _claimObject->SetActive(level == ChallengeClaimLevel::ReadyToClaim);
    // A sequence still running sees this after its current wait and gives way. PlayRewardSequence
    // clears it when it starts.
    _interruptRewardSequence = true;
}

// A value that is no key is escaped, so that characters in it which would count as rich text
// markup are shown literally.
std::string AquapediaSpeciesInfoPage::FactText(const ILocalisationProvider& texts, const std::string& value) {
    return texts.ContainsString(value) ? texts.GetString(value) : RichText::Escape(value);
}

// The scientific name is shown as the row holds it, size and region go through FactText, and the
// fact is looked up as a text key. The range sprite is named by prefix and id: an id of "Cod"
// gives "SpeciesCod".
void AquapediaSpeciesInfoPage::FillFacts() {
    _classificationTMP->SetText(_species->sciName);
    _sizeTMP->SetText(FactText(*_localisationProvider, _species->size));
    _regionTMP->SetText(FactText(*_localisationProvider, _species->location));
    _map->ShowRegions(_species->regionCodes);
    _range->SetSprite(Sprites::Find(RANGE_ATLAS, RANGE_PREFIX + _species->ID()));
    _speciesDescriptionTMP->SetText(_localisationProvider->GetString(_species->fact));
}

void AquapediaSpeciesInfoPage::HandleOnCollectClicked() {
    // Collect is wired when the page is made, before it is given its species.
    if (!_species)
        return;
    // Hidden before anything is granted, so the button cannot be pressed again while the sequence
    // plays.
    _claimObject->SetActive(false);
    _audioController->PlayAudioEvent("SFX/sfx_com_pop_chest_purple");
    const std::string& id = _species->ID();
    // The rewards are the player's now; what follows only shows them.
    _inventoryManager->TryModifyAmounts(_species->ChallengeRewards(), 1, "SpeciesChallengeReward" + id, true);
    // The claim is recorded before the sequence starts. If UpdateInfo interrupts the animation, it
    // then reads the level as Claimed and shows the facts, not the challenge with its collect
    // button.
    _collectionManager->MarkSpeciesChallengeClaimed(id);
    PlayRewardSequence().Forget();
}

// Plays the change from challenge to facts: rewards fly, a pause, the challenge fades out, the
// facts fade in. After each wait the flag is checked, since another species may have been laid out
// by then; UpdateInfo(_species) then restores the alphas and views for whichever species the page
// now holds, and the rest of the sequence is dropped.
Task<> AquapediaSpeciesInfoPage::PlayRewardSequence() {
    _interruptRewardSequence = false;
    // Both flights are started without waiting, so they run side by side and a slow one does not
    // hold up the reveal.
    FlyReward(_rewardItem1).Forget();
    FlyReward(_rewardItem2).Forget();
    // The field is in milliseconds and Delay takes seconds: the default 1000 becomes 1.0.
    co_await Delay(static_cast<float>(_delayBeforeRevealMs) / 1000.0f, DestroyToken());
    if (_interruptRewardSequence) {
        UpdateInfo(_species);
        co_return;
    }
    co_await FadeLayout(_lockedView, 1, 0, 1);
    if (_interruptRewardSequence) {
        UpdateInfo(_species);
        co_return;
    }
    // The fade may stop just short of 0, so the layout is switched off to remove what is left of
    // it.
    _lockedView->SetActive(false);
    _unlockedView->SetActive(true);
    FillFacts();
    _audioController->PlayAudioEvent("SFX/sfx_mission_complete");
    co_await FadeLayout(_unlockedView, 0, 1, 1);
    if (_interruptRewardSequence)
        UpdateInfo(_species);
}

Task<> AquapediaSpeciesInfoPage::FlyReward(Ref<RewardItem> reward) {
    try {
        co_await reward->ClaimReward();
    } catch (const std::runtime_error& error) {
        // The reward is the player's already; only its flight to the HUD is missed.
        Log::Warning("A challenge reward could not fly to the HUD: {}", error.what());
    }
}

// Each frame moves alpha by the frame's share of the duration: at 0.02 s a frame and 1 s in total,
// a fade from 1 to 0 takes steps of 0.02 and ends near 0.04. The min and max keep a long frame
// from overshooting the target. The starting alpha is set before the first wait, so a layout just
// switched on does not flash up opaque.
Task<> AquapediaSpeciesInfoPage::FadeLayout(Ref<Node> layout, float from, float to, float seconds) {
    float alpha = from;
    SetAlpha(*layout, alpha);
    while (std::abs(alpha - to) > 0.05f) {
        const float step = Time::Delta() / seconds;
        alpha = to > alpha ? std::min(alpha + step, to) : std::max(alpha - step, to);
        SetAlpha(*layout, alpha);
        co_await NextFrame(DestroyToken());
    }
}

void AquapediaSpeciesInfoView::Describe(Fields<AquapediaSpeciesInfoView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("locked", &AquapediaSpeciesInfoView::_locked);
    fields.Add("silhouette", &AquapediaSpeciesInfoView::_silhouetteImage);
    fields.Add("unlockTip", &AquapediaSpeciesInfoView::_unlockTip);
    fields.Add("unlocked", &AquapediaSpeciesInfoView::_unlocked);
    fields.Add("craftingPage", &AquapediaSpeciesInfoView::_craftingPage);
    fields.Add("infoPage", &AquapediaSpeciesInfoView::_infoPage);
    fields.Add("navigationBar", &AquapediaSpeciesInfoView::navigationBar);
}

void AquapediaSpeciesInfoView::Inject(Injector& inject) {
    inject(_collectionManager, _speciesDatable, _audioController, _speciesReference, _localisationProvider);
    // Optional, so the view also works where no event loader is bound; UnlockTip tests for it.
    inject.Optional(_playerEventLoader);
}

void AquapediaSpeciesInfoView::OnCreated() {
    ChildSceneView::OnCreated();
    _craftingPage->OnSpeciesCreated.Add(this, &AquapediaSpeciesInfoView::HandleOnSpeciesCreated);
    // The bar needs its provider before Refresh first asks it to show a card.
    navigationBar->SetupCollectionInfo(
        AquapediaNavigationTypes::Species,
        std::make_shared<AquapediaSpeciesCollectionProvider>(_collectionManager, _speciesReference));
    navigationBar->OnItemClicked.Add(this, &AquapediaSpeciesInfoView::HandleOnNavigationBarItemClicked);
}

Task<bool> AquapediaSpeciesInfoView::Startup(CancellationToken) {
    Log::Info("AquapediaSpeciesInfoView startup");
    return Completed(true);
}

Task<> AquapediaSpeciesInfoView::CleanupSelf() {
    _craftingPage->OnSpeciesCreated.Remove(this, &AquapediaSpeciesInfoView::HandleOnSpeciesCreated);
    navigationBar->OnItemClicked.Remove(this, &AquapediaSpeciesInfoView::HandleOnNavigationBarItemClicked);
    return {};
}

Task<> AquapediaSpeciesInfoView::ShowForIDAsync(std::string id) {
    GetNode().SetActive(true);
    co_await Refresh(std::move(id), true);
}

// Switches the screen to another species, the latest request winning. An unknown id throws
// std::invalid_argument. With updateNavigation false the bar is left as it is, which suits a click
// that came from the bar itself.
Task<> AquapediaSpeciesInfoView::Refresh(std::string id, bool updateNavigation) {
    _species = _speciesDatable->GetItemSynchronous(id);
    if (!_species)
        throw std::invalid_argument("No species " + id);
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    // Linked to the destroy token, so the loads stop either when a newer Refresh cancels them or
    // when the view goes away.
    _cancellationTokenSource = CancellationSource::Linked({DestroyToken()});
    const CancellationToken token = _cancellationTokenSource->Token();
    // Must come before the rendering below: this gives the crafting page its species, and
    // RenderAsync is passed nothing but the token.
    LayOutPages();
    if (updateNavigation)
        navigationBar->ShowForCardAsync(id, token).Forget();
    try {
        if (_species->UnlockLevel() != SpeciesUnlockLevel::Locked)
            co_await _craftingPage->RenderAsync(token);
        else
            co_await _silhouetteImage->LoadSpriteFromAtlasAsync(
                _species->set, FishConstants::GetSpritePathForSpeciesID(id), token);
    } catch (const Cancelled&) {
        // Being overtaken by a newer Refresh is normal, so the caller sees an ordinary finish and
        // not an exception.
        co_return;
    }
}

void AquapediaSpeciesInfoView::LayOutPages() {
    const bool locked = _species->UnlockLevel() == SpeciesUnlockLevel::Locked;
    _unlocked->SetActive(!locked);
    _locked->SetActive(locked);
    if (locked)
        _unlockTip->SetText(UnlockTip());
    else
        _craftingPage->UpdateInfo(_species);
    _infoPage->UpdateInfo(_species);
}

// Picks the tip by the first case that fits, so the order matters. A species with none before it
// in its set gets the general tip even in an event set, because that test comes first.
std::string AquapediaSpeciesInfoView::UnlockTip() const {
    const std::string& id = _species->ID();
    const std::shared_ptr<EntityStatsItem> previous = _collectionManager->GetSpeciesInSetByOffset(id, -1);
    if (!previous)
        return _localisationProvider->GetString("UNDISCOVERED_SPECIES");
    const std::shared_ptr<SetStatsItem> set = _species->SetDetails();
    // Without an event loader, an event set gets the tip for an event that is not current.
    if (set && set->IsEventSet())
        return _localisationProvider->GetString(_playerEventLoader &&
                                                        _playerEventLoader->IsEventSpeciesSet(set->id)
                                                    ? "UNDISCOVERED_CURRENT_EVENT_SPECIES"
                                                    : "UNDISCOVERED_EVENT_SPECIES");
    // The tip names the previous species and how many more releases it needs: with 10 required and
    // 4 counted, it says 6.
    if (previous->UnlockLevel() == SpeciesUnlockLevel::Discovered) {
        const int needed = _collectionManager->GetTotalRequiredReleaseCountForMilestone(
                               previous->ID(), static_cast<int>(Milestone::Established)) -
                           _collectionManager->GetCurrentMilestoneReleaseCount(previous->ID());
        return _localisationProvider->GetString(
            "UNDISCOVERED_NEXT_SPECIES",
            {std::to_string(needed), _localisationProvider->GetString(previous->name)});
    }
    return _localisationProvider->GetString("UNDISCOVERED");
}

void AquapediaSpeciesInfoView::UpdateSpawnCount(int count) {
    _craftingPage->UpdateSpawnCount(count);
}

void AquapediaSpeciesInfoView::HandleOnCloseClicked() {
    OnCloseRequested.Raise();
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
}

void AquapediaSpeciesInfoView::HandleOnNavigationBarItemClicked(const std::string& itemID) {
    Refresh(itemID, false).Forget();
}

void AquapediaSpeciesInfoView::HandleOnSpeciesCreated() {
    // Raised before the close request, while the controller is still subscribed; its
    // StopController takes the handler off.
    OnSpeciesCreated.Raise(_species->ID());
    OnCloseRequested.Raise();
}

// Loads the view if need be, then shows the species on it. Asking again while the same view is
// open does not add the handler twice, which would make one creation be reported twice.
Task<> AquapediaSpeciesInfoController::ShowForIDAsync(std::string speciesID, CancellationToken token) {
    co_await LoadView(token);
    const Ref<AquapediaSpeciesInfoView> view = View();
    if (view && _subscribedView != view) {
        _subscribedView = view;
        view->OnSpeciesCreated.Add(this, &AquapediaSpeciesInfoController::HandleOnSpeciesCreated);
    }
    if (token.IsCancelled()) {
        // The book closed while the page opened: a page with no species is not left over the pond.
        co_await UnloadView();
        // Thrown once the view is unloaded, so the caller learns of the cancellation and no
        // species is shown.
        token.ThrowIfCancelled();
    }
    if (view)
        co_await view->ShowForIDAsync(std::move(speciesID));
}

// OnDisplayed is raised after the base has started, and not at all if it reports failure.
Task<bool> AquapediaSpeciesInfoController::StartController(CancellationToken token) {
    const bool started = co_await ChildSceneController::StartController(token);
    if (started)
        OnDisplayed.Raise();
    co_return started;
}

Task<> AquapediaSpeciesInfoController::StopController() {
    if (const Ref<AquapediaSpeciesInfoView> view = View())
        view->OnSpeciesCreated.Remove(this, &AquapediaSpeciesInfoController::HandleOnSpeciesCreated);
    // Forgotten so that the next view to be loaded is subscribed to afresh.
    _subscribedView = {};
    return {};
}

// With no view loaded the count is dropped, not kept for later.
void AquapediaSpeciesInfoController::UpdateSpawnCount(int spawnCount) {
    if (const Ref<AquapediaSpeciesInfoView> view = View())
        view->UpdateSpawnCount(spawnCount);
}

} // namespace game
