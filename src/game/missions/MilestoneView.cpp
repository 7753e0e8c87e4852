/*
 * Queues discoveries and milestones and shows each in a popup whose layout, texts and pictures
 * depend on its `MilestoneType`. The controller's queue methods feed one deque; the first caller
 * runs it and later ones wait for that run to end. For each entry the run loads the view, starts
 * `ShowViewAsync`, and polls `_closeRequested` every frame until the view raises
 * `OnCloseRequested` or a back press sets the flag. In the view, `_interactable` lets one press
 * through per popup, and `HideAsync` plays the hide clip before it asks to be closed.
 */
#include "game/missions/MilestoneView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventHud.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/PopupLimiter.h"
#include "game/progression/CollectionManager.h"
#include "game/shell/BackButtonProvider.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

const RegisterComponent<MilestoneView> REGISTERED;

// `Prefix` picks one of these and the callers add `ShowUp` or `HideOff`, which gives clip names
// such as `NewSpeciesShowUp` and `DiscoveryHideOff`. `Prefix` returns a reference, so the strings
// must outlive the call.
const std::string NEW_SPECIES_PREFIX = "NewSpecies";
const std::string DISCOVERY_PREFIX = "Discovery";

} // namespace

void MilestoneView::Describe(Fields<MilestoneView>& fields) {
    fields.Add("animation", &MilestoneView::_viewAnim);
    fields.Add("mainPanel", &MilestoneView::_mainPanel);
    fields.Add("mainPart", &MilestoneView::_mainPart);
    fields.Add("headerText", &MilestoneView::_headerText);
    fields.Add("titleText", &MilestoneView::_titleText);
    fields.Add("descriptionText", &MilestoneView::_descriptionText);
    fields.Add("itemImage", &MilestoneView::_speciesItemImage);
    fields.Add("rewardsButton", &MilestoneView::_rewardsButton);
    fields.Add("setStonePart", &MilestoneView::_setStonePart);
    fields.Add("setSpeciesImage", &MilestoneView::_setSpeciesImage);
    fields.Add("summonStoneImage", &MilestoneView::_summonStoneImage);
    fields.Add("setStoneTitleText", &MilestoneView::_setStoneTitleText);
    fields.Add("setStoneDescriptionText", &MilestoneView::_setStoneDescriptionText);
    fields.Add("newSpeciesPanel", &MilestoneView::_newSpeciesPanel);
    fields.Add("newSpeciesHeader", &MilestoneView::_newSpeciesHeader);
    fields.Add("newSpeciesTitleText", &MilestoneView::_newSpeciesTitleText);
    fields.Add("newSpeciesSciNameText", &MilestoneView::_newSpeciesSciNameText);
    // May be left out: `FillSpeciesDiscovered` tests the portrait before it uses it, and
    // `_popupTimeUntilDisappear` has a default of 3.
    fields.Optional("newSpeciesPortrait", &MilestoneView::_newSpeciesPortrait);
    fields.Add("confirmButton", &MilestoneView::_confirmButton);
    fields.Add("group", &MilestoneView::_group);
    fields.Add("newSpeciesConfirmButton", &MilestoneView::_newSpeciesConfirmButton);
    fields.Optional("timeUntilDisappear", &MilestoneView::_popupTimeUntilDisappear);
}

void MilestoneView::Inject(Injector& inject) {
    inject(_localizationProvider, _itemLocalizer, _collectionManager, _audioController, _speciesDatable,
           _setDatabase, _cameraController, _fishEntityPool);
    // Both event services may be absent. Without the loader an event milestone shows no reward,
    // and without the HUD controller the rewards button only closes the popup.
    inject.Optional(_playerEventLoader);
    inject.Optional(_playerEventHudController);
}

void MilestoneView::OnCreated() {
    _confirmButton->OnClick.Add(this, &MilestoneView::OnConfirmButtonClicked);
    _newSpeciesConfirmButton->OnClick.Add(this, &MilestoneView::OnConfirmButtonClicked);
    // `_rewardsButton` is a node, switched on and off as a whole, so its button has to be looked
    // up and is wired only if there is one.
    if (const Ref<Button> rewards = _rewardsButton->Get<Button>())
        rewards->OnClick.Add(this, &MilestoneView::OnRewardsButtonClicked);
}

// Ends the wait for a fish when the view is switched off without going through `HideAsync`.
// Nothing renews `_showing` once it is cancelled.
void MilestoneView::OnDisable() {
    _showing.Cancel();
}

const std::string& MilestoneView::Prefix() const {
    return _milestoneType == MilestoneType::SpeciesDiscovered ? NEW_SPECIES_PREFIX : DISCOVERY_PREFIX;
}

// A failed lookup gives an empty name, so the popup still appears without it. The plural depends
// on `amount` alone, since the item is reduced to a single one: amounts 0 and 1 give the singular,
// 2 the plural.
std::string MilestoneView::NameOf(const ItemInfo& item, int amount) const {
    try {
        return _itemLocalizer->GetLocalisedNameForItem(item.Single(), amount > 1);
    } catch (const std::exception&) {
        return {};
    }
}

// The type is stored first because `Prefix` reads it, both now and when hiding. Both panels stay
// off until `Fill` has set the texts, so no text from the layout or an earlier popup is seen. A
// new species uses its own panel and skips the milestone sound; a set stone uses the main panel
// with `_setStonePart` in place of `_mainPart`.
Task<> MilestoneView::ShowViewAsync(std::string id, MilestoneType type) {
    _milestoneType = type;
    _mainPanel->SetActive(false);
    _newSpeciesPanel->SetActive(false);
    _rewardsButton->SetActive(false);
    if (type != MilestoneType::SpeciesDiscovered)
        _audioController->PlayAudioEvent("SFX/stg_milestone_reached");
    Fill(id, type);
    _mainPanel->SetActive(type != MilestoneType::SpeciesDiscovered);
    _newSpeciesPanel->SetActive(type == MilestoneType::SpeciesDiscovered);
    _mainPart->SetActive(type != MilestoneType::SetStoneDiscovered);
    _setStonePart->SetActive(type == MilestoneType::SetStoneDiscovered);

    SetInteractable(false);
    _viewAnim->Stop();
    co_await Delay(_viewAnim->Play(Prefix() + "ShowUp"), DestroyToken());
    SetInteractable(true);
    // Closes the popup as a press would. If the player has already confirmed, `_interactable` is
    // false and the call does nothing. For this type the task therefore ends only after the extra
    // wait.
    if (type == MilestoneType::SpeciesDiscovered) {
        co_await Delay(_popupTimeUntilDisappear, DestroyToken());
        OnConfirmButtonClicked();
    }
}

// Without a reward the picture and the description are both hidden. With one, the text receives
// the amount and then the name, so a reward of 5 passes 5 and the plural.
void MilestoneView::ShowReward(const std::optional<ItemInfo>& reward, const std::string& descriptionKey) {
    _speciesItemImage->GetNode().SetActive(reward.has_value());
    _descriptionText->GetNode().SetActive(reward.has_value());
    if (!reward)
        return;
    _speciesItemImage->LoadItemSpriteAsync(*reward, DestroyToken()).Forget();
    _descriptionText->SetKeyAndUpdate(descriptionKey, {reward->Amount(), NameOf(*reward, reward->Amount())});
}

void MilestoneView::Fill(const std::string& id, MilestoneType type) {
    // `ShowReward` and `ShowEventMilestoneReward` may switch these two off, so each fill starts
    // with them on.
    _speciesItemImage->GetNode().SetActive(true);
    _descriptionText->GetNode().SetActive(true);
    switch (type) {
    case MilestoneType::ItemDiscovered:
    case MilestoneType::DecorDiscovered: {
        const ItemInfo item(id, 0);
        _headerText->SetKeyAndUpdate("DISCOVERY");
        _speciesItemImage->LoadItemSpriteAsync(item.Single(), DestroyToken()).Forget();
        _titleText->SetTextExplicit(NameOf(item));
        std::string description;
        // A missing description must not stop the popup: the text stays empty and the name and
        // picture still show.
        try {
            description = _itemLocalizer->GetLocalisedDescriptionForItem(item.Single());
        } catch (const std::exception&) {
        }
        _descriptionText->SetTextExplicit(description);
        break;
    }
    case MilestoneType::SpeciesMilestone: {
        const int milestone = _collectionManager->GetCurrentMilestoneForSpecies(id);
        if (milestone == 2)
            _headerText->SetKeyAndUpdate("POPUP_SPECIES_THRIVING");
        else if (milestone == 1)
            _headerText->SetKeyAndUpdate("POPUP_SPECIES_ESTABLISHED");
        // The species' name goes where the player reads the title.
        _titleText->SetTextExplicit(NameOf(ItemInfo(id, 0)));
        ShowReward(_collectionManager->GetRewardForSpeciesMilestoneSpeciesID(id, milestone),
                   "SPECIES_ESTABLISHED_REWARD");
        break;
    }
    case MilestoneType::SetMilestone: {
        // The id is that of a species, not of the set. The set found from it gives the milestone
        // and the title, while the reward is looked up with the species id.
        const std::string set = _collectionManager->GetSetFromSpeciesID(id);
        const int milestone = _collectionManager->GetCurrentMilestoneForSet(set);
        _headerText->SetKeyAndUpdate(milestone == 2   ? "POPUP_SET_THRIVING"
                                     : milestone == 1 ? "POPUP_SET_ESTABLISHED"
                                                      : "POPUP_SET_DISCOVERED");
        _titleText->SetTextExplicit(NameOf(ItemInfo(set, 0)));
        ShowReward(_collectionManager->GetRewardForSetMilestoneSpeciesID(id, milestone),
                   "SET_ESTABLISHED_REWARD");
        break;
    }
    case MilestoneType::EventMilestone: {
        // The id carries the level as decimal text, so "12" becomes 12. `std::stoi` throws on text
        // that does not start with a number or is out of range.
        const int level = std::stoi(id);
        _headerText->SetKeyAndUpdate("EVENT_DISCOVERY", {level});
        _rewardsButton->SetActive(true);
        ShowEventMilestoneReward(level);
        break;
    }
    case MilestoneType::SetStoneDiscovered: {
        const ItemInfo stone(id, 0);
        _headerText->SetKeyAndUpdate("DISCOVERY");
        const std::shared_ptr<SetStatsItem> set = _setDatabase->GetItemSynchronous(stone.Set());
        // The first species in sorted order stands for the set. When the set is unknown its
        // picture is not loaded, and the description gets an empty set name.
        if (set && !set->SortedSpeciesInSet().empty())
            _setSpeciesImage
                ->LoadItemSpriteAsync(ItemInfo(set->SortedSpeciesInSet().front()->id), DestroyToken())
                .Forget();
        _summonStoneImage->LoadItemSpriteAsync(stone.Single(), DestroyToken()).Forget();
        _setStoneTitleText->SetText(NameOf(stone));
        const std::string setName = set ? _localizationProvider->GetString(set->SetNameKey()) : std::string();
        _setStoneDescriptionText->SetText(
            _localizationProvider->GetString("POPUP_SET_DISCOVERED_DESC", {setName}));
        break;
    }
    // Not awaited, because it lasts until a fish of the species appears, while the popup has to
    // open at once.
    case MilestoneType::SpeciesDiscovered: FillSpeciesDiscovered(id).Forget(); break;
    }
}

// The reward stays empty when there is no loader, no active event, no milestone manager, or no
// reward for this level. Then the title is cleared and the picture and description are hidden.
// Decor and species have titles of their own; other rewards name their amount and item.
void MilestoneView::ShowEventMilestoneReward(int level) {
    std::optional<ItemInfo> reward;
    if (const std::shared_ptr<PlayerEventStrategy> strategy =
            _playerEventLoader ? _playerEventLoader->GetCurrentActivePlayerEventStrategy() : nullptr)
        if (strategy->MilestoneManager())
            reward = strategy->MilestoneManager()->GetRewardForMilestone(level);
    _speciesItemImage->GetNode().SetActive(reward.has_value());
    _descriptionText->GetNode().SetActive(reward.has_value());
    if (!reward) {
        _titleText->SetTextExplicit("");
        return;
    }
    _speciesItemImage->LoadItemSpriteAsync(*reward, DestroyToken()).Forget();
    if (reward->ItemType() == ItemType::Decor)
        _titleText->SetKeyAndUpdate("DECOR_NEW");
    else if (reward->ItemType() == ItemType::Species)
        _titleText->SetKeyAndUpdate("SPECIES_NEW_UNLOCKED");
    else
        _titleText->SetKeyAndUpdate("TICKET_EARNED", {reward->Amount(), NameOf(*reward, reward->Amount())});
    _descriptionText->SetKeyAndUpdate("CLAIM_EVENT_REWARD");
}

// Takes the id by value because the coroutine outlives the call in `Fill`, whose id is only a
// reference. A species missing from the table gets an empty scientific name.
Task<> MilestoneView::FillSpeciesDiscovered(std::string id) {
    _newSpeciesHeader->SetKeyAndUpdate("POPUP_NEW_SPECIES");
    _newSpeciesTitleText->SetTextExplicit(NameOf(ItemInfo(id, 0)));
    const std::shared_ptr<EntityStatsItem> species = _speciesDatable->GetItemSynchronous(id);
    _newSpeciesSciNameText->SetTextExplicit(species ? species->sciName : std::string());
    if (_newSpeciesPortrait)
        _newSpeciesPortrait->LoadItemSpriteAsync(ItemInfo(id), DestroyToken()).Forget();
    co_await FollowFirstFishOfSpecies(std::move(id));
}

// Looks for a fish once a frame. After each wait the token is tested before the pool is read
// again, as the view may be going away. The second test covers a fish that was there from the
// start, when the loop never runs. The camera keeps following until `HideAsync` stops it.
Task<> MilestoneView::FollowFirstFishOfSpecies(std::string speciesID) {
    const CancellationSource linked = CancellationSource::Linked({_showing.Token(), DestroyToken()});
    const CancellationToken token = linked.Token();
    while (_fishEntityPool->GetInSceneFish(speciesID).empty()) {
        co_await NextFrame(token);
        if (token.IsCancelled())
            co_return;
    }
    if (token.IsCancelled())
        co_return;
    // The guide often speaks of the new species meanwhile: the fish keeps above her panel.
    _cameraController->FollowCamera(&_fishEntityPool->GetInSceneFish(speciesID).front()->GetNode(), true);
}

void MilestoneView::SetInteractable(bool interactable) {
    _interactable = interactable;
    _group->SetInteractable(interactable);
}

// Reached from both confirm buttons, the new-species timer and the back button. The first call
// clears the flag, so later ones cannot start a second hide; calls while the popup is still coming
// in are ignored too.
void MilestoneView::OnConfirmButtonClicked() {
    if (!_interactable)
        return;
    SetInteractable(false);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    HideAsync(false).Forget();
}

void MilestoneView::OnRewardsButtonClicked() {
    if (!_interactable)
        return;
    SetInteractable(false);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    HideAsync(true).Forget();
}

// The fish search is cancelled before the clip, but the camera is released only after it, so the
// view does not jump while the popup is leaving. `OnCloseRequested` comes last because the
// controller answers it by unloading this view.
Task<> MilestoneView::HideAsync(bool openMilestoneTrack) {
    _showing.Cancel();
    co_await Delay(_viewAnim->Play(Prefix() + "HideOff"), DestroyToken());
    _cameraController->StopFollowCamera();
    if (openMilestoneTrack) {
        if (_playerEventHudController)
            _playerEventHudController->ShowMilestoneView();
    }
    OnCloseRequested.Raise();
}

void MilestoneController::Inject(Injector& inject) {
    SceneController::Inject(inject);
    // Each is tested before use: without the limiter a run starts without waiting for permission,
    // and without the provider the popup closes only through the view.
    inject.Optional(_backButtonProvider);
    inject.Optional(_popupLimiter);
}

// Blocking affects new requests only. Popups already in the queue are still shown.
void MilestoneController::OnCreated() {
    MessagePost::Listen(MessageIDs::BlockMilestonePopup, this, &MilestoneController::HandleBlock);
    MessagePost::Listen(MessageIDs::UnblockMilestonePopup, this, &MilestoneController::HandleUnblock);
}

// With a view, the press obeys the same rules as the confirm button. Without one nothing could
// raise `OnCloseRequested`, so the flag is set directly to end the wait in `ShowQueued`.
void MilestoneController::HandleBackButtonPressed() {
    if (const Ref<MilestoneView> view = View())
        view->OnConfirmButtonClicked();
    else
        _closeRequested = true;
}

bool MilestoneController::GetVisibility() const {
    const Ref<MilestoneView> view = View();
    return view && view->GetNode().IsActive();
}

// The queue methods from here on differ only in the type they pass, which decides how `Fill` reads
// the id: a species id for a set milestone, a level number for an event milestone.
Task<> MilestoneController::QueueSpeciesDiscoveredAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::SpeciesDiscovered, std::move(token));
}

Task<> MilestoneController::QueueSpeciesMilestoneAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::SpeciesMilestone, std::move(token));
}

Task<> MilestoneController::QueueSetMilestoneAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::SetMilestone, std::move(token));
}

Task<> MilestoneController::QueueDecorDiscoveredAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::DecorDiscovered, std::move(token));
}

Task<> MilestoneController::QueueCraftingItemDiscoveredAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::ItemDiscovered, std::move(token));
}

Task<> MilestoneController::QueueSetStoneDiscoveredAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::SetStoneDiscovered, std::move(token));
}

Task<> MilestoneController::QueueEventMilestoneAsync(std::string id, CancellationToken token) {
    return QueuePopupAsync(std::move(id), MilestoneType::EventMilestone, std::move(token));
}

// A blocked request ends at once, as if it had been shown. Otherwise the entry is queued before
// the check, so a run in progress picks it up; a caller that joins shares that run's outcome, and
// its token plays no part.
Task<> MilestoneController::QueuePopupAsync(std::string id, MilestoneType type, CancellationToken token) {
    if (blockMilestonePopup)
        co_return;
    _milestonesToShow.emplace_back(std::move(id), type);
    if (_sequenceCompletionSource) {
        co_await _sequenceCompletionSource->AsTask();
        co_return;
    }
    co_await RunSequence(std::move(token));
}

Task<> MilestoneController::RunSequence(CancellationToken token) {
    const TaskSource<> completion = _sequenceCompletionSource.emplace();
    const CancellationSource linked = CancellationSource::Linked({token, MasterCancellationToken()});
    const CancellationToken sequence = linked.Token();
    // The whole run waits its turn among the full-screen popups, and keeps it until the last is closed, so
    // that finds never stack over a level-up, a thank-you or a festival's farewell. It asks a frame late: the
    // screen that brought the finds, such as the thank-you for a purchase, asks in the same frame and so
    // comes first.
    PopupLimiter::Request request;
    // Kept for later because a catch handler cannot contain `co_await`, and the cleanup awaits
    // `UnloadView`.
    std::exception_ptr failure;
    try {
        token.ThrowIfCancelled();
        co_await NextFrame(sequence);
        if (_popupLimiter)
            request = co_await _popupLimiter->RequestPermission(
                "MilestoneController", 60, PopupLimiter::FullScreen, PopupLimiter::FullScreen, sequence);
        co_await ShowQueued(sequence);
    } catch (...) {
        failure = std::current_exception();
    }
    // However the run ends, it gives the screen back and lets the next find start a run of its own: a run
    // given up would otherwise keep every later find waiting for it for good.
    _sequenceCompletionSource.reset();
    // Empty when there is no limiter, or when the run failed before permission was granted.
    if (request)
        _popupLimiter->ReleasePermission(request);
    if (!failure) {
        completion.SetResult();
        co_return;
    }
    // The entry on show is still at the front, and the next run would otherwise start with it and
    // the rest.
    _milestonesToShow.clear();
    completion.SetError(failure);
    co_await UnloadView();
    std::rethrow_exception(failure);
}

Task<> MilestoneController::ShowQueued(CancellationToken sequence) {
    while (!_milestonesToShow.empty()) {
        co_await LoadView(sequence);
        sequence.ThrowIfCancelled();
        const Ref<MilestoneView> view = View();
        if (!view)
            throw MissingReference("MilestoneView did not load");
        // Cleared for each popup, since the previous one left it true and this one would close at
        // once.
        _closeRequested = false;
        view->OnCloseRequested.Add(this, [this] { _closeRequested = true; });
        const auto [id, type] = _milestonesToShow.front();
        view->ShowViewAsync(id, type).Forget();
        if (_backButtonProvider)
            _backButtonProvider->RegisterForBackbuttonCalls(this);
        // The back button must be given up on both ways out: a cancelled wait throws past the
        // normal unregistering below, so it is done here before the exception goes on to
        // `RunSequence`.
        try {
            while (!_closeRequested)
                co_await NextFrame(sequence);
        } catch (...) {
            if (_backButtonProvider)
                _backButtonProvider->UnregisterForBackbuttonCalls(this);
            throw;
        }
        if (_backButtonProvider)
            _backButtonProvider->UnregisterForBackbuttonCalls(this);
        co_await UnloadView();
        // Removed after unloading, so `MilestonesToShow` includes the popup on show, and finds
        // queued meanwhile are met by the loop's next test.
        _milestonesToShow.pop_front();
    }
}

} // namespace game
