/*
 * Runs the mission cards of the menu, the toast that reports progress on the HUD, and the button
 * that opens the menu. The menu fills its cards from the mission manager's active missions.
 * Collecting on a card raises one event that puts up the blocker and a second that reloads the
 * cards and takes it down. The toast queues strategies from the manager's update event, and a
 * single coroutine shows them in turn. The button redraws on the manager's events and on the
 * message that the menu broadcasts once its cards are loaded.
 */
#include "game/missions/MissionsMenu.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/config/BuildConfiguration.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/AsyncUtils.h"
#include "game/hud/RewardItem.h"
#include "game/missions/LevelUpView.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategy.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/MakesWayForGuide.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"

namespace game {
namespace {

const RegisterComponent<MissionInfoView> REGISTERED_CARD;
const RegisterComponent<MissionsMenuView> REGISTERED_MENU;
const RegisterComponent<MissionNotificationView> REGISTERED_TOAST;
const RegisterComponent<MissionsButton> REGISTERED_BUTTON;

/// How long a toast that is shown may be left without a clear place, as when the guide comes in over it
/// or the hand points under it, before it goes to wait for room: a moment's overlap as things move is left
/// alone.
constexpr float ROOM_PATIENCE_SECONDS = 0.25f;

// These are the animator's trigger names. HIDE is also the state name that ShowMissions waits for,
// so the trigger and the state must share it.
constexpr const char* SHOW = "Show";
constexpr const char* HIDE = "Hide";

} // namespace

void PortraitInfo::Describe(Fields<PortraitInfo>& fields) {
    fields.Add("missionCategory", &PortraitInfo::missionCategory);
    fields.Add("incomplete", &PortraitInfo::portraitSpriteIncomplete);
    fields.Add("complete", &PortraitInfo::portraitSpriteComplete);
}

void MissionInfoView::Describe(Fields<MissionInfoView>& fields) {
    fields.Add("tick", &MissionInfoView::_tickImageObject);
    fields.Add("portrait", &MissionInfoView::_BryonyPortraitImage);
    fields.Add("portraitBackground", &MissionInfoView::_BryonyPortraitBackgroundImage);
    fields.Add("border", &MissionInfoView::_borderImage);
    fields.Add("borderSprites", &MissionInfoView::_borderSprites);
    fields.Add("portraits", &MissionInfoView::_portraitInfoObjects);
    fields.Add("portraitCompleteBackground", &MissionInfoView::_portraitCompleteBackgroundSprite);
    fields.Add("portraitIncompleteBackground", &MissionInfoView::_portraitIncompleteBackgroundSprite);
    fields.Add("collectButton", &MissionInfoView::_collectButtonObject);
    fields.Add("title", &MissionInfoView::_missionTitleText);
    fields.Add("description", &MissionInfoView::_missionDescriptionText);
    fields.Add("progressText", &MissionInfoView::_missionProgressText);
    fields.Add("progress", &MissionInfoView::_progressSlider);
    fields.Add("rewards", &MissionInfoView::_rewardItemsList);
    fields.Add("debugID", &MissionInfoView::_debugMissionID);
}

void MissionInfoView::Inject(Injector& inject) {
    inject(_missionManager, _audioController, _buildConfiguration, _peloraGameData);
}

void MissionInfoView::OnCreated() {
    // Decided here and not in Init, which only sets the text: a later change to either setting
    // does not reach a card that already exists.
    _debugMissionID->GetNode().SetActive(_buildConfiguration->DebugMenuEnabled() ||
                                         _peloraGameData->userData.enableDebug);
    if (const Ref<Button> collect = _collectButtonObject->Get<Button>())
        collect->OnClick.Add(this, &MissionInfoView::OnCollectButtonClicked);
}

void MissionInfoView::SetVisible(bool visible) {
    GetNode().SetActive(visible);
}

// Points the card at a mission and redraws it. It runs again on the same card when LoadMissions
// follows a collection, so each element is set for both the finished and the unfinished case, not
// just switched on.
void MissionInfoView::Init(const Ref<MissionStrategy>& strategy) {
    _missionStrategy = strategy;
    _missionDefinition = strategy->MissionDefinition();
    _missionInfoData = strategy->MissionInfoData();

    // The rewards fill in over time, and until then the tiles would still show the pictures of the
    // mission before.
    for (const Ref<RewardItem>& reward : _rewardItemsList)
        if (const Ref<Node> image = reward->ItemImage())
            image->SetActive(false);
    _missionTitleText->SetText(strategy->GetLocalisationTitle());
    _missionDescriptionText->SetText(strategy->GetLocalisationInstruction());
    _progressSlider->SetValue(strategy->GetProgress());
    _missionProgressText->SetText(strategy->GetProgressText());
    // Not awaited, so the rest of the card is drawn at once. The list is passed by value, which
    // keeps it alive while the coroutine is suspended.
    ShowRewards(_missionDefinition->rewards).Forget();

    // A mission without info data counts as unfinished, which keeps its collect button hidden.
    const bool complete = _missionInfoData && _missionInfoData->complete;
    _tickImageObject->SetActive(complete);
    _collectButtonObject->SetActive(complete);
    _progressSlider->GetNode().SetActive(!complete);
    const auto portrait = std::ranges::find(
        _portraitInfoObjects, _missionDefinition->CurrentMissionCategory(), &PortraitInfo::missionCategory);
    // A category without an entry leaves the image with the portrait it had.
    if (portrait != _portraitInfoObjects.end())
        _BryonyPortraitImage->SetSprite(complete ? portrait->portraitSpriteComplete
                                                 : portrait->portraitSpriteIncomplete);
    _BryonyPortraitBackgroundImage->SetSprite(complete ? _portraitCompleteBackgroundSprite
                                                       : _portraitIncompleteBackgroundSprite);
    // A finished mission takes sprite 0 and an unfinished one sprite 1; at() throws if the list is
    // too short for the one asked for.
    _borderImage->SetSprite(
        _borderSprites.at(complete ? MISSION_COMPLETE_BORDER_INDEX : MISSION_INCOMPLETE_BORDER_INDEX));

    // A mission whose prerequisites are not met has its card filled in all the same, but the card
    // stays hidden.
    SetVisible(strategy->PrerequisitesAreMet());
    _debugMissionID->SetText("ID: " + _missionDefinition->id);
}

// Fills the tiles one at a time, each awaited before the next, then hides those left over. With 2
// rewards and 4 tiles, tiles 0 and 1 are filled and 2 and 3 hidden; with 5 rewards and 4 tiles,
// the fifth reward is not shown.
Task<> MissionInfoView::ShowRewards(std::vector<std::string> rewards) {
    // The tiles of a mission shown before stop filling in.
    if (_showingRewards)
        _showingRewards->Cancel();
    // Linked to the destroy token, so this run ends either with the card or when a later call
    // cancels it. A later call also refills the optional that `showing` refers to, so after a wait
    // only the local token still belongs to this run.
    const CancellationSource& showing = _showingRewards.emplace(CancellationSource::Linked({DestroyToken()}));
    const CancellationToken token = showing.Token();
    _itemInfoList.clear();
    for (size_t i = 0; i < rewards.size() && i < _rewardItemsList.size(); ++i) {
        const ItemInfo item(rewards[i]);
        _itemInfoList.push_back(item);
        const Ref<RewardItem> slot = _rewardItemsList[i];
        co_await slot->ShowRewardWithNameAsync(item, false, token);
        // A newer run may have taken over the tiles and the item list during the wait, so this one
        // must leave without touching its slot.
        if (token.IsCancelled())
            co_return;
        slot->GetNode().SetActive(true);
        slot->ResetVisibility();
    }
    for (size_t i = rewards.size(); i < _rewardItemsList.size(); ++i)
        _rewardItemsList[i]->GetNode().SetActive(false);
}

void MissionInfoView::OnCollectButtonClicked() {
    if (!_missionDefinition || !_missionInfoData || !_missionInfoData->complete)
        return;
    CollectAsync().Forget();
}

// Collects the mission, sends its rewards flying, waits 1.5 seconds, shrinks the card over another
// 0.5, and only then reports the end. The menu's blocker stays up for those two seconds or so,
// from the first event to the second.
Task<> MissionInfoView::CollectAsync() {
    _audioController->PlayAudioEvent("SFX/sfx_mission_claim");
    // Pressed, it has done its work: kept while the rewards fly out of their tiles, it asked for a collection
    // over tiles that were already empty.
    _collectButtonObject->SetActive(false);
    OnDisplayBlockerRequested.Raise(this);
    // Held in a local, so that the rewards flown below are those of the mission collected, even if
    // the card is given another one meanwhile.
    const std::shared_ptr<MissionDefinition> definition = _missionDefinition;
    _missionManager->CollectMission(definition->id);
    // Collecting runs code outside this card, which may be gone by the time the call returns, so
    // this is checked before any member is used again.
    if (IsDestroyed())
        co_return;
    // The tiles leave with their rewards: the card closes a moment later, and its empty wells meanwhile
    // looked as if something were still to come.
    for (size_t i = 0; i < definition->rewards.size() && i < _rewardItemsList.size(); ++i)
        if (_rewardItemsList[i]->Item())
            FlyRewardToCounter(_rewardItemsList[i], true).Forget();
    co_await Delay(WAIT_TIME_FOR_REWARD, DestroyToken());
    co_await AsyncUtils::ScaleTransform(&GetNode(), SCALE_DURATION, {1, 1}, {0, 0}, DestroyToken(), {},
                                        [](float t) { return Eased(Ease::InBack, t); });
    // A card destroyed while it shrank stops here: its node is left alone and no event is raised.
    DestroyToken().ThrowIfCancelled();
    SetVisible(false);
    // The shrink ended at scale zero. The size is restored only once the card is hidden, so it
    // does not flash up, and the next Init finds it at full size.
    GetNode().SetLocalScale(1);
    // Raised last, because the menu answers by loading its cards again, and this card may be given
    // its next mission within the call.
    OnMissionCollected.Raise(this);
}

void MissionsMenuView::Describe(Fields<MissionsMenuView>& fields) {
    fields.Add("closeButton", &MissionsMenuView::CloseButton);
    fields.Add("blocker", &MissionsMenuView::blockerPanel);
    fields.Add("cards", &MissionsMenuView::_missionInfoViews);
    fields.Add("noMissionsText", &MissionsMenuView::_noMissionsText);
}

void MissionsMenuView::Inject(Injector& inject) {
    inject(_missionManager, _audioController);
    inject.Optional(_softGuidanceViewController);
}

Task<bool> MissionsMenuView::Startup(CancellationToken) {
    CloseButton->OnClick.AddUnique(this, &MissionsMenuView::OnCloseClicked);
    LoadMissions();
    if (_softGuidanceViewController && _softGuidanceViewController->IsLoaded())
        _softGuidanceViewController->SetVisibility(false);
    // Sent after LoadMissions, which marks the missions as viewed: MissionsButton answers by
    // reading those marks again for its badge.
    MessagePost::Broadcast(MessageIDs::OnMissionMenuViewed);
    co_return true;
}

Task<> MissionsMenuView::CleanupSelf() {
    // Also when the hint has ended meanwhile: the next one must not start hidden.
    if (_softGuidanceViewController)
        _softGuidanceViewController->SetVisibility(true);
    co_return;
}

// The view does not close itself; it raises the request and leaves the closing to whoever listens.
void MissionsMenuView::OnCloseClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    OnCloseRequested.Raise();
}

void MissionsMenuView::LoadMissions() {
    // A copy: the cards collect, and the manager's list changes under them.
    const std::vector<MissionManager::Strategy> missions = _missionManager->ActiveMissions();
    // A list holding only missions with unmet prerequisites is treated like an empty one, and the
    // text shows for both.
    const bool anyShown = std::ranges::any_of(
        missions, [](const MissionManager::Strategy& mission) { return mission->PrerequisitesAreMet(); });
    _noMissionsText->SetActive(!anyShown);
    // The cards are left as they stand. After a collection, CollectAsync has already hidden the
    // card concerned.
    if (!anyShown)
        return;
    for (const MissionManager::Strategy& mission : missions) {
        // The category's number is the index of its card, so the scene must list the cards in the
        // order of the enum; at() throws for a category without one. If two missions shared a
        // category, the later in the list would be left on the card.
        const size_t category = static_cast<size_t>(mission->MissionDefinition()->CurrentMissionCategory());
        const Ref<MissionInfoView> card = _missionInfoViews.at(category);
        card->Init(mission.get());
        // LoadMissions runs again after a collection, and cards that still have their handlers
        // must not get them twice.
        card->OnMissionCollected.AddUnique(this, &MissionsMenuView::HandleMissionCollected);
        card->OnDisplayBlockerRequested.AddUnique(this, &MissionsMenuView::HandleDisplayBlockerRequested);
        if (mission->MissionInfoData())
            mission->MissionInfoData()->hasBeenViewed = true;
    }
}

void MissionsMenuView::HandleDisplayBlockerRequested(const Ref<MissionInfoView>& card) {
    // Taken off for the length of one collection; LoadMissions adds it again when it next fills
    // this card.
    card->OnDisplayBlockerRequested.Remove(this, &MissionsMenuView::HandleDisplayBlockerRequested);
    blockerPanel->SetActive(true);
}

void MissionsMenuView::HandleMissionCollected(const Ref<MissionInfoView>& card) {
    _audioController->PlayAudioEvent("SFX/sfx_new_mission_available");
    card->OnMissionCollected.Remove(this, &MissionsMenuView::HandleMissionCollected);
    LoadMissions();
    // Taken down only after the reload, so the blocker stays up until the new contents are in
    // place.
    blockerPanel->SetActive(false);
}

void MissionsMenuController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject.Optional(_softGuidanceManager);
}

Task<> MissionsMenuController::ShowUI(CancellationToken token) {
    // Paused before the base class opens the scene, so the pause already holds while it loads.
    // UnloadView resumes the system.
    if (_softGuidanceManager)
        _softGuidanceManager->PauseSystem();
    co_await ChildSceneController::ShowUI(std::move(token));
}

// Not a coroutine itself: the hints resume as soon as it is called, and the base class's task is
// passed on to the caller.
Task<> MissionsMenuController::UnloadView() {
    if (_softGuidanceManager)
        _softGuidanceManager->ResumeSystem();
    return ChildSceneController::UnloadView();
}

void MissionNotificationView::Describe(Fields<MissionNotificationView>& fields) {
    fields.Add("root", &MissionNotificationView::_root);
    fields.Add("progress", &MissionNotificationView::_progressSlider);
    fields.Add("completeAnimation", &MissionNotificationView::_missionCompleteAnimation);
    fields.Add("completeText", &MissionNotificationView::_missionCompleteText);
    fields.Add("title", &MissionNotificationView::_localisedMissionTitle);
    fields.Add("animator", &MissionNotificationView::_showAnimator);
    fields.Add("image", &MissionNotificationView::_missionImage);
    // A scene that leaves this out keeps the default of 3 seconds.
    fields.Optional("showTime", &MissionNotificationView::_showTime);
    fields.Add("turtlePortrait", &MissionNotificationView::_bryonyPortraitComplete);
    fields.Add("crabPortrait", &MissionNotificationView::_willowPortraitComplete);
}

void MissionNotificationView::Inject(Injector& inject) {
    inject(_missionManager, _audioController);
    inject.Optional(_mapViewController);
}

void MissionNotificationView::OnCreated() {
    _makesWay = GetNode().Get<MakesWayForGuide>();
    _missionManager->OnMissionUpdated.Add(this, &MissionNotificationView::HandleOnMissionUpdated);
}

void MissionNotificationView::OnDestroy() {
    _missionManager->OnMissionUpdated.Remove(this, &MissionNotificationView::HandleOnMissionUpdated);
}

// Cuts short a toast whose node is switched off while it shows. The flag ends the wait for the
// hide animation, which might otherwise not finish. The timer is set to exactly the limit, so the
// display loop ends at the next counted frame: with a limit of 3, a frame of 0.02 brings it to
// 3.02.
void MissionNotificationView::OnDisable() {
    if (!_showingMissions)
        return;
    _hasBeenDisabled = true;
    _displayTimer = _showTime;
}

// False when there is no map controller, so the toast then neither waits for the map nor stops its
// clock.
bool MissionNotificationView::MapObscured() const {
    return _mapViewController && _mapViewController->MapObscured();
}

// An update to the mission at the front of the queue redraws its toast in place and restarts its
// time. Other missions join the queue, each strategy at most once.
void MissionNotificationView::HandleOnMissionUpdated(const Ref<MissionStrategy>& strategy) {
    // A queued mission may have ended meanwhile, as the developers' tools end them.
    if (!_missionsToShow.empty() && _missionsToShow.front() &&
        _missionsToShow.front()->ID() == strategy->ID() && !_hidingCurrentMission) {
        Refresh(strategy);
        _displayTimer = 0;
        return;
    }
    if (!strategy->PrerequisitesAreMet())
        return;
    if (std::ranges::find(_missionsToShow, strategy) == _missionsToShow.end())
        _missionsToShow.push_back(strategy);
    // One coroutine drains the whole queue; a second would fight it for the same nodes. If one is
    // running, it reaches the new entry in its turn.
    if (!_showingMissions)
        ShowMissions().Forget();
}

// A toast without the component is taken to have room at all times.
bool MissionNotificationView::HasRoom() const {
    return !_makesWay || _makesWay->IsClear();
}

// Shows the queue from the front until it is empty. An entry stays at the front while it is shown
// and is popped only afterwards, which is how HandleOnMissionUpdated recognises the mission on
// display.
Task<> MissionNotificationView::ShowMissions() {
    _showingMissions = true;
    // Clears the flag however the coroutine ends, an exception included. Left set, it would keep
    // later updates from starting the queue again.
    const ScopeExit done([this] { _showingMissions = false; });
    const CancellationToken token = DestroyToken();
    while (!_missionsToShow.empty()) {
        const Ref<MissionStrategy> head = _missionsToShow.front();
        if (!head) {
            _missionsToShow.pop_front();
            continue;
        }
        _showingMissionID = head->ID();
        Refresh(head);
        bool collected = false;
        // Shown again, with the rest of its time, after each time that it went to make room.
        for (bool first = true;; first = false) {
            // While the guide's panel and what she asks for leave it no place, it waits unseen.
            while (!HasRoom())
                co_await NextFrame(token);
            _root->SetActive(true);
            // The clock does not run during this wait, so a toast held up here loses none of its
            // time.
            while (!_showAnimator->IsInitialised() || MapObscured())
                co_await NextFrame(token);
            // Asked after the waits, as the mission may have been collected during them. It is
            // then skipped without being animated.
            if (first && _missionManager->IsMissionCollected(_showingMissionID)) {
                collected = true;
                break;
            }
            _showAnimator->SetTrigger(SHOW);
            // Later showings keep the timer: a toast with a limit of 3 that went at 1 second has 2
            // left when it comes back.
            if (first)
                _displayTimer = 0;
            float withoutRoom = 0;
            // Ends when the time is up or when room has been missing for more than 0.25 seconds in
            // a row. At 0.1 seconds a frame, withoutRoom reads 0.1, 0.2, 0.3 and the third frame
            // ends it; one frame with room sets it back to 0.
            while (_displayTimer <= _showTime && withoutRoom <= ROOM_PATIENCE_SECONDS) {
                co_await NextFrame(token);
                if (!MapObscured())
                    _displayTimer += Time::Delta();
                withoutRoom = HasRoom() ? 0 : withoutRoom + Time::Delta();
            }
            _showAnimator->SetTrigger(HIDE);
            // The state is read only after a frame has passed, which gives the trigger time to
            // act. A normalised time of 1 means the hide has played to its end. While the flag is
            // up, an update does not redraw the toast that is leaving.
            do {
                _hidingCurrentMission = true;
                co_await NextFrame(token);
                _hidingCurrentMission = false;
            } while (!(_showAnimator->StateName() == HIDE && _showAnimator->NormalisedTime() >= 1) &&
                     !_hasBeenDisabled);
            _root->SetActive(false);
            // Otherwise the toast left for want of room, and goes round again to wait for it.
            if (_displayTimer > _showTime || _hasBeenDisabled)
                break;
        }
        _showingMissionID.clear();
        _missionsToShow.pop_front();
        // The break for a collected mission skipped the hide, which is where the root is otherwise
        // switched off.
        if (collected)
            _root->SetActive(false);
        _hasBeenDisabled = false;
    }
}

// Draws the toast both when its turn comes and when its mission moves while on display. From a
// progress of 1 the finished look replaces the slider, and the sound plays with each such call.
void MissionNotificationView::Refresh(const Ref<MissionStrategy>& strategy) {
    _localisedMissionTitle->SetText(strategy->GetLocalisationTitle());
    // Any category but Turtle gets the second portrait, and so would one added later.
    _missionImage->SetSprite(strategy->MissionDefinition()->CurrentMissionCategory() ==
                                     MissionCategory::Turtle
                                 ? _bryonyPortraitComplete
                                 : _willowPortraitComplete);
    const float progress = strategy->GetProgress();
    _progressSlider->SetValue(progress);
    _progressSlider->GetNode().SetActive(progress < 1);
    _missionCompleteAnimation->SetActive(progress >= 1);
    _missionCompleteText->SetActive(progress >= 1);
    if (progress >= 1)
        _audioController->PlayAudioEvent("SFX/sfx_mission_complete");
    _displayTimer = 0;
}

void MissionsButton::Describe(Fields<MissionsButton>& fields) {
    fields.Add("countText", &MissionsButton::_completedMissionTxt);
    fields.Add("activeState", &MissionsButton::_activeState);
    fields.Add("inactiveState", &MissionsButton::_inactiveState);
    fields.Add("attentionBadge", &MissionsButton::_attentionBadge);
    fields.Optional("shown", &MissionsButton::_shownObject);
}

void MissionsButton::Inject(Injector& inject) {
    SimpleChildControllerButton<MissionsMenuController>::Inject(inject);
    inject(_missionManager, _peloraGameData);
}

void MissionsButton::OnCreated() {
    SimpleChildControllerButton<MissionsMenuController>::OnCreated();
    _missionManager->OnMissionStatusUpdate.Add(this, &MissionsButton::Refresh);
    _missionManager->OnMissionCollected.Add(this, &MissionsButton::RefreshState);
    MessagePost::Listen(MessageIDs::OnTutorialCompleted, this, &MissionsButton::HandleOnTutorialCompleted);
    MessagePost::Listen(MessageIDs::OnMissionMenuViewed, this, &MissionsButton::Refresh);
    // The events tell only of later changes, so the first state is read here.
    Refresh();
}

// Undoes what OnCreated registered, so that neither the manager nor MessagePost calls a button
// that is gone.
void MissionsButton::OnDestroy() {
    _missionManager->OnMissionStatusUpdate.Remove(this, &MissionsButton::Refresh);
    _missionManager->OnMissionCollected.Remove(this, &MissionsButton::RefreshState);
    MessagePost::UnlistenAll(this);
}

void MissionsButton::OnClick() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    SimpleChildControllerButton<MissionsMenuController>::OnClick();
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
}

void MissionsButton::HandleOnTutorialCompleted(const std::string&) {
    RefreshActive();
}

void MissionsButton::Refresh() {
    RefreshState();
    RefreshActive();
}

void MissionsButton::RefreshState() {
    // The two states follow rewards waiting to be collected, while the number follows the active
    // missions, so either can show without the other.
    const bool waiting = _missionManager->IsMissionNotCollected();
    _activeState->SetActive(waiting);
    _inactiveState->SetActive(!waiting);
    const int count = _missionManager->GetActiveMissionCount();
    // The count stands on a badge of its own, which goes with it: a badge without a number is an empty
    // circle.
    Node& label = _completedMissionTxt->GetNode();
    (label.Parent() ? *label.Parent() : label).SetActive(count >= 1);
    if (count >= 1)
        _completedMissionTxt->SetText(std::to_string(count));
}

// The button may switch off its own node here. Its handlers stay registered until OnDestroy, so
// the tutorial message can still bring it back.
void MissionsButton::RefreshActive() {
    const Ref<Node> shown = _shownObject ? _shownObject : Ref<Node>(&GetNode());
    shown->SetActive(
        _peloraGameData->tutorialData.completeList.contains(MissionManager::PREREQUISITE_TUTORIAL_ID));
    _attentionBadge->SetActive(!_missionManager->AllActiveMissionsViewed());
}

} // namespace game
