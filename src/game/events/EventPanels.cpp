/*
 * Runs three event panels: an introduction, a farewell and a notice of a coming event. In each
 * case a controller loads the view's scene and then hands it the data to show, and the view raises
 * OnCloseRequested when the player is done. The introduction and the notice return once the panel
 * is set up, whereas the farewell holds a popup permission and waits until its panel has closed.
 * The introduction fills itself with pictures from atlases or a URL; the notice keeps a countdown
 * and the notification state up to date.
 */
#include "game/events/EventPanels.h"

#include "engine/io/Format.h"
#include "engine/io/Http.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/constants/SpriteKeys.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/PopupLimiter.h"
#include "game/menus/NotificationSettings.h"
#include "game/menus/Notifications.h"

namespace game {
namespace {

const RegisterComponent<EventIntroView, EventEndView, EventNoticeView> REGISTERED;

// The notice treats these two switches as one: both must be on for the player to count as
// notified, and the button turns on whichever is off.
constexpr std::string_view EVENTS_SWITCH = PeloraSharedNotificationManager::EVENTS_NOTIFICATIONS_ENABLED;
constexpr std::string_view BONUSES_SWITCH = PeloraSharedNotificationManager::BONUSES_NOTIFICATIONS_ENABLED;

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

/// The set that the event really runs with; a looped event may have moved on from the one in its entry.
std::shared_ptr<SetStatsItem> EventSet(const PlayerEventStrategy& strategy,
                                       const IDatabaseTable<SetStatsItem>& sets) {
    const std::string& setID = strategy.DataHelper()->EventSpeciesSetID();
    const std::shared_ptr<SetStatsItem> set = sets.GetItemSynchronous(setID);
    // Throws instead of returning null, so the panels use the result without a test.
    if (!set)
        throw std::invalid_argument("No set " + setID + " for the event " + strategy.EventConfig()->eventID);
    return set;
}

} // namespace

// The introduction.

void EventIntroView::Describe(Fields<EventIntroView>& fields) {
    fields.Add("titleText", &EventIntroView::_titleText);
    fields.Add("descText", &EventIntroView::_descText);
    fields.Add("defaultHolder", &EventIntroView::_defaultHolder);
    fields.Add("setUnlocker", &EventIntroView::_setUnlocker);
    fields.Add("eventGlowShadow", &EventIntroView::_eventGlowShadow);
    fields.Add("eventGlow", &EventIntroView::_eventGlow);
    fields.Add("eventSpeciesImages", &EventIntroView::_eventSpeciesImages);
    fields.Add("urlImage", &EventIntroView::_urlImage);
    fields.Add("playTutorialButton", &EventIntroView::_playTutorialButton);
    fields.Add("skipTutorialButton", &EventIntroView::_skipTutorialButton);
}

void EventIntroView::OnCreated() {
    _playTutorialButton->OnClick.Add(this, &EventIntroView::OnShowTutorials);
    _skipTutorialButton->OnClick.Add(this, &EventIntroView::OnSkipTutorials);
}

// Hides whatever depends on the event, so that no empty picture shows before SetupPanelAsync has
// loaded it.
Task<bool> EventIntroView::Startup(CancellationToken token) {
    _urlImage->GetNode().SetActive(false);
    for (const Ref<AsyncImage>& image : _eventSpeciesImages)
        image->GetNode().SetActive(false);
    _skipTutorialButton->GetNode().SetActive(false);
    return Completed(!token.IsCancelled());
}

std::string EventIntroView::GetTitleKey(const PlayerEventStrategy& strategy, const SetStatsItem& set) const {
    const std::shared_ptr<CalendarItem>& entry = strategy.EventConfig()->calendarConfig;
    // A narrative title is used only if it has a translation; otherwise the set's name stands in,
    // so a raw key is not shown as the title.
    if (entry && !entry->narrativeVariant.empty() &&
        _localisationProvider->DoesKeyExist(entry->narrativeVariant))
        return entry->narrativeVariant;
    return set.SetNameKey();
}

Task<> EventIntroView::SetupPanelAsync(std::shared_ptr<PlayerEventStrategy> strategy,
                                       std::function<void()> showTutorials,
                                       std::function<void()> skipTutorials) {
    // The caller passes no token, so the work below is tied to the life of this view.
    const CancellationToken token = DestroyToken();
    _defaultHolder->SetActive(true);
    // Stored before the first wait, because the buttons already work while the pictures load.
    _showTutorialsAction = std::move(showTutorials);
    _skipTutorialsAction = std::move(skipTutorials);
    const std::shared_ptr<SetStatsItem> set = EventSet(*strategy, *_setDatable);
    const std::string name = _localisationProvider->GetString(GetTitleKey(*strategy, *set));
    _titleText->SetTextExplicit(_localisationProvider->GetString(EVENT_INTRO_TITLE, {name}));
    _descText->SetKeyAndUpdate(DEFAULT_DESC_KEY, {name});
    _skipTutorialButton->GetNode().SetActive(strategy->IsTutorialSkippable());

    // The two carvings load side by side, and the setup goes on when both are done.
    co_await WhenAll({_eventGlowShadow->LoadSpriteFromAtlasAsync(
                          set->id, FishConstants::GetCarvingSpritePathForSetID(set->id), token),
                      _eventGlow->LoadSpriteFromAtlasAsync(
                          set->id, FishConstants::GetCarvingGlowSpritePathForSetID(set->id), token)});
    token.ThrowIfCancelled();

    const std::shared_ptr<CalendarItem>& entry = strategy->EventConfig()->calendarConfig;
    bool pictureShown = false;
    // An entry may name a picture by URL. If that picture cannot be had, `pictureShown` stays
    // false and the species pictures below are used instead.
    if (entry && !entry->uiVariant.empty()) {
        pictureShown = co_await LoadImageFromURL(_urlImage, entry->uiVariant, token);
        token.ThrowIfCancelled();
        _urlImage->GetNode().SetActive(pictureShown);
        // The URL picture and the set display exclude each other, so one is switched off as the
        // other is switched on.
        _setUnlocker->SetActive(!pictureShown);
    }
    if (!pictureShown) {
        const auto& species = set->SortedSpeciesInSet();
        // Stops at the shorter list: three slots and five species show the first three species,
        // while five slots and three species leave two slots hidden. Each slot appears as soon as
        // its own picture has loaded.
        for (size_t slot = 0; slot < _eventSpeciesImages.size() && slot < species.size(); ++slot) {
            co_await _eventSpeciesImages[slot]->LoadSpriteFromAtlasAsync(
                set->id, FishConstants::GetSpritePathForSpeciesID(species[slot]->id), token);
            token.ThrowIfCancelled();
            _eventSpeciesImages[slot]->GetNode().SetActive(true);
        }
    }
    // The rebuild waits a frame, after the texts and pictures have been switched, so that it
    // measures the final content.
    co_await NextFrame(token);
    RebuildLayout(GetNode());
}

// Reports failure by returning false, so that a bad link does not stop the panel. Cancellation
// also ends as false here; the caller's ThrowIfCancelled right after the wait turns it back into
// an exception.
Task<bool> EventIntroView::LoadImageFromURL(Ref<Image> image, std::string url, CancellationToken token) {
    try {
        const HttpResponse response = co_await Http::Send({.url = url}, token);
        token.ThrowIfCancelled();
        // Stays empty both for a failed response and for a body that does not decode, so one
        // branch handles the two.
        std::optional<Bitmap> picture;
        if (response.IsSuccess())
            picture = Bitmap::Decode(response.body);
        if (!picture) {
            // The response's own error text comes first. Without one, a 404 reads "status 404",
            // and a successful answer with an undecodable body reads "not a picture".
            const std::string error = !response.error.empty() ? response.error
                                      : response.IsSuccess()  ? "not a picture"
                                                              : "status " + std::to_string(response.status);
            Log::Error("Failed to load image from URL: {}. Error: {}", url, error);
            co_return false;
        }
        image->SetSprite(Sprite::FromBitmap("EventIntro/" + url, std::move(*picture)));
        co_return true;
    } catch (const Cancelled&) {
        Log::Info("Image loading from URL: {} was cancelled.", url);
    } catch (const std::exception& error) {
        Log::Error("Exception when loading image from URL: \"{}\" Error: {}", url, error.what());
    }
    co_return false;
}

void EventIntroView::OnShowTutorials() {
    // Calling an empty std::function would throw, and the buttons can be tapped before
    // SetupPanelAsync has stored the actions.
    if (_showTutorialsAction)
        _showTutorialsAction();
    Close();
}

void EventIntroView::OnSkipTutorials() {
    if (_skipTutorialsAction)
        _skipTutorialsAction();
    Close();
}

void EventIntroView::Close() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    OnCloseRequested.Raise();
}

void EventIntroController::Inject(Injector& inject) {
    // This override replaces the base version, so what the base injects depends on this call.
    ChildSceneController::Inject(inject);
    inject(_audioController);
}

Task<> EventIntroController::ShowIntroAsync(std::shared_ptr<PlayerEventStrategy> eventStrategy,
                                            std::function<void()> showTutorialsAction,
                                            std::function<void()> skipTutorialsAction,
                                            CancellationToken token) {
    // Played before the load, so the tap is answered at once even if the scene takes a while.
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    co_await LoadView(token);
    token.ThrowIfCancelled();
    // The view is looked up after the wait and may be absent, in which case nothing is shown and
    // no error is raised.
    if (const Ref<EventIntroView> view = View())
        co_await view->SetupPanelAsync(std::move(eventStrategy), std::move(showTutorialsAction),
                                       std::move(skipTutorialsAction));
}

// The farewell.

void EventEndView::Describe(Fields<EventEndView>& fields) {
    fields.Add("titleText", &EventEndView::_titleText);
    fields.Add("desc1", &EventEndView::_desc1);
    fields.Add("desc2", &EventEndView::_desc2);
    fields.Add("desc3", &EventEndView::_desc3);
    fields.Add("image1", &EventEndView::_image1);
    fields.Add("image2", &EventEndView::_image2);
    fields.Add("closeButtons", &EventEndView::_closeButtons);
}

void EventEndView::OnCreated() {
    // Every close button shares one handler, so the layout may have any number of them.
    for (const Ref<Button>& button : _closeButtons)
        button->OnClick.Add(this, &EventEndView::OnCloseTapped);
}

// Not a coroutine: the texts are set by the time it returns, and a missing set throws straight
// into ShowPanelAsync.
Task<> EventEndView::SetupPanelAsync(std::shared_ptr<PlayerEventStrategy> strategy, CancellationToken) {
    _titleText->SetKeyAndUpdate("EVENT_ENDED");
    const std::shared_ptr<SetStatsItem> set = EventSet(*strategy, *_setDatabase);
    const std::string name = _localisationProvider->GetString(set->SetNameKey());
    _desc1->SetKeyAndUpdate("EVENT_ENDING_DESC_1");
    _desc2->SetKeyAndUpdate("EVENT_ENDING_DESC_2", {name});
    _desc3->SetKeyAndUpdate("EVENT_ENDING_DESC_3", {name});
    return {};
}

void EventEndView::OnCloseTapped() {
    // Set before the event is raised, because a handler may unload this panel. ShowPanelAsync
    // polls the flag to end its wait.
    _isCloseRequested = true;
    OnCloseRequested.Raise();
}

void EventEndController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_popupLimiter);
}

// Holds the popup permission for as long as the panel is open. If the request itself throws,
// nothing has been granted and nothing needs releasing.
Task<> EventEndController::ShowEndAsync(std::shared_ptr<PlayerEventStrategy> eventStrategy,
                                        CancellationToken token) {
    const PopupLimiter::Request request = co_await _popupLimiter->RequestPermission(
        "EventEndController", 20, PopupLimiter::FullScreen, PopupLimiter::FullScreen, token);
    try {
        co_await ShowPanelAsync(std::move(eventStrategy), token);
    } catch (...) {
        // Catches everything, cancellation included, since a permission left unreleased would go
        // on counting as held by this panel.
        _popupLimiter->ReleasePermission(request);
        throw;
    }
    _popupLimiter->ReleasePermission(request);
}

Task<> EventEndController::ShowPanelAsync(std::shared_ptr<PlayerEventStrategy> eventStrategy,
                                          CancellationToken token) {
    co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<EventEndView> view = View();
    // Returning early here lets ShowEndAsync release the permission at once.
    if (!view)
        co_return;
    co_await view->SetupPanelAsync(std::move(eventStrategy), token);
    // The back button unloads the panel without its close button: that ends the wait too.
    co_await WaitUntil([view] { return !view || view->IsCloseRequested(); }, token);
}

// The notice.

void EventNoticeView::Describe(Fields<EventNoticeView>& fields) {
    fields.Add("countdownValueTexts", &EventNoticeView::_countdownValueTexts);
    fields.Add("withoutPermissionPanel", &EventNoticeView::_withoutPermissionPanel);
    fields.Add("withPermissionPanel", &EventNoticeView::_withPermissionPanel);
    fields.Add("notificationEnabledTipPanel", &EventNoticeView::_notificationEnabledTipPanel);
    fields.Add("noticeMeButton", &EventNoticeView::_noticeMeButton);
    fields.Add("tipButton", &EventNoticeView::_tipButton);
    fields.Add("closeButton", &EventNoticeView::_closeButton);
    fields.Add("debugPanel", &EventNoticeView::_debugPanel);
    fields.Add("debugNotificationPermission", &EventNoticeView::_debugNotificationPermission);
    fields.Add("debugNotificationEnabled", &EventNoticeView::_debugNotificationEnabled);
}

void EventNoticeView::Inject(Injector& inject) {
    inject(_timeManager, _peloraSharedNotificationManager, _notificationManager, _analyticsManager,
           _buildConfiguration);
}

void EventNoticeView::OnCreated() {
    // The debug texts are still written by RefreshView when this panel is hidden.
    _debugPanel->SetActive(_buildConfiguration->DebugMenuEnabled());
    // Starts as if the player will not be notified; SetupPanel corrects this through RefreshView.
    _withoutPermissionPanel->SetActive(true);
    _withPermissionPanel->SetActive(false);
    _notificationEnabledTipPanel->SetActive(false);
    _noticeMeButton->OnClick.Add(this, &EventNoticeView::OnNoticeMeButtonTapped);
    _tipButton->OnClick.Add(this, &EventNoticeView::OnNotificationEnabledTipTapped);
    _closeButton->OnClick.Add(this, &EventNoticeView::OnCloseTapped);
}

void EventNoticeView::SetupPanel(int64_t eventStartTime) {
    _eventStartTime = eventStartTime;
    // Must come before the log call, which reports the `_isNotificationAllowed` that is worked out
    // here.
    RefreshView();
    _analyticsManager->LogEvent("EventNoticeView_Opened",
                                {{"PermissionGiven", TrueOrFalse(_isNotificationAllowed)}});
}

// Reads the switches and the permission afresh and sets every dependent part of the panel, so it
// can be called again after any change.
void EventNoticeView::RefreshView() {
    _isNotificationEnabled = _peloraSharedNotificationManager->NotificationIsEnabled(EVENTS_SWITCH) &&
                             _peloraSharedNotificationManager->NotificationIsEnabled(BONUSES_SWITCH);
    // The status is checked before it is read on the next line, as the player may have changed it
    // since the last refresh.
    _notificationManager->CheckPermissionStatus();
    _isNotificationAllowed = _notificationManager->NotificationsAllowed();
    // Both are needed: with the switches on but the permission denied, the panel still asks and
    // the button stays usable.
    _willGetNoticed = _isNotificationEnabled && _isNotificationAllowed;
    _withoutPermissionPanel->SetActive(!_willGetNoticed);
    _noticeMeButton->SetInteractable(!_willGetNoticed);
    _withPermissionPanel->SetActive(_willGetNoticed);
    // The tip confirms a tap made in this panel; a player who was already set up does not see it.
    _notificationEnabledTipPanel->SetActive(_noticeMeTapped && _willGetNoticed);
    _debugNotificationEnabled->SetText(_isNotificationEnabled ? "Enabled" : "Disabled");
    _debugNotificationPermission->SetText(_isNotificationAllowed ? "Allowed" : "Denied");
}

void EventNoticeView::Update() {
    const double now = Time::SinceStartup();
    if (now < static_cast<double>(_lastTickTime) + TICK_INTERVAL)
        return;
    // Cutting to a whole second keeps the ticks from drifting with the frames. With an interval of
    // 1, a tick at 5.7 stores 5, so the next is due at 6.0 and not at 6.7.
    _lastTickTime = static_cast<int>(now);
    Tick();
}

void EventNoticeView::Tick() {
    const int64_t span = _eventStartTime - _timeManager->GetCurrentTimestamp();
    // Whole minutes, as the three texts show them; a start already past counts below zero.
    const int64_t days = span / 86400;
    // A span of 93784 seconds gives 1 day, then 7384 left for 2 hours, then 184 left for 3
    // minutes; the last 4 seconds are dropped.
    const int64_t hours = span % 86400 / 3600;
    const int64_t minutes = span % 3600 / 60;
    const int64_t values[] = {days, hours, minutes};
    // Labels are filled in the order days, hours, minutes. With fewer labels the smaller units are
    // left out, and extra labels are not touched.
    for (size_t index = 0; index < _countdownValueTexts.size() && index < std::size(values); ++index)
        _countdownValueTexts[index]->SetText(Format("<color=#79FF00>{0:D2}</color>", values[index]));
}

void EventNoticeView::OnNoticeMeButtonTapped() {
    // Blocks a second tap while the request runs. RefreshView makes the button usable again if the
    // player still will not be notified.
    _noticeMeButton->SetInteractable(false);
    _noticeMeTapped = true;
    EnableNotificationAsync(DestroyToken()).Forget();
}

Task<> EventNoticeView::EnableNotificationAsync(CancellationToken token) {
    // Only a switch that reads as off is changed; one that is already on is left alone.
    for (const std::string_view key : {EVENTS_SWITCH, BONUSES_SWITCH})
        if (!_peloraSharedNotificationManager->NotificationIsEnabled(key))
            _peloraSharedNotificationManager->CheckAndChangeNotificationSetting(key);
    if (!_notificationManager->NotificationsAllowed())
        co_await _notificationManager->RequestPermissionsAsync(true);
    // The permission request takes no token, so a panel destroyed while the player was deciding is
    // noticed only here, before RefreshView touches its nodes.
    co_await Delay(1, token);
    token.ThrowIfCancelled();
    RefreshView();
    // Logged after the refresh, so that it carries the player's answer and not the earlier state.
    _analyticsManager->LogEvent(
        "NotificationPermission",
        {{"PermissionGiven", TrueOrFalse(_isNotificationAllowed)}, {"PermissionContext", "UpcomingEvent"}});
}

void EventNoticeView::OnNotificationEnabledTipTapped() {
    // Forgetting the tap keeps a later RefreshView from bringing the tip back.
    _noticeMeTapped = false;
    _notificationEnabledTipPanel->SetActive(false);
}

void EventNoticeView::OnCloseTapped() {
    OnCloseRequested.Raise();
}

// Returns as soon as the panel is filled; it neither waits for the close nor asks for a popup
// permission, unlike ShowEndAsync.
Task<> EventNoticeController::ShowNoticeAsync(int64_t eventStartTime, CancellationToken token) {
    co_await LoadView(token);
    token.ThrowIfCancelled();
    if (const Ref<EventNoticeView> view = View())
        view->SetupPanel(eventStartTime);
}

} // namespace game
