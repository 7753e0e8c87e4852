/*
 * Runs the hired character's stay: it reacts to the manager's events by swimming in, announcing
 * news, offering its gift and swimming out, and it slips naps in between its default orders.
 * _isInScene decides whether events and taps are acted on; it is false during both journeys and
 * becomes true only on arrival or when StartUp finds the hire already active. The journeys are
 * coroutines sharing one cancellation source, so starting a new one cancels the last. The manager
 * owns the facts about reward, last day and leaving, and the gift and the notice bubble are
 * refreshed from it.
 */
#include "game/creatures/characters/HCCharacter.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/characters/CharacterAnimationBase.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/HCCharacterManager.h"

namespace game {
namespace {

const RegisterComponent<HCCharacterLeavingNotice, HCCharacterEntity> REGISTERED;

constexpr char BUBBLE_UP[] = "BubbleShowUp";
constexpr char BUBBLE_DOWN[] = "BubbleHideDown";
// Put into _nextInteractiveTime for the length of a journey. No real clock value exceeds it, so a
// wait for that time cannot end until the journey sets a new one.
constexpr double FOREVER = std::numeric_limits<float>::max();

} // namespace

void HCCharacterLeavingNotice::Describe(Fields<HCCharacterLeavingNotice>& fields) {
    fields.Optional("clips", &HCCharacterLeavingNotice::_leavingNoticeAnim);
    fields.Optional("showing", &HCCharacterLeavingNotice::_showingSeconds);
    fields.Optional("hiding", &HCCharacterLeavingNotice::_hidingSeconds);
}

void HCCharacterLeavingNotice::ShowNotice() {
    // Refreshes may ask for a notice that is already up; returning here keeps its animation and
    // timer from starting over.
    if (GetNode().IsActive())
        return;
    _countingTimer = 0;
    GetNode().SetActive(true);
    AnimNotice(true);
}

void HCCharacterLeavingNotice::HideNotice() {
    GetNode().SetActive(false);
}

// Plays one half of the cycle and draws at random how long it lasts. Update calls this with the
// opposite state each time that span has run out.
void HCCharacterLeavingNotice::AnimNotice(bool showing) {
    _isLeavingNoticeShowing = showing;
    if (_leavingNoticeAnim)
        _leavingNoticeAnim->Play(showing ? BUBBLE_UP : BUBBLE_DOWN);
    _nextAnimTime = showing ? _showingSeconds.RandomValue() : _hidingSeconds.RandomValue();
}

void HCCharacterLeavingNotice::Update() {
    _countingTimer += Time::Delta();
    if (_countingTimer >= _nextAnimTime) {
        AnimNotice(!_isLeavingNoticeShowing);
        _countingTimer = 0;
    }
}

void HCCharacterEntity::Describe(Fields<HCCharacterEntity>& fields) {
    fields.Include<CharacterEntityBase>();
    fields.Optional("gift", &HCCharacterEntity::_yieldNode);
    fields.Optional("notice", &HCCharacterEntity::_leavingNotice);
    fields.Optional("sleepThreshold", &HCCharacterEntity::_sleepThreshold);
    fields.Optional("sleepChance", &HCCharacterEntity::_sleepChance);
}

void HCCharacterEntity::Inject(Injector& inject) {
    CharacterEntityBase::Inject(inject);
    inject(_hcCharacterManager);
    inject.Optional(_flyingWidgets);
}

void HCCharacterEntity::OnCreated() {
    CharacterEntityBase::OnCreated();
    // Both start hidden. ShowNotice ignores an active notice, so without this the first call would
    // not start the bubble's animation.
    if (_yieldNode)
        _yieldNode->SetActive(false);
    if (_leavingNotice)
        _leavingNotice->HideNotice();
}

void HCCharacterEntity::OnCharacterCreated() {
    CharacterEntityBase::OnCharacterCreated();
    _hcCharacterManager->OnHCCharacterRewardReady.AddUnique(
        this, &HCCharacterEntity::OnHCCharacterRewardReadyHandle);
    _hcCharacterManager->OnHCCharacterLastDay.AddUnique(this, &HCCharacterEntity::OnHCCharacterLastDayHandle);
    _hcCharacterManager->OnHCCharacterHire.AddUnique(this, &HCCharacterEntity::OnHCCharacterHireHandle);
    _hcCharacterManager->OnHCCharacterTimeOut.AddUnique(this, &HCCharacterEntity::OnHCCharacterTimeOutHandle);
    _hcCharacterManager->OnHCCharacterLeave.AddUnique(this, &HCCharacterEntity::OnHCCharacterLeaveHandle);
    if (_leavingNotice)
        _leavingNotice->OnTappedAction.AddUnique(_hcCharacterManager.Lock().get(),
                                                 &HCCharacterManager::ShowHCCharacterMenu);
    // The awake time is counted from here, and so are the first seconds in which no time-out news
    // may be told.
    _startupTime = Time::SinceStartup();
    _lastFullEnergyTime = _startupTime;
    // Stays hidden until StartUp knows the positions and whether the hire is active.
    GetNode().SetActive(false);
}

// Undoes the subscriptions of OnCharacterCreated one for one. An event added there needs its
// removal here, or the manager would keep a handler for an entity that is gone.
void HCCharacterEntity::Cleanup() {
    _hcCharacterManager->OnHCCharacterRewardReady.Remove(this,
                                                         &HCCharacterEntity::OnHCCharacterRewardReadyHandle);
    _hcCharacterManager->OnHCCharacterLastDay.Remove(this, &HCCharacterEntity::OnHCCharacterLastDayHandle);
    _hcCharacterManager->OnHCCharacterHire.Remove(this, &HCCharacterEntity::OnHCCharacterHireHandle);
    _hcCharacterManager->OnHCCharacterTimeOut.Remove(this, &HCCharacterEntity::OnHCCharacterTimeOutHandle);
    _hcCharacterManager->OnHCCharacterLeave.Remove(this, &HCCharacterEntity::OnHCCharacterLeaveHandle);
    if (_leavingNotice)
        _leavingNotice->OnTappedAction.Remove(_hcCharacterManager.Lock().get(),
                                              &HCCharacterManager::ShowHCCharacterMenu);
}

void HCCharacterEntity::StartUp(Vec2 outScreenPos, Vec2 transitMidPos, Vec2 inSceneStartPos) {
    _outScreenPos = outScreenPos;
    _transitMidPos = transitMidPos;
    _inSceneStartPos = inSceneStartPos;
    // A hire that is already running puts the character straight into the pond; otherwise it waits
    // hidden at the outer position for the hire event.
    const bool hired = _hcCharacterManager->IsHCCharacterActive();
    GetNode().SetPosition(hired ? inSceneStartPos : outScreenPos);
    SetEntityInOutScene(hired);
}

// Final step of both journeys. The flag is set before the refreshes, which take their state from
// the manager and not from the flag.
void HCCharacterEntity::SetEntityInOutScene(bool inScene) {
    _isInScene = inScene;
    GetNode().SetActive(inScene);
    RefreshLeavingNotice();
    RefreshYield();
}

void HCCharacterEntity::RefreshLeavingNotice() {
    if (!_leavingNotice)
        return;
    if (_hcCharacterManager->IsCurrentlyLeaving())
        _leavingNotice->ShowNotice();
    else
        _leavingNotice->HideNotice();
}

void HCCharacterEntity::RefreshYield() {
    if (_yieldNode)
        _yieldNode->SetActive(_hcCharacterManager->ShouldGiveReward());
}

// Negative during a planned nap, because AppendDefaultOrders moves the reference time into the
// future.
double HCCharacterEntity::AwakeSeconds() const {
    return Time::SinceStartup() - _lastFullEnergyTime;
}

bool HCCharacterEntity::IsAcceptingDrags(const PointerEventPtr& event) {
    return _isInScene && CharacterEntityBase::IsAcceptingDrags(event);
}

bool HCCharacterEntity::LetsTapsThrough() const {
    // Has to agree with OnTap: a tap that OnTap would ignore should reach whatever lies behind the
    // character. A waiting reward, the last day or a pending departure keeps the tap here even
    // when talking is impossible.
    if (!_isInScene || HasOrders())
        return true;
    const bool hasMore =
        _hcCharacterManager && (_hcCharacterManager->ShouldGiveReward() || _hcCharacterManager->IsLastDay() ||
                                _hcCharacterManager->IsCurrentlyLeaving());
    return !hasMore && (DialogIsBlocked() || !IsInteractiveNow());
}

bool HCCharacterEntity::LetsPressesThrough() const {
    // Out of the scene the answer is always true. In the scene the base class has to agree as
    // well.
    return LetsTapsThrough() && (!_isInScene || CharacterEntityBase::LetsPressesThrough());
}

void HCCharacterEntity::OnTap(const PointerEventPtr&) {
    if (!_isInScene || HasOrders())
        return;
    // The reward goes before the menu, so on a last day with a gift waiting the first tap collects
    // the gift and the next one opens the menu.
    if (_hcCharacterManager->ShouldGiveReward()) {
        CollectYield();
        _audioController->PlayAudioEvent("SFX/sfx_com_receiveHC");
        return;
    }
    if (_hcCharacterManager->IsLastDay() || _hcCharacterManager->IsCurrentlyLeaving())
        _hcCharacterManager->ShowHCCharacterMenu();
    else
        SayRandomThing();
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_tap");
}

void HCCharacterEntity::CollectYield() {
    // The reward is given before any animation, so a missing or unloaded widget view costs only
    // the visual flight.
    _hcCharacterManager->GiveReward();
    if (_flyingWidgets && _flyingWidgets->IsLoaded() && _yieldNode)
        _flyingWidgets
            ->AnimateFlyingWidgetAsync(HCCharacterManager::HCCharacterReward(),
                                       Camera::Main()->WorldToScreenPoint(_yieldNode->Position()), {})
            .Forget();
    // Asks the manager again after the reward was given, so the gift node shows the new state.
    RefreshYield();
}

void HCCharacterEntity::SayRandomThing() {
    if (DialogIsBlocked() || !IsInteractiveNow())
        return;
    ShowDialogSequence(HCConversationType::misc);
}

void HCCharacterEntity::ShowDialogSequence(HCConversationType conversationType) {
    // Talking counts as being wide awake, so each dialogue puts off the next nap.
    _lastFullEnergyTime = Time::SinceStartup();
    auto [lines, animations] = _hcCharacterManager->GetConversationDataForType(conversationType);
    std::vector<std::function<void()>> actions;
    // Builds one action per animation entry plus a closing one, so two entries give three actions.
    // Each clears the Interactive orders before it starts its own talk, since a talking order
    // never finishes by itself; the closing action clears the last one.
    for (const std::string& entry : animations)
        actions.emplace_back([this, talk = CharacterAnimationBase::Split(entry)] {
            CleanAllOrders(CharacterOrderPriorities::Interactive);
            Talk(CharacterOrderPriorities::Interactive, talk);
        });
    actions.emplace_back([this] { CleanAllOrders(CharacterOrderPriorities::Interactive); });
    ShowDialogSequenceAsync(std::move(lines), std::move(actions), 1, 0.5f, DestroyToken()).Forget();
}

void HCCharacterEntity::AppendDefaultOrders() {
    if (!_sleepMarkers.empty()) {
        const double awake = AwakeSeconds();
        std::optional<size_t> reached;
        // Keeps the last threshold exceeded, so the list is expected in ascending order. With 30,
        // 45, 60 and 50 seconds awake, index 1 is reached and the chance is 66.
        for (size_t i = 0; i < _sleepThreshold.size(); ++i)
            if (awake > _sleepThreshold[i])
                reached = i;
        // The size check covers a chance list that is configured shorter than the threshold list.
        // A failed draw falls through to the ordinary orders, and the next call draws again.
        if (reached && *reached < _sleepChance.size() && Random::Range(0, 100) < _sleepChance[*reached]) {
            const Vec2 here = GetNode().Position();
            // Picks the marker nearest in a straight line; the route to it may be longer. The list
            // is known to be non-empty here, which min_element needs before its result is
            // dereferenced.
            const Vec2 spot = *std::ranges::min_element(
                _sleepMarkers, {}, [here](Vec2 marker) { return glm::distance(marker, here); });
            const float seconds = _idleAtPositionTime.RandomValue();
            _waittingOrderList.push_back(std::make_shared<CharacterOrderNavigating>(
                this, CharacterOrderPriorities::SelfBehaviour, FindRouteToPosition(here, spot)));
            _waittingOrderList.push_back(std::make_shared<CharacterOrderSleep>(
                this, CharacterOrderPriorities::SelfBehaviour, seconds));
            // Sets the reference time to the planned end of the nap, not counting the swim to the
            // spot. After a 20-second nap is planned, AwakeSeconds starts at -20 and passes 30
            // about 50 seconds later.
            _lastFullEnergyTime = Time::SinceStartup() + seconds;
            return;
        }
    }
    CharacterEntityBase::AppendDefaultOrders();
}

void HCCharacterEntity::OnHCCharacterRewardReadyHandle() {
    if (_isInScene)
        RefreshYield();
}

void HCCharacterEntity::OnHCCharacterLastDayHandle() {
    if (_isInScene)
        RefreshLeavingNotice();
}

void HCCharacterEntity::OnHCCharacterHireHandle() {
    // A hire while the character is present is an extension, so it only talks and updates its
    // signs. Otherwise it has to swim in first.
    if (_isInScene) {
        ShowDialogSequence(HCConversationType::rehire);
        RefreshLeavingNotice();
        RefreshYield();
        return;
    }
    HireAsync().Forget();
}

void HCCharacterEntity::OnHCCharacterTimeOutHandle() {
    if (!_isInScene)
        return;
    // The notice changes at once, while the spoken news may be held back for a moment.
    RefreshLeavingNotice();
    AnnounceTimeOutWhenAllowedAsync(DestroyToken()).Forget();
}

void HCCharacterEntity::OnHCCharacterLeaveHandle() {
    if (_isInScene)
        LeavingSceneAsync(_transitMidPos, _outScreenPos, {}, GetNewTransitToken()).Forget();
}

// Cancels the journey under way before handing out a token for the next, so two coroutines never
// steer the character at once. The new source is linked to the destroy token and thus also ends
// with the entity.
CancellationToken HCCharacterEntity::GetNewTransitToken() {
    if (_transitingTokenSource)
        _transitingTokenSource->Cancel();
    _transitingTokenSource = CancellationSource::Linked({DestroyToken()});
    return _transitingTokenSource->Token();
}

// A free trial enters at speed 1 with its own swim animation and opening talk; a paid hire enters
// at speed 2. The talk comes after the awaited entry, so it is not spoken off screen.
Task<> HCCharacterEntity::HireAsync() {
    const bool freeTrial = _hcCharacterManager->IsFreeTrial();
    const HCConversationType conversation =
        freeTrial ? HCConversationType::initialConversation : HCConversationType::hire;
    std::vector<std::string> animations =
        freeTrial ? std::vector<std::string>{"Swim_fast2"} : _characterAnimation->SwimAnimations();
    co_await EnteringSceneAsync(_inSceneStartPos, std::move(animations), freeTrial ? 1.0f : 2.0f,
                                GetNewTransitToken());
    ShowDialogSequence(conversation);
}

bool HCCharacterEntity::Arrived(Vec2 position) const {
    return glm::distance(GetNode().Position(), position) <= CLOSE_ENOUGH;
}

Task<> HCCharacterEntity::EnteringSceneAsync(Vec2 destPos, std::vector<std::string> animations,
                                             float speedMultiplier, CancellationToken token) {
    // The node must be active to be seen swimming in, but _isInScene stays false until arrival, so
    // taps and drags are refused on the way.
    GetNode().SetActive(true);
    _isInScene = false;
    _nextInteractiveTime = FOREVER;
    CleanAllOrders(CharacterOrderPriorities::Work);
    Goto(CharacterOrderPriorities::Work, destPos, false, std::move(animations), speedMultiplier);
    // Arrival is judged by distance, within CLOSE_ENOUGH, and not by the order's completion.
    co_await WaitUntil([this, destPos] { return Arrived(destPos); }, token);
    SetEntityInOutScene(true);
    _nextInteractiveTime = Time::Now();
}

Task<> HCCharacterEntity::LeavingSceneAsync(Vec2 midPos, Vec2 destPos, std::vector<std::string> animations,
                                            CancellationToken token) {
    // Lets a current interactive pause run out before the departure begins. The comparison is
    // strict, so the clock must have moved past that time.
    co_await WaitUntil([this] { return Time::Now() > _nextInteractiveTime; }, token);
    _isInScene = false;
    _nextInteractiveTime = FOREVER;
    if (_yieldNode)
        _yieldNode->SetActive(false);
    // Leaves in two legs through the middle position; the second is requested only after the first
    // is reached. The node is hidden at the very end, once the outer position is reached.
    Goto(CharacterOrderPriorities::Work, midPos, true, animations, 1);
    co_await WaitUntil([this, midPos] { return Arrived(midPos); }, token);
    Goto(CharacterOrderPriorities::Work, destPos, false, animations, 1);
    co_await WaitUntil([this, destPos] { return Arrived(destPos); }, token);
    SetEntityInOutScene(false);
}

Task<> HCCharacterEntity::AnnounceTimeOutWhenAllowedAsync(CancellationToken token) {
    // Started at 10 and now at 11, this gives 10 + 3 - 11 = 2 seconds to wait. Zero or less means
    // the quiet period is already over.
    const double wait = _startupTime + BAD_NEWS_FREE_SECONDS_SINCE_START - Time::SinceStartup();
    if (wait > 0)
        co_await DelayUnscaled(static_cast<float>(wait), token);
    // Asked after the delay, because a new hire in the meantime would make the announcement
    // untrue.
    if (_hcCharacterManager->IsCurrentlyLeaving())
        ShowDialogSequence(HCConversationType::timeOut);
}

void HCCharacterEntity::DebugChangeBehaviour(const std::string& behaviourName) {
    // The configured values are saved before the first change, so that "normal" can bring them
    // back. Later calls find the copies filled and do not overwrite them with debug values.
    if (_cachedNormalSleepThreshold.empty() && _cachedNormalSleepChance.empty()) {
        _cachedNormalSleepThreshold = _sleepThreshold;
        _cachedNormalSleepChance = _sleepChance;
    }
    std::string name = behaviourName;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "normal") {
        _sleepThreshold = _cachedNormalSleepThreshold;
        _sleepChance = _cachedNormalSleepChance;
    } else if (name == "sleepy") {
        // Every awake time from 0 up exceeds -1, and a chance of 100 beats every draw below 100.
        // The "awake" setting does the reverse with an unreachable threshold and a chance of 0.
        // Unknown names change nothing.
        _sleepThreshold = {-1};
        _sleepChance = {100};
    } else if (name == "awake") {
        _sleepThreshold = {std::numeric_limits<int>::max()};
        _sleepChance = {0};
    }
}

void HCCharacterEntity::DebugModifyHireDurationBy(int days) {
    _hcCharacterManager->DebugModifyHireDurationBy(days);
}

void HCCharacterEntityController::CreateCharacter() {
    CharacterControllerBase::CreateCharacter();
    if (!_character)
        return;
    // A marker that cannot be found yields the position (0, 0).
    const auto at = [this](const char* id) {
        return NamedMarkerPos(*_globalEntitySpawner, SceneMarkerTypes::HCCharacter, id).value_or(Vec2{});
    };
    _character->StartUp(at("HCCharacterOutScene"), at("HCCharacterTransitMiddle"),
                        at("HCCharacterInSceneStart"));
}

void HCCharacterEntityController::RefreshMarkersInfo(int roomID) {
    CharacterControllerBase::RefreshMarkersInfo(roomID);
    // Sleep spots are required for this character: a scene without them throws instead of silently
    // giving a character that never naps.
    const auto spots = AccessibleMarkers(*_globalEntitySpawner, SceneMarkerTypes::SleepSpot);
    if (!spots)
        throw std::runtime_error("No sleep markers found for " + _character->GetNode().Name() + " in scene");
    _character->UpdateSleepMarkers(*spots);
}

void HCCharacterEntityController::DebugChangeBehaviour(const std::string& behaviourName) {
    if (_character)
        _character->DebugChangeBehaviour(behaviourName);
}

void HCCharacterEntityController::DebugModifyHireDurationBy(int days) {
    if (_character)
        _character->DebugModifyHireDurationBy(days);
}

} // namespace game
