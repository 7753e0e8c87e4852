/*
 * Shows the running event on the HUD: an experience bar, a countdown to the end, and a panel with
 * the event's rules. Calls enter through PlayerEventHudController, which passes them to the loaded
 * PlayerEventHudView, which in turn drives its XPEventBar. The view picks up its strategy when it
 * is created, but bar and countdown run only after ManualStart has handed over a level provider.
 * The bar and the rules panel ask PlayerEventLoader for the current strategy themselves, and the
 * bar asks again at every milestone message.
 */
#include "game/events/PlayerEventHud.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/TimeManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/creatures/camera/CameraInputHandler.h"
#include "game/data/ILevelProvider.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventMilestoneView.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/CountdownWidget.h"

namespace game {
namespace {

const RegisterComponent<XPEventBar, PlayerEventHudView, PlayerEventInfoView> REGISTERED;

constexpr char NORMAL_STAR_CLIP[] = "Normal@XpEventBar";
constexpr char REWARD_STAR_CLIP[] = "Reward@XpEventBar";

} // namespace

// The bar.

void XPEventBar::Describe(Fields<XPEventBar>& fields) {
    fields.Include<XPLevelBar>();
    fields.Add("levelStarAnimation", &XPEventBar::_levelStarAnimation);
}

void XPEventBar::Inject(Injector& inject) {
    XPLevelBar::Inject(inject);
    inject(_playerEventLoader);
}

// The base class gets only a raw pointer, so the shared pointer is stored first and has to live as
// long as the bar reads it. The provider is set before the base start, and _isStarted comes last,
// so that OnEnable and OnDestroy act only on a bar that has been fully set up.
void XPEventBar::ManualStart(std::shared_ptr<ILevelProvider> levelProvider) {
    _levelProvider = std::move(levelProvider);
    SetLevelProvider(_levelProvider.get());
    XPLevelBar::ManualStart();
    if (_attentionBadge)
        _attentionBadge->SetActive(false);
    CheckAttentionBadge(0);
    MessagePost::Listen(MessageIDs::OnEventMilestoneReached, this, &XPEventBar::CheckAttentionBadge);
    MessagePost::Listen(MessageIDs::OnEventMilestoneClaimed, this, &XPEventBar::CheckAttentionBadge);
    _isStarted = true;
}

// Works the state out afresh instead of trusting the message, so one handler serves both messages
// as well as the direct calls with 0. A missing strategy or milestone manager counts as nothing
// waiting. With one reached milestone unclaimed, the badge shows and the reward clip plays; once
// it is claimed, the next call hides the badge and returns to the normal clip. The clip plays even
// where the scene has no badge.
void XPEventBar::CheckAttentionBadge(int) {
    bool waiting = false;
    if (_playerEventLoader->HasPlayerStartedActiveEvent())
        if (const std::shared_ptr<PlayerEventStrategy> strategy =
                _playerEventLoader->GetCurrentActivePlayerEventStrategy())
            waiting = strategy->MilestoneManager() && strategy->MilestoneManager()->HasMilestoneToClaim();
    if (_attentionBadge)
        _attentionBadge->SetActive(waiting);
    _levelStarAnimation->Play(waiting ? REWARD_STAR_CLIP : NORMAL_STAR_CLIP);
}

bool XPEventBar::IsAttentionBadgeShown() const {
    return _attentionBadge && _attentionBadge->IsActive();
}

void XPEventBar::OnEnable() {
    // Before its start the bar has no track to ask about.
    if (_isStarted)
        CheckAttentionBadge(0);
}

void XPEventBar::OnDestroy() {
    // Clearing the flag while reading it makes a second call harmless, and a bar that was never
    // started has no listeners to take off.
    if (!std::exchange(_isStarted, false))
        return;
    MessagePost::Unlisten(MessageIDs::OnEventMilestoneReached, this, &XPEventBar::CheckAttentionBadge);
    MessagePost::Unlisten(MessageIDs::OnEventMilestoneClaimed, this, &XPEventBar::CheckAttentionBadge);
}

// The strip.

void PlayerEventHudView::Describe(Fields<PlayerEventHudView>& fields) {
    fields.Add("xpBar", &PlayerEventHudView::_xpBar);
    fields.Add("countdownWidget", &PlayerEventHudView::_countdownWidget);
    fields.Add("timeUpText", &PlayerEventHudView::_timeUpText);
    fields.Add("openButton", &PlayerEventHudView::_openButton);
}

void PlayerEventHudView::Inject(Injector& inject) {
    inject(_timeManager, _milestoneViewController, _playerEventLoader, _audioController);
    // May stay null, so OnCreated and CleanupSelf both test it before use.
    inject.Optional(_cameraInputHandler);
}

void PlayerEventHudView::OnCreated() {
    // The strategy is fetched once and kept, so the strip stays with this event even if another
    // one becomes current. The check comes before the handlers are added, so a failed creation
    // leaves none behind.
    _eventStrategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy();
    if (!_eventStrategy)
        throw std::logic_error("No active event strategy found");
    if (_cameraInputHandler)
        _cameraInputHandler->OnPressAndHoldAction.Add(this, &PlayerEventHudView::OnPressAndHoldHandle);
    _openButton->OnClick.Add(this, &PlayerEventHudView::ShowMilestoneView);
}

Task<> PlayerEventHudView::CleanupSelf() {
    if (_cameraInputHandler)
        _cameraInputHandler->OnPressAndHoldAction.Remove(this, &PlayerEventHudView::OnPressAndHoldHandle);
    return {};
}

void PlayerEventHudView::OnPressAndHoldHandle(bool pressed) {
    _xpBar->ShowLevelProgress(pressed);
}

void PlayerEventHudView::ManualStart(std::shared_ptr<ILevelProvider> levelProvider) {
    _xpBar->ManualStart(std::move(levelProvider));
    // Both callbacks capture this, so the widget must not call them once the view is gone.
    _countdownWidget->Init([this] { return GetCountdownTime(); }, [this] { OnTimeUpAction(); }, false,
                           CountingTypes::TranslatedMedium, 1);
    // Undoes what OnTimeUpAction did, so a strip started again shows its countdown and not the
    // time-up text.
    _countdownWidget->GetNode().SetActive(true);
    _timeUpText->SetActive(false);
}

// Seconds left: with an end at 5000 and the clock at 4400 it gives 600, and after the end it goes
// negative. Once the loader has settled the event its calendarConfig is null, and the answer is 0.
int PlayerEventHudView::GetCountdownTime() const {
    if (!_eventStrategy || !_eventStrategy->EventConfig()->calendarConfig)
        return 0;
    return static_cast<int32_t>(_eventStrategy->EventConfig()->calendarConfig->endTime) -
           static_cast<int32_t>(_timeManager->GetCurrentTimestamp());
}

void PlayerEventHudView::OnTimeUpAction() {
    _countdownWidget->GetNode().SetActive(false);
    _timeUpText->SetActive(true);
}

void PlayerEventHudView::SetScore(int xpForLevel, int level) {
    // The order of the arguments turns round here: SetScore(250, 3) becomes UpdateSliderAndText(3,
    // 250.0f). Both parameters of SetScore are integers, so the compiler would not notice a caller
    // that swaps them.
    _xpBar->UpdateSliderAndText(level, static_cast<float>(xpForLevel));
}

void PlayerEventHudView::AddXP(int xp) {
    _xpBar->AddXP(xp);
}

void PlayerEventHudView::SetVisibility(const HudUIToggler::HudVisibility& visibility) {
    _xpBar->GetNode().SetActive(visibility.ShowXpBar);
}

Ref<Node> PlayerEventHudView::EventXpLevelBar() const {
    return _xpBar ? Ref<Node>(&_xpBar->GetNode()) : Ref<Node>();
}

void PlayerEventHudView::ShowMilestoneView() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    // Not awaited: the click returns at once, while the screen opens on its own.
    OpenMilestoneView().Forget();
}

Task<> PlayerEventHudView::OpenMilestoneView() {
    // Taken before the wait because the view may be destroyed during it. The check on this local
    // token then throws before OnMilestoneViewed, a member of the view, is touched.
    const CancellationToken token = DestroyToken();
    co_await _milestoneViewController->ShowUIForEvent(_eventStrategy, token);
    token.ThrowIfCancelled();
    OnMilestoneViewed.Raise();
}

// The controller.

Task<> PlayerEventHudController::ShowUIForEvent(std::shared_ptr<ILevelProvider> levelProvider,
                                                CancellationToken token) {
    co_await ShowUI(token);
    // The view is asked for only after the wait, since it does not exist before the load; if there
    // is still none, the provider is dropped.
    if (const Ref<PlayerEventHudView> view = View())
        view->ManualStart(std::move(levelProvider));
}

Ref<Node> PlayerEventHudController::EventXPBarTransform() const {
    const Ref<PlayerEventHudView> view = View();
    return view ? view->EventXpLevelBar() : Ref<Node>();
}

void PlayerEventHudController::SetScore(int xpForLevel, int level) {
    if (const Ref<PlayerEventHudView> view = View())
        view->SetScore(xpForLevel, level);
}

void PlayerEventHudController::SetScore(const PlayerEventProgress& progress) {
    SetScore(progress.eventXP, progress.eventLevel);
}

void PlayerEventHudController::AddXP(int xp) {
    if (const Ref<PlayerEventHudView> view = View())
        view->AddXP(xp);
}

void PlayerEventHudController::SetVisibility(const HudUIToggler::HudVisibility& visibility) {
    if (const Ref<PlayerEventHudView> view = View())
        view->SetVisibility(visibility);
}

void PlayerEventHudController::ShowMilestoneView() {
    if (const Ref<PlayerEventHudView> view = View())
        view->ShowMilestoneView();
}

// The rules.

void PlayerEventInfoView::Describe(Fields<PlayerEventInfoView>& fields) {
    fields.Add("infoText1", &PlayerEventInfoView::_infoText1);
    fields.Add("infoText2", &PlayerEventInfoView::_infoText2);
    fields.Add("infoText3", &PlayerEventInfoView::_infoText3);
    // A scene may leave the buttons out; the list is then empty and OnCreated subscribes to
    // nothing.
    fields.Optional("toggleButtons", &PlayerEventInfoView::_toggleButtons);
}

void PlayerEventInfoView::Inject(Injector& inject) {
    inject(_playerEventLoader, _localisationProvider, _itemLocalizer, _audioController);
}

void PlayerEventInfoView::OnCreated() {
    for (const Ref<Button>& button : _toggleButtons)
        button->OnClick.Add(this, &PlayerEventInfoView::ActivateView);
}

void PlayerEventInfoView::Start() {
    const std::shared_ptr<PlayerEventStrategy> strategy =
        _playerEventLoader->GetCurrentActivePlayerEventStrategy();
    // The set that the event really uses: a looped event may have moved on from the one it was configured
    // with.
    if (!strategy || !strategy->DataHelper() || strategy->DataHelper()->EventSpeciesSetID().empty())
        return;
    const std::string name =
        _itemLocalizer->GetLocalisedNameForItem(ItemInfo(strategy->DataHelper()->EventSpeciesSetID()));
    // The first two rules get the name twice and the third once; a localised string that changes
    // its number of placeholders needs the same change here.
    _infoText1->SetText(_localisationProvider->GetString("EVENT_RULES_1", {name, name}));
    _infoText2->SetText(_localisationProvider->GetString("EVENT_RULES_2", {name, name}));
    _infoText3->SetText(_localisationProvider->GetString("EVENT_RULES_3", {name}));
}

void PlayerEventInfoView::ActivateView() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    GetNode().SetActive(!IsActiveAndEnabled());
}

} // namespace game
