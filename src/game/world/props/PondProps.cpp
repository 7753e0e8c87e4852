/*
 * Runs four things in the pond that answer to a tap: the gacha, the snail that offers rewarded
 * videos, the log with seats for customers, and the sign for the next event. On creation each
 * makes itself known, the gacha and the log through their pools and the other two through the
 * shared singletons. Services injected as optional may be empty and are tested before use. The
 * snail and the sign also run coroutines, which are stopped by cancelling their tokens. The log's
 * two seat lists have to change together.
 */
#include "game/world/props/PondProps.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "foundation/FoundationCore.h"
#include "foundation/TimeManager.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/audio/ReedmereAmbienceController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/aquapedia/gacha/GachaController.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/EventPanels.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/hud/CountingIcons.h"
#include "game/hud/FloatingText.h"
#include "game/hud/hubs/HudFishView.h"
#include "game/menus/NotificationSettings.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shop/SpinWheel.h"
#include "game/shop/ads/IAdService.h"
#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

const RegisterComponent<GachaEntity, SnailEntity, LogEntity, EventNoticeEntity> REGISTERED;

constexpr char IS_IDLE[] = "IsIdle";
constexpr char DO_INTRO[] = "DoIntro";
constexpr char IS_DANCE[] = "IsDance";
constexpr char IS_ANTICIPATION[] = "IsAnticipation";
constexpr char IS_EXCITED[] = "IsExcited";
constexpr char FLIP_TRIGGER[] = "FlipTrigger";
constexpr char IDLE_HIDING[] = "Idle_Hiding";

bool IsTicket(const ItemInfo& item) {
    return item.ItemType() == ItemType::Ticket || item.ItemType() == ItemType::PremiumTicket ||
           item.ItemType() == ItemType::EventTicket;
}

} // namespace

bool IsStillTap(const PointerEventPtr& event) {
    const Vec2 moved = event->position - event->pressPosition;
    return moved.x * moved.x + moved.y * moved.y < 1e-10f;
}

void GachaEntity::Describe(Fields<GachaEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("hudAnchor", &GachaEntity::_hudAnchor);
    fields.Add("softGuidanceHooker", &GachaEntity::_softGuidanceHooker);
    fields.Add("room", &GachaEntity::_roomID);
}

void GachaEntity::Inject(Injector& inject) {
    inject(_gameData, _pool, _audio, _ambience, _gachaController, _gachaManager);
    inject.Optional(_hudFishViewController);
}

void GachaEntity::OnCreated() {
    // The node's name serves as the GUID when none was set. Names must then differ between gachas,
    // because the pool keeps one entity per GUID and a second one would replace the first.
    if (GUID().empty())
        SetGUID(GetNode().Name());
    _pool->RegisterEntity(GUID(), this);
    // Set last, so IsEntityAllowedToBeActive stays false until the pool knows this entity.
    _initialised = true;
}

bool GachaEntity::IsEntityAllowedToBeActive() const {
    return _initialised && _gameData->mapData.IsRoomUnlocked(_roomID);
}

bool GachaEntity::IsAcceptingDrags(const PointerEventPtr&) {
    return _gachaController->IsLoaded();
}

void GachaEntity::OnTap(const PointerEventPtr& event) {
    if (IsStillTap(event) && IsEntityAllowedToBeActive())
        ShowGachaView();
}

void GachaEntity::ShowGachaView() {
    _audio->PlayAudioEvent("SFX/sfx_crab_tap");
    _ambience->ForceAboveWater();
    _gachaController->ShowGacha(DestroyToken()).Forget();
}

void GachaEntity::Startup() {
    _enabled = true;
    // The message comes only when the inventory changes, so the tip for tickets already owned
    // needs the direct call below. The item passed there matters only to the IsTicket filter.
    MessagePost::Listen(MessageIDs::OnInventoryModified, this, &GachaEntity::CheckReleaseTipForGacha);
    CheckReleaseTipForGacha(ItemInfo::Ticket(0));
}

void GachaEntity::Cleanup() {
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this, &GachaEntity::CheckReleaseTipForGacha);
}

// Works out the tip afresh from the ticket count and the room instead of following the change in
// the item. The same path therefore shows the tip when tickets arrive and hides it when the last
// one is spent. Items other than tickets cannot change the answer and are dropped early.
void GachaEntity::CheckReleaseTipForGacha(const ItemInfo& item) {
    if (!_enabled || !IsTicket(item))
        return;
    const bool showTip = _gachaManager->IsAnyEarnedTickets() && IsEntityAllowedToBeActive();
    if (!_hudFishViewController)
        return;
    if (showTip)
        _hudFishViewController->ShowTipForGacha(this);
    else
        _hudFishViewController->HideTipForGacha(this);
}

void SnailEntity::Describe(Fields<SnailEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("hudAnchor", &SnailEntity::_hudAnchor);
    fields.Add("animator", &SnailEntity::_snailAnimator);
    fields.Optional("flipEvery", &SnailEntity::_randomTimeValueRange);
    fields.Optional("displayDelay", &SnailEntity::_displayDelay);
    fields.Add("room", &SnailEntity::_linkedRoomID);
    fields.Optional("zoomDuration", &SnailEntity::_zoomDuration);
    fields.Optional("maxZoom", &SnailEntity::_maxZoom);
    fields.Optional("maxXOffset", &SnailEntity::_maxXOffeset);
    fields.Optional("minXOffset", &SnailEntity::_minXOffeset);
    fields.Optional("initialOrthographicSize", &SnailEntity::_initialOrthographicSize);
}

void SnailEntity::Inject(Injector& inject) {
    inject(_audio, _localisation, _singletons, _playerLevelManager);
    inject.Optional(_camera);
    inject.Optional(_roomManager);
    inject.Optional(_adsVideoMenuController);
    inject.Optional(_adService);
    // The handlers are attached as soon as the services are known, which can be before Start.
    // OnDestroy has to detach each of them, or the services would go on calling a snail that is
    // gone.
    if (_adService) {
        _adService->OnAdAvailableEvent.Add(this, &SnailEntity::OnAdAvailabilityChanged);
        _adService->OnAdUnavailableEvent.Add(this, &SnailEntity::OnAdAvailabilityChanged);
    }
    if (_adsVideoMenuController) {
        _adsVideoMenuController->UpdateSnailEntityOnClose.Add(this, &SnailEntity::OnMenuClosed);
        _adsVideoMenuController->OnPlayExcitedAnimationRequested.Add(this,
                                                                     &SnailEntity::PlatExcitedAnimation);
        _adsVideoMenuController->OnPlayAnticipationAnimationRequested.Add(
            this, &SnailEntity::PlayAnticipationAnimation);
        _adsVideoMenuController->OnPlayDanceAnimationRequested.Add(this, &SnailEntity::PlayDanceAnimation);
    }
    inject.Optional(_notifications);
    inject.Optional(_floatingText);
}

void SnailEntity::OnCreated() {
    _singletons->snailEntity = this;
}

void SnailEntity::Start() {
    // Drawn once and kept: every animation run of this snail flips at the same interval, while
    // another snail may draw a different one.
    _randomTime = Random::Range(_randomTimeValueRange.minValue, _randomTimeValueRange.maxValue);
    // Opens the gate for OnAdAvailabilityChanged, which ignores changes until now. The run started
    // below takes the current state into account anyway.
    _started = true;
    RestartAnimation();
}

void SnailEntity::OnDestroy() {
    if (_adService) {
        _adService->OnAdAvailableEvent.RemoveAll(this);
        _adService->OnAdUnavailableEvent.RemoveAll(this);
    }
    if (_adsVideoMenuController) {
        _adsVideoMenuController->UpdateSnailEntityOnClose.RemoveAll(this);
        _adsVideoMenuController->OnPlayExcitedAnimationRequested.RemoveAll(this);
        _adsVideoMenuController->OnPlayAnticipationAnimationRequested.RemoveAll(this);
        _adsVideoMenuController->OnPlayDanceAnimationRequested.RemoveAll(this);
    }
}

void SnailEntity::OnAdAvailabilityChanged() {
    // Hides when the videos go, and comes out again when they return. Before its start the first run is
    // yet to come.
    if (_started)
        RestartAnimation();
}

// The room comes from the scene's "room" field alone, so an attempt to set another one is a
// programming error.
void SnailEntity::SetRoomID(int) {
    throw std::logic_error("Cannot overwrite the room ID for a snail entity.");
}

bool SnailEntity::IsEntityAllowedToBeActive() const {
    // Where there is no room manager, the room counts as open and only the player's level decides.
    return (!_roomManager || _roomManager->IsRoomUnlocked(_linkedRoomID)) && IsPlayerHighEnoughLevel();
}

bool SnailEntity::IsPlayerHighEnoughLevel() const {
    // The same as reaching the level itself: were SNAIL_UNLOCK_LEVEL 5, level 4 fails because 4 is
    // not above 4, and level 5 passes. OnTap tests the opposite with a plain less-than, and the
    // two must agree.
    return _playerLevelManager->PlayerLevel() > SNAIL_UNLOCK_LEVEL - 1;
}

bool SnailEntity::IsVideoAdAvailable() const {
    return _adService && _adService->IsRewardedVideoAvailable();
}

// Goes through the reasons for refusal in order and stops at the first, so the player reads at
// most one text: level too low, no video ready, videos switched off in the settings. Only when all
// of them pass does the camera move in and the menu open.
void SnailEntity::OnTap(const PointerEventPtr& event) {
    if (!IsStillTap(event))
        return;
    if (_playerLevelManager->PlayerLevel() < SNAIL_UNLOCK_LEVEL) {
        if (_floatingText)
            _floatingText->ShowText(
                event->position,
                _localisation->GetString("UNLOCK_AT_LEVEL", {std::to_string(SNAIL_UNLOCK_LEVEL)}));
        return;
    }
    // The level has passed by now, so only a locked room can stop the tap here, and it does so
    // without a text.
    if (!IsEntityAllowedToBeActive())
        return;
    Log::Info("IsAdAvailable: {}", IsVideoAdAvailable());
    if (!IsVideoAdAvailable()) {
        if (_floatingText)
            _floatingText->ShowText(event->position,
                                    _localisation->GetString("VIDEO_SNAIL_ADS_NOT_AVAILABLE_TEXT"));
        return;
    }
    if (_notifications &&
        !_notifications->NotificationIsEnabled(PeloraSharedNotificationManager::ADS_ENABLED)) {
        if (_floatingText)
            _floatingText->ShowText(event->position,
                                    _localisation->GetString("VIDEO_SNAIL_ADS_DISABLED_TEXT"));
        return;
    }
    if (!_camera)
        return;
    // As far in as the world's bounds allow, less the snail's margin.
    float zoom = _maxZoom;
    if (const Ref<WorldBounds>& bounds = _camera->CameraBounds(); bounds && _camera->MainCamera())
        zoom =
            bounds->GetMaxSizeInBounds(_camera->MainCamera()->Aspect(), _initialOrthographicSize, _maxZoom);
    // Without bounds or a main camera zoom is exactly _maxZoom, which is not greater than itself,
    // so the minimum offset is taken.
    _offSet.x = zoom > _maxZoom ? _maxXOffeset : _minXOffeset;
    // A zoom above 0 is the one remembered from a look still under way. A second tap would
    // otherwise store the zoomed-in value and lose the one to return to. OnMenuClosed sets it back
    // to 0 and so lets the next tap through.
    if (_currentZoomLevel > 0)
        return;
    // Has to be read before the sequence starts to move the camera, since OnMenuClosed returns to
    // this value.
    _currentZoomLevel = _camera->CurrentZoom();
    _look = _camera->AutoPanZoomSequence(GetNode().Position() + _offSet, zoom, _zoomDuration, true, true,
                                         GetNode().Position());
    if (_adsVideoMenuController)
        _adsVideoMenuController->ShowVideoAdsAsync().Forget();
    _audio->PlayAudioEvent("SFX/sfx_ui_context_open");
}

void SnailEntity::OnMenuClosed() {
    PlayIdleAnimation();
    // The exchange hands the running sequence to the camera and leaves _look empty, so a second
    // close cannot pass on the old one.
    if (_camera)
        _camera->ResetPanAndZoomCamera(std::exchange(_look, {}), _currentZoomLevel, _zoomDuration, false,
                                       false);
    _currentZoomLevel = 0;
}

void SnailEntity::PlayDanceAnimation() {
    _snailAnimator->SetBool(DO_INTRO, false);
    _snailAnimator->SetBool(IS_IDLE, false);
    _snailAnimator->SetBool(IS_DANCE, true);
}

void SnailEntity::PlayAnticipationAnimation() {
    _snailAnimator->SetBool(IS_DANCE, false);
    _snailAnimator->SetBool(IS_EXCITED, false);
    _snailAnimator->SetBool(IS_ANTICIPATION, true);
    _snailAnimator->SetBool(IS_IDLE, false);
}

// Lowers only the anticipation flag. After PlayAnticipationAnimation the idle and dance flags are
// down already; coming from another state they would stay as they were.
void SnailEntity::PlatExcitedAnimation() {
    _snailAnimator->SetBool(IS_ANTICIPATION, false);
    _snailAnimator->SetBool(IS_EXCITED, true);
}

void SnailEntity::PlayIdleAnimation() {
    for (const char* flag : {IS_DANCE, IS_ANTICIPATION, IS_EXCITED, DO_INTRO})
        _snailAnimator->SetBool(flag, false);
    _snailAnimator->SetBool(IS_IDLE, true);
}

// DO_INTRO stays raised after this until the dance, idle or hiding method lowers it.
void SnailEntity::PlayIntroAnimation() {
    _snailAnimator->SetBool(DO_INTRO, true);
    _snailAnimator->SetBool(IS_IDLE, true);
}

// Hiding has no flag of its own, so the state is started by name once all the flags are down; a
// flag left up could lead the animator out of it again.
void SnailEntity::PlayIdleHidingAnimation() {
    for (const char* flag : {IS_IDLE, DO_INTRO, IS_DANCE, IS_ANTICIPATION, IS_EXCITED})
        _snailAnimator->SetBool(flag, false);
    _snailAnimator->Play(IDLE_HIDING);
}

CancellationToken SnailEntity::ResetAnimationToken() {
    // A new run ends the one before.
    return _animationTokenSource.Renew(DestroyToken());
}

// One run of the snail's animation. While the snail may not be used it hides and leaves the
// waiting to CheckInteractablePeriodically, which comes back here; otherwise it shows the intro
// after the delay and starts the endless flipping. The same token is passed all along the chain,
// so cancelling it ends whichever part is running.
Task<> SnailEntity::AnimateSnailAfterSomeDelay(CancellationToken token) {
    if (!IsInteractable()) {
        PlayIdleHidingAnimation();
        CheckInteractablePeriodically(token).Forget();
        co_return;
    }
    co_await Delay(static_cast<float>(_displayDelay), token);
    PlayIntroAnimation();
    TriggerAnimationPeriodically(token).Forget();
}

// Looks once per _displayDelay, and the run it then starts waits that long again. With a delay of
// 3, a snail that becomes usable at 4 is noticed at 6 and plays its intro at 9.
Task<> SnailEntity::CheckInteractablePeriodically(CancellationToken token) {
    while (!IsInteractable())
        co_await Delay(static_cast<float>(_displayDelay), token);
    co_await AnimateSnailAfterSomeDelay(token);
}

Task<> SnailEntity::TriggerAnimationPeriodically(CancellationToken token) {
    for (;;) {
        // Rounded to thousandths, so 7.1236 becomes 7.124. The wait comes before the trigger,
        // which keeps the first flip clear of the intro's start. Only the token ends this loop.
        co_await Delay(std::round(_randomTime * 1000) / 1000, token);
        _snailAnimator->SetTrigger(FLIP_TRIGGER);
    }
}

void LogPosInfo::Describe(Fields<LogPosInfo>& fields) {
    fields.Add("index", &LogPosInfo::PosIndex);
    fields.Add("water", &LogPosInfo::WaterPosTrans);
    fields.Add("seat", &LogPosInfo::SeatTrans);
    fields.Optional("canFaceLeft", &LogPosInfo::CanFaceLeft);
    fields.Optional("canFaceRight", &LogPosInfo::CanFaceRight);
}

void LogEntity::Describe(Fields<LogEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("shake", &LogEntity::_logShakeAnimation);
    fields.Add("seats", &LogEntity::_seatPositions);
    fields.Add("room", &LogEntity::_linkedRoomID);
}

void LogEntity::Inject(Injector& inject) {
    inject(_pool, _gameData);
}

void LogEntity::OnCreated() {
    // Seats are known by their place in _seatPositions, from 0 upwards, and not by their PosIndex.
    // Both booking lists hold these numbers.
    for (size_t i = 0; i < _seatPositions.size(); ++i)
        _allIndexes.push_back(static_cast<int>(i));
    if (GUID().empty())
        SetGUID(GetNode().Name());
    _pool->RegisterEntity(GUID(), this);
}

bool LogEntity::IsAvailable() const {
    return _gameData->mapData.IsRoomUnlocked(_linkedRoomID);
}

// Gives the customer a random free seat, or nullptr when the log is full. The result points into
// _seatPositions, so it holds only as long as that list is not changed.
const LogPosInfo* LogEntity::TryBookLogPos(const Ref<ILogCustomer>& customer) {
    // Seats of customers that have gone are free again.
    for (auto seated = _customInfos.begin(); seated != _customInfos.end();)
        if (seated->first) {
            ++seated;
        } else {
            // The seat number is read through the iterator, so it has to be freed before the erase
            // makes that iterator invalid. The erase returns the next entry, which is why this
            // branch does not step forward itself.
            std::erase(_occupiedIndexes, seated->second);
            seated = _customInfos.erase(seated);
        }
    // A customer that asks again gets the seat it has, so it never holds two.
    for (const auto& [seated, index] : _customInfos)
        if (seated == customer)
            return &_seatPositions.at(index);
    std::vector<int> free;
    for (const int index : _allIndexes)
        if (std::ranges::find(_occupiedIndexes, index) == _occupiedIndexes.end())
            free.push_back(index);
    if (free.empty())
        return nullptr;
    // Draws a place in free, not a seat number. With four seats and 1 and 3 taken, free is {0, 2},
    // and place 1 means seat 2.
    const int chosen = free.at(Random::Range(0, static_cast<int>(free.size()) - 1));
    // The number goes into both lists: one tells which seats are taken, the other who sits there.
    // Changing only one would leave a seat blocked for good or let it be given out twice.
    _occupiedIndexes.push_back(chosen);
    _customInfos.emplace_back(customer, chosen);
    return &_seatPositions.at(chosen);
}

// Does nothing for a customer without a seat, so leaving twice does no harm.
void LogEntity::LeaveLog(const Ref<ILogCustomer>& customer) {
    const auto seated = std::ranges::find(_customInfos, customer, &std::pair<Ref<ILogCustomer>, int>::first);
    if (seated == _customInfos.end())
        return;
    std::erase(_occupiedIndexes, seated->second);
    _customInfos.erase(seated);
}

void LogEntity::OnTap(const PointerEventPtr&) {
    // An ordinary tap: information, not an error that would send the save off with a report.
    const bool shaking = _logShakeAnimation->IsPlaying("ShakeLog");
    Log::Info("On Log Clicked {}", shaking);
    // Taps during the shake are ignored, so the customers hear of each shake once.
    if (shaking)
        return;
    _logShakeAnimation->Play("ShakeLog");
    // A customer may leave its seat when it hears of it.
    for (const auto& [seated, index] : std::vector(_customInfos))
        if (seated)
            seated->OnLogOverturnHandle();
}

void EventNoticeEntity::Inject(Injector& inject) {
    inject(_timeManager, _foundationCore, _singletons, _audio);
    inject.Optional(_eventNoticeController);
    inject.Optional(_countingIconViewController);
    // Absent where the map is built without a game around it: there is then nothing to tell of.
    inject.Optional(_playerEventLoader);
    inject.Optional(_startRequirements);
}

void EventNoticeEntity::OnCreated() {
    _singletons->eventNoticeEntity = this;
    // Hidden from the start; the sign appears only when CheckNextEvent finds an event to announce.
    GetNode().SetActive(false);
}

// The loop may be waiting a long time for an event. A changed clock or a change of focus can make
// that wait wrong, so both ask for a refresh. The token source is linked to the entity's own
// token, which lets Cleanup end the loop while the entity lives on.
void EventNoticeEntity::Startup() {
    _timeManager->OnCheatedTimeChanged.Add(this, &EventNoticeEntity::ForceRefresh);
    _foundationCore->OnAppFocusChange.Add(this, &EventNoticeEntity::ForceRefresh);
    _tokenSource.emplace(CancellationSource::Linked({DestroyToken()}));
    RefreshVisibilityLoopAsync(_tokenSource->Token()).Forget();
}

void EventNoticeEntity::Cleanup() {
    _timeManager->OnCheatedTimeChanged.RemoveAll(this);
    _foundationCore->OnAppFocusChange.RemoveAll(this);
    if (_tokenSource)
        _tokenSource->Cancel();
    _tokenSource.reset();
}

void EventNoticeEntity::OnTap(const PointerEventPtr&) {
    // CheckNextEvent leaves -1 here whenever there is no event to announce.
    if (_nextEventStartTime < 0)
        return;
    _audio->PlayAudioEvent("SFX/sfx_com_icon_clicked");
    _audio->PlayAudioEvent("SFX/sfx_ui_menu_open");
    if (_eventNoticeController)
        _eventNoticeController->ShowNoticeAsync(_nextEventStartTime, DestroyToken()).Forget();
}

// Decides whether the sign shows and returns the seconds until the question should be asked again.
// The start time is reset first, so each path that hides the sign also leaves OnTap without an
// event.
int EventNoticeEntity::CheckNextEvent() {
    _nextEventStartTime = -1;
    const auto hide = [this](int nextCheck) {
        GetNode().SetActive(false);
        // The HUD's notice tells of the same event as the sign.
        if (_countingIconViewController)
            _countingIconViewController->UpdateNextEventStartTimestamp(-1);
        return nextCheck;
    };
    if (!_startRequirements || !_playerEventLoader || !_startRequirements->IsPlayerEventPrerequisitesMet())
        return hide(60);

    const int64_t now = _timeManager->GetCurrentTimestamp();
    // Calendar entries of other types neither count as running here nor get announced.
    const auto isFullEvent = [](const std::shared_ptr<CalendarItem>& item) {
        return item->type == CorvaneGameCalendar::EVENT_TYPE_EVENT;
    };
    const Calendar inTime = _playerEventLoader->GetAllInTimeEvents();
    if (const auto running = std::ranges::find_if(inTime, isFullEvent); running != inTime.end()) {
        // The loader may not have seen it begin yet.
        _playerEventLoader->ForceEventCheck();
        // The extra second puts the next check just past the end: with now at 1000 and the end at
        // 1090 it comes after 91 seconds, when the event is over.
        return hide(static_cast<int>((*running)->endTime - now + 1));
    }
    if (!_playerEventLoader->GetCurrentActivePlayerEventStrategy()) {
        const std::optional<Calendar> future = _playerEventLoader->GetAllFutureEvents(true);
        // The empty iterator only fills the other branch; the test of future below comes first, so
        // it is never compared.
        const auto next = future ? std::ranges::find_if(*future, isFullEvent) : Calendar::const_iterator{};
        if (future && next != future->end()) {
            _nextEventStartTime = (*next)->startTime;
            GetNode().SetActive(true);
            if (_countingIconViewController)
                _countingIconViewController->UpdateNextEventStartTimestamp(_nextEventStartTime);
            return static_cast<int>(_nextEventStartTime - now + 1);
        }
    }
    // Reached when another player event is active or no full event lies ahead. Neither gives a
    // time to wait for, so the next look is a second away.
    return hide(1);
}

Task<> EventNoticeEntity::RefreshVisibilityLoopAsync(CancellationToken token) {
    for (;;) {
        // Lowered before the check and not after it, so a refresh asked for while the check runs
        // still cuts the wait short.
        _forceRefresh = false;
        // At least one second, even when the time is already past: an end at 998 with now at 1000
        // gives -1, which becomes 1 and keeps the loop from spinning.
        const float wait = static_cast<float>(std::max(CheckNextEvent(), 1));
        const double until = Time::Now() + wait;
        co_await WaitUntil([this, until] { return _forceRefresh || Time::Now() >= until; }, token);
    }
}

} // namespace game
