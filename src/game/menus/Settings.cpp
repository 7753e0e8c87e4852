/*
 * Runs the settings screen: volumes, language, notification switches, account details, signing out
 * and erasing data. The views hold widgets and raise events, while SettingsSceneController loads
 * the screen, fills it and answers those events with saves, server commands and dialogs. A
 * confirmation travels from a dialog box to SettingsSceneView, which plays a sound and passes it
 * on to the controller. The audio and language views work without the controller and write to
 * FoundationUserData themselves; the controller saves that state on closing. Changing the language
 * ends in a restart, so the back button is held off while it runs.
 */
#include "game/menus/Settings.h"

#include "engine/render/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/EventBus.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/SharedWidgets.h"
#include "game/hud/hubs/SlideUIAnimation.h"
#include "game/menus/NotificationSettings.h"
#include "game/shell/GameCore.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "login/persistence/IAccountProvider.h"
#include "login/persistence/IPersistenceManager.h"
#include "platform/IPlatformServer.h"
#include "platform/commands/ServerCommand.h"
#include "platform/commands/ServerCommandFactory.h"

#include <locale.h>

#include <ctime>

namespace game {
namespace {

const RegisterComponent<SettingsAudioView, SettingsLanguageView, LogoutDialogBoxView, EraseDataDialogBoxView,
                        SettingsSceneView>
    REGISTERED;

constexpr char BUTTON_SOUND[] = "SFX/sfx_ui_button_generic";

// Lets callers await an optional animation without testing for it: with none, the task completes
// at once. The reference is taken by value, so the coroutine keeps the animation alive while it
// plays.
Task<> Play(Ref<UIAnimationBase> animation, CancellationToken token) {
    if (animation)
        co_await animation->PlayAsync(std::move(token));
}

} // namespace

// Volumes.

void SettingsAudioView::Describe(Fields<SettingsAudioView>& fields) {
    fields.Add("music", &SettingsAudioView::_musicSlider);
    fields.Add("effects", &SettingsAudioView::_effectsSlider);
    fields.Add("ambience", &SettingsAudioView::_ambienceSlider);
    fields.Optional("musicPercent", &SettingsAudioView::_musicPercent);
    fields.Optional("effectsPercent", &SettingsAudioView::_effectsPercent);
    fields.Optional("ambiencePercent", &SettingsAudioView::_ambiencePercent);
}

void SettingsAudioView::OnCreated() {
    const auto bind = [this](const Ref<Slider>& slider, const Ref<Label>& percent, ObservableFloat& volume) {
        // Set without notifying, so that showing the stored volume is not taken for a move by the
        // player and written back.
        slider->SetValueWithoutNotify(volume.Value());
        ShowPercent(percent, volume.Value());
        // The listener keeps a reference to the volume itself, which belongs to the user data and
        // must outlive it. The label is captured by value and may be empty, which ShowPercent
        // allows.
        slider->OnValueChanged.Add(this, [this, &volume, percent](float value) {
            volume.SetValue(value);
            ShowPercent(percent, value);
        });
    };
    bind(_musicSlider, _musicPercent, _foundationUserData->musicVolume);
    bind(_effectsSlider, _effectsPercent, _foundationUserData->audioVolume);
    bind(_ambienceSlider, _ambiencePercent, _foundationUserData->ambienceVolume);
}

void SettingsAudioView::ShowPercent(const Ref<Label>& label, float volume) const {
    // The label is optional. The share is rounded to the nearest whole number, halves upwards:
    // 0.125 becomes 12.5 and is shown as 13.
    if (label)
        label->SetText(_localisationProvider->GetString(
            "SETTINGS_VOLUME_PERCENT", {std::to_string(static_cast<int>(std::lround(volume * 100)))}));
}

// Languages.

void SettingsLanguageView::Describe(Fields<SettingsLanguageView>& fields) {
    fields.Add("group", &SettingsLanguageView::_languageGroup);
    fields.Add("dropdown", &SettingsLanguageView::_dropdown);
    fields.Add("inputBlocker", &SettingsLanguageView::_inputBlocker);
}

void SettingsLanguageView::OnCreated() {
    // The blocker starts hidden; OnLanguageChanged raises it only once the first selection has
    // been settled.
    _inputBlocker->SetActive(false);
    const bool several = _localisationProvider->AvailableLanguages().size() > 1;
    _languageGroup->SetActive(several);
    if (several)
        PopulateLanguageOptions();
}

void SettingsLanguageView::PopulateLanguageOptions() {
    // Cancels work begun for an earlier list, then ties the new source to this component's
    // destruction, so that fades, language updates and saves started from here stop with the view.
    _cancellation.Cancel();
    _cancellation = CancellationSource::Linked({DestroyToken()});
    _dropdown->ClearOptions();
    _options.clear();
    _localisedLanguageNames.clear();
    // Enum names serve as the link between the saved language, the text keys and the map below,
    // while the dropdown itself shows only localised texts.
    const std::string chosen = EnumName(_foundationUserData->userSelectedLanguage);
    int selected = 0;
    for (const SystemLanguage language : _localisationProvider->AvailableLanguages()) {
        const std::string name = EnumName(language);
        const std::string text = _localisationProvider->GetString("LANGUAGE_" + name);
        _options.push_back(text);
        _localisedLanguageNames[name] = text;
        // The text has just been added, so its index is the size less one: a match on the third
        // language gives 2. Without a match the index stays 0.
        if (name == chosen)
            selected = static_cast<int>(_options.size()) - 1;
    }
    _dropdown->SetOptions(_options);
    _dropdown->OnValueChanged.Add(this, [this](int index) { OnLanguageChanged(index).Forget(); });
    // The first selection has to pass through OnLanguageChanged, which marks the view as
    // initialised. Setting a different value reaches it through the listener added above; when the
    // dropdown already stands at that index there is no change to report, so it is called
    // directly.
    if (selected != _dropdown->Value())
        _dropdown->SetValue(selected);
    else
        OnLanguageChanged(selected).Forget();
}

Task<> SettingsLanguageView::OnLanguageChanged(int index) {
    // During the first pass the view is not yet initialised, so filling the list does not block
    // the player's input.
    if (_isInitialised)
        _inputBlocker->SetActive(true);
    // The dropdown gives only an index, so the choice is traced back in steps: index to text, text
    // to enum name, name to language. An index outside the list throws std::out_of_range. The
    // reference into _options is used only before the first suspension, so a later refill of the
    // list cannot disturb it.
    const std::string& text = _options.at(static_cast<size_t>(index));
    std::optional<std::string> name;
    for (const auto& [language, localised] : _localisedLanguageNames)
        if (localised == text)
            name = language;
    if (!name)
        throw std::invalid_argument("Invalid localised language name.");
    SystemLanguage language = _foundationUserData->userSelectedLanguage;
    for (const SystemLanguage available : _localisationProvider->AvailableLanguages())
        if (EnumName(available) == *name)
            language = available;
    // Choosing the current language needs no restart. This is also how the first pass ends, and it
    // lifts the blocker again if a later choice had raised it.
    if (language == _foundationUserData->userSelectedLanguage) {
        _isInitialised = true;
        _inputBlocker->SetActive(false);
        co_return;
    }
    // Set before the first co_await, so that HandleBackButtonPressed sees the change from its
    // start. Nothing here clears it on success, since the restart follows.
    _isChanging = true;
    // The loading cover comes up at once, before the texts are made again in the new language and the
    // game restarts in it, so that the player sees the change begin and not a pond that stands still.
    if (_fader && !_fader->IsActive())
        co_await _fader->FadeToBlackAsync(true, _cancellation.Token());
    _foundationUserData->userSelectedLanguage = language;
    co_await _localisationProvider->UpdateCurrentLanguage(language, _cancellation.Token());
    // The restart reloads the player's save, so what was played since the last one is saved first.
    co_await _persistenceManager->SaveGameAsync(_cancellation.Token());
    // Fired last, when the language is set and the save has been awaited, because the restart
    // reloads from that save.
    _eventBus->FireEvent(GlobalEventType::RestartWithoutLogout);
}

// The two boxes.

void LogoutDialogBoxView::Describe(Fields<LogoutDialogBoxView>& fields) {
    fields.Add("okButton", &LogoutDialogBoxView::_okButton);
    fields.Add("cancelButton", &LogoutDialogBoxView::_cancelButton);
}

void LogoutDialogBoxView::OnCreated() {
    // The request is raised while the box is still showing, and the box is hidden afterwards.
    // Cancelling only hides it.
    _okButton->OnClick.Add(this, [this] {
        OnOkToLogoutRequested.Raise();
        GetNode().SetActive(false);
    });
    _cancelButton->OnClick.Add(this, [this] { GetNode().SetActive(false); });
}

void EraseDataDialogBoxView::Describe(Fields<EraseDataDialogBoxView>& fields) {
    fields.Add("backToSafetyButton", &EraseDataDialogBoxView::_backToSafetyButton);
    fields.Add("eraseButton", &EraseDataDialogBoxView::_eraseButton);
    fields.Optional("slideIn", &EraseDataDialogBoxView::_slideIn);
    fields.Optional("slideOut", &EraseDataDialogBoxView::_slideOut);
}

void EraseDataDialogBoxView::OnCreated() {
    // The request goes out at once and does not wait for the box to slide away.
    _eraseButton->OnClick.Add(this, [this] {
        OnEraseDataRequested.Raise();
        Close().Forget();
    });
    _backToSafetyButton->OnClick.Add(this, [this] { Close().Forget(); });
}

void EraseDataDialogBoxView::Show() {
    // The node is made active before the animation starts, so that there is something visible to
    // slide in.
    GetNode().SetActive(true);
    Play(_slideIn, DestroyToken()).Forget();
}

Task<> EraseDataDialogBoxView::Close() {
    // The node is hidden only after the slide, so IsActive stays true until the box has gone.
    co_await Play(_slideOut, DestroyToken());
    GetNode().SetActive(false);
}

// The screen.

void SettingsSceneView::Switch::Describe(Fields<Switch>& fields) {
    fields.Add("key", &Switch::key);
    fields.Add("button", &Switch::button);
    fields.Add("tick", &Switch::tick);
}

void SettingsSceneView::Describe(Fields<SettingsSceneView>& fields) {
    fields.Add("userID", &SettingsSceneView::_userIDText);
    fields.Add("userName", &SettingsSceneView::_userNameText);
    fields.Add("level", &SettingsSceneView::_levelText);
    fields.Add("started", &SettingsSceneView::_startedText);
    fields.Add("updated", &SettingsSceneView::_updatedText);
    fields.Add("switches", &SettingsSceneView::_switches);
    fields.Add("logoutBox", &SettingsSceneView::_logoutBox);
    fields.Add("eraseBox", &SettingsSceneView::_eraseBox);
    fields.Add("logoutButton", &SettingsSceneView::_logoutButton);
    fields.Add("eraseButton", &SettingsSceneView::_eraseButton);
    fields.Add("closeButton", &SettingsSceneView::_closeButton);
    fields.Optional("slideIn", &SettingsSceneView::_slideIn);
    fields.Optional("slideOut", &SettingsSceneView::_slideOut);
}

void SettingsSceneView::OnCreated() {
    // Both boxes start hidden, whatever state they were laid out in, and appear only through their
    // Show methods.
    _logoutBox->GetNode().SetActive(false);
    _eraseBox->GetNode().SetActive(false);
    // The listeners hold references to the elements of _switches, so the vector must not grow,
    // shrink or be replaced once they are attached.
    for (const Switch& setting : _switches)
        setting.button->OnClick.Add(this, [this, &setting] {
            // The request is raised before the tick is redrawn, so that ShowTick reads the setting
            // after the listeners have had it to change.
            OnNotificationSettingChangeRequested.Raise(setting.key);
            ShowTick(setting);
        });
    _logoutButton->OnClick.Add(this, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        _logoutBox->Show();
    });
    _eraseButton->OnClick.Add(this, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        _eraseBox->Show();
    });
    _closeButton->OnClick.Add(this, [this] { CloseAsync().Forget(); });
}

void SettingsSceneView::ShowTick(const Switch& setting) {
    // The tick is drawn from the manager's answer and not from a state kept here, so it shows the
    // setting as it stands and not merely that the button was pressed.
    setting.tick->UpdateTickDisplay(_notificationManager->NotificationIsEnabled(setting.key));
}

Task<bool> SettingsSceneView::Startup(CancellationToken token) {
    // The screen slides in first; the boxes' requests are connected and the ticks drawn after it.
    co_await Play(_slideIn, token);
    _logoutBox->OnOkToLogoutRequested.Add(this, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        OnLogoutRequested.Raise();
    });
    _eraseBox->OnEraseDataRequested.Add(this, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        OnEraseDataRequested.Raise();
    });
    for (const Switch& setting : _switches)
        ShowTick(setting);
    co_return true;
}

Task<> SettingsSceneView::CloseAsync() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    // With the erase box open, the close button dismisses that box alone and leaves the screen; a
    // second press then closes the screen. OnCloseRequested is raised only on the second path,
    // after the slide.
    if (_eraseBox->IsActive())
        co_return co_await _eraseBox->Close();
    co_await Play(_slideOut, DestroyToken());
    OnCloseRequested.Raise();
}

void SettingsSceneView::SetUserData(const std::string& userID, const std::string& userName,
                                    const std::string& level, const std::string& started,
                                    const std::string& updated) {
    _userIDText->SetText(userID);
    // A name is free text, so it is escaped to appear as written and not be read as rich text
    // formatting.
    _userNameText->SetText(RichText::Escape(userName));
    // A guest has no name: its row, which would show a label and nothing after it, goes.
    if (const Ref<Node> row = _userNameText->GetNode().Parent())
        row->SetActive(!userName.empty());
    _levelText->SetText(level);
    _startedText->SetText(started);
    _updatedText->SetText(updated);
}

void SettingsSceneController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_accountProvider, _publicData, _gameCore, _commandFactory, _foundationUserData,
           _notificationManager, _persistenceManager, _dialogPopupController, _platformServer);
}

std::string SettingsSceneController::FormatDate(uint32_t unixSeconds) {
    return FormatDate(unixSeconds, "");
}

// Writes the date through a temporary locale object, which leaves the locale of the process alone.
// For example, 86400 seconds is 2 January 1970, and the "C" locale writes it as 01/02/70.
std::string SettingsSceneController::FormatDate(uint32_t unixSeconds, const std::string& localeName) {
    const std::time_t time = unixSeconds;
    std::tm utc{};
    // The reentrant form fills the caller's own structure, so no static buffer is shared with
    // other calls.
    gmtime_r(&time, &utc);
    // Only the dates follow the desktop: the game's numbers and texts stay in the C library's own locale.
    // A locale that the desktop names but does not have installed writes the date as that one does.
    locale_t culture = newlocale(LC_TIME_MASK, localeName.c_str(), nullptr);
    if (!culture)
        culture = newlocale(LC_TIME_MASK, "C", nullptr);
    if (!culture)
        throw std::runtime_error("The C library has no locale to write a date in");
    char text[64];
    // The result is the number of characters written, or 0 if they do not fit, in which case the
    // returned string is empty. The text is already in the local buffer, so the locale can be
    // freed before the string is built.
    const size_t length = strftime_l(text, sizeof text, "%x", &utc, culture);
    freelocale(culture);
    return {text, length};
}

void SettingsSceneController::UpdateUserData(SettingsSceneView& view) const {
    // A missing user name becomes an empty string, which SetUserData takes as the sign to hide the
    // name's row.
    view.SetUserData(std::to_string(_accountProvider->GetLocalSaveUserGameID()),
                     _accountProvider->GetUserName().value_or(""), std::to_string(_publicData->level),
                     FormatDate(_accountProvider->GetStartedOn()),
                     FormatDate(_accountProvider->GetUpdatedOn()));
}

Task<> SettingsSceneController::ShowSettingsView(CancellationToken token) {
    co_await LoadView(token);
    const Ref<SettingsSceneView> view = View();
    // Loading may end without a view, and then there is nothing to fill or wire.
    if (!view)
        co_return;
    // Runs on every call that finds a view, even one already wired, so the details are refreshed
    // each time the screen is asked for.
    UpdateUserData(*view);
    token.ThrowIfCancelled();
    // A second call during the load finds the same view: its requests are wired once.
    if (view == _wiredView)
        co_return;
    _wiredView = view;
    view->OnLogoutRequested.Add(this, [this] { PerformLogoutAsync().Forget(); });
    view->OnEraseDataRequested.Add(this, [this] { HandleOnEraseDataRequestedAsync().Forget(); });
    view->OnNotificationSettingChangeRequested.Add(this, [this](const std::string& key) {
        _notificationManager->CheckAndChangeNotificationSetting(key);
    });
}

void SettingsSceneController::HandleBackButtonPressed() {
    // The screen blocks touches while another language is changed to, but the back button reaches it: closed
    // then, it would stop the change halfway, and leave the loading cover up for good over a pond whose texts
    // are half in one language.
    if (const Ref<SettingsSceneView> view = View()) {
        // Inactive nodes are searched too, so a language view that is hidden at the moment is
        // still asked whether it is changing.
        const auto language = view->GetNode().GetInChildren<SettingsLanguageView>(Inactive::Include);
        if (language && language->IsChanging())
            return;
    }
    HandleCloseButton();
}

void SettingsSceneController::HandleCloseButton() {
    // Saved before the base class closes the screen. The back button comes through here as well,
    // so both ways of closing keep the changes.
    _foundationUserData->SaveState(true);
    ChildSceneController::HandleCloseButton();
}

Task<> SettingsSceneController::PerformLogoutAsync() {
    const Task<> unload = UnloadView();
    const Task<bool> save = _persistenceManager->SaveGameAsync();
    // Both tasks are finished before the check below, since whether the server's copy is current
    // can only be judged once the save has ended.
    co_await unload;
    co_await save;
    // Signing out forgets this computer's copy of the pond. Until the server has taken the newest play,
    // offline or while it fails, that copy is the only one that holds it, so the player stays in. A save
    // that was not needed, as before any play, leaves nothing behind.
    if (!_persistenceManager->IsServerCopyCurrent() || !_platformServer->IsOnline()) {
        // The dialog has a single button, as there is nothing to choose: the method returns after
        // it without resetting the game or sending the logout command.
        co_await _dialogPopupController->ShowConfirmationDialogAsync(
            "SETTINGS_LOGOUT_OFFLINE_TITLE", "SETTINGS_LOGOUT_OFFLINE_MESSAGE", "", MasterCancellationToken(),
            DialogExtraSettings{.HideCancelButton = true, .IsLocalisedContent = true});
        co_return;
    }
    _gameCore->Reset(true);
    _commandFactory
        ->Logout(LogAnswer(LogType::Log, "Successfully logout : "),
                 LogAnswer(LogType::Log, " logout Failed : "))
        ->Execute();
}

Task<> SettingsSceneController::HandleOnEraseDataRequestedAsync() {
    // The exchange tests and sets the flag in one step: the first call reads false and goes on,
    // while another made during the request reads true and leaves, so only one erase command runs
    // at a time.
    if (std::exchange(_erasing, true))
        co_return;
    const CommandPtr command =
        _commandFactory->EraseAccountData(LogAnswer(LogType::Log, "Data erased successfully : "),
                                          LogAnswer(LogType::Log, "Data erased failed : "));
    // Only an answer from the server says the data are gone; until then the player stays signed in.
    co_await command->ExecuteAsync(MasterCancellationToken());
    // Cleared before the failure dialog is shown, so that the player can try again.
    _erasing = false;
    // Success alone is not enough: the command must also have been carried out online. Any other
    // outcome leads to the failure dialog, and the game is not reset.
    if (command->Status() == ServerCommandStatus::Success && command->ExecutedOnline()) {
        _gameCore->Reset(true);
        co_return;
    }
    co_await _dialogPopupController->ShowConfirmationDialogAsync(
        "SETTINGS_ERASE_FAILED_TITLE", "SETTINGS_ERASE_FAILED_MESSAGE", "", MasterCancellationToken(),
        DialogExtraSettings{.HideCancelButton = true, .IsLocalisedContent = true});
}

} // namespace game
