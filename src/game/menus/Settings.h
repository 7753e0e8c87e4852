#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class Dropdown;
class Label;
class Slider;
} // namespace engine

namespace foundation {
class EventBus;
class FoundationUserData;
class ILocalisationProvider;
} // namespace foundation

namespace login {
class IAccountProvider;
class IPersistenceManager;
} // namespace login

namespace platform {
class IPlatformServer;
class ServerCommandFactory;
} // namespace platform

namespace game {

class DialogPopupController;
class FaderSceneController;
class GameCore;
class MenuNotificationButton;
class PeloraPublicData;
class PeloraSharedNotificationManager;
class UIAnimationBase;

/// The three volumes, each with its share in words; each slider move takes effect at once.
class SettingsAudioView final : public Component {
public:
    static void Describe(Fields<SettingsAudioView>& fields);

private:
    void Inject(Injector& inject) override { inject(_foundationUserData, _localisationProvider); }
    void OnCreated() override;
    void ShowPercent(const Ref<Label>& label, float volume) const;

    Ref<Slider> _musicSlider;
    Ref<Slider> _effectsSlider;
    Ref<Slider> _ambienceSlider;
    Ref<Label> _musicPercent;
    Ref<Label> _effectsPercent;
    Ref<Label> _ambiencePercent;
    Ref<FoundationUserData> _foundationUserData;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// The list of languages, shown only when there is more than one. Choosing another restarts the game in it.
class SettingsLanguageView final : public Component {
public:
    static void Describe(Fields<SettingsLanguageView>& fields);
    /// From the choice of another language until the restart in it.
    bool IsChanging() const { return _isChanging; }

private:
    void Inject(Injector& inject) override {
        inject(_foundationUserData, _localisationProvider, _eventBus, _persistenceManager);
        inject.Optional(_fader);
    }
    void OnCreated() override;
    void OnDestroy() override { _cancellation.Cancel(); }
    void PopulateLanguageOptions();
    Task<> OnLanguageChanged(int index);

    Ref<Node> _languageGroup;
    Ref<Dropdown> _dropdown;
    Ref<Node> _inputBlocker;
    Ref<FoundationUserData> _foundationUserData;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<EventBus> _eventBus;
    Ref<IPersistenceManager> _persistenceManager;
    Ref<FaderSceneController> _fader;
    std::vector<std::string> _options;
    OrderedMap<std::string, std::string> _localisedLanguageNames;
    CancellationSource _cancellation;
    bool _isInitialised = false;
    bool _isChanging = false;
};

/// Asks whether the player really wants to sign out.
class LogoutDialogBoxView final : public Component {
public:
    static void Describe(Fields<LogoutDialogBoxView>& fields);
    void Show() { GetNode().SetActive(true); }

    Event<> OnOkToLogoutRequested;

private:
    void OnCreated() override;

    Ref<Button> _okButton;
    Ref<Button> _cancelButton;
};

/// Asks, with some ceremony, whether the player's data should really be erased from the server.
class EraseDataDialogBoxView final : public Component {
public:
    static void Describe(Fields<EraseDataDialogBoxView>& fields);
    bool IsActive() const { return GetNode().IsActive(); }
    void Show();
    Task<> Close();

    Event<> OnEraseDataRequested;

private:
    void OnCreated() override;

    Ref<Button> _backToSafetyButton;
    Ref<Button> _eraseButton;
    Ref<UIAnimationBase> _slideIn;
    Ref<UIAnimationBase> _slideOut;
};

/// Volumes, language, the switches for videos and for each kind of notification, the account's details,
/// signing out and erasing the account's data.
class SettingsSceneView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<SettingsSceneView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}
    void SetUserData(const std::string& userID, const std::string& userName, const std::string& level,
                     const std::string& started, const std::string& updated);

    Event<> OnLogoutRequested;
    Event<> OnEraseDataRequested;
    /// The switch's preference key, when it has been pressed.
    Event<std::string> OnNotificationSettingChangeRequested;

private:
    struct Switch {
        static void Describe(Fields<Switch>& fields);
        std::string key;
        Ref<Button> button;
        Ref<MenuNotificationButton> tick;
    };

    void Inject(Injector& inject) override { inject(_notificationManager, _audioController); }
    void OnCreated() override;
    void ShowTick(const Switch& setting);
    Task<> CloseAsync();

    Ref<Label> _userIDText;
    Ref<Label> _userNameText;
    Ref<Label> _levelText;
    Ref<Label> _startedText;
    Ref<Label> _updatedText;
    std::vector<Switch> _switches;
    Ref<LogoutDialogBoxView> _logoutBox;
    Ref<EraseDataDialogBoxView> _eraseBox;
    Ref<Button> _logoutButton;
    Ref<Button> _eraseButton;
    Ref<Button> _closeButton;
    Ref<UIAnimationBase> _slideIn;
    Ref<UIAnimationBase> _slideOut;
    Ref<PeloraSharedNotificationManager> _notificationManager;
    Ref<IAudioController> _audioController;
};

class SettingsSceneController final : public ChildSceneControllerBase<SettingsSceneView> {
public:
    std::string SceneName() const override { return "SettingsSceneView"; }
    bool SupportsBackButton() const override { return true; }
    /// Closes as the close button does, unless another language is being changed to.
    void HandleBackButtonPressed() override;
    /// Saves the volumes and the language, and closes.
    void HandleCloseButton() override;

    /// Opens the screen with the account's details, and wires its requests once for each view it loads.
    Task<> ShowSettingsView(CancellationToken token);
    /// Dates of the account: the day in Greenwich, written in the short form of the desktop's locale (its
    /// LC_ALL, LC_TIME or LANG), so that a player reads the day and the month in the order they expect.
    static std::string FormatDate(uint32_t unixSeconds);
    /// The same in the short form of the named locale; "" is the desktop's.
    static std::string FormatDate(uint32_t unixSeconds, const std::string& localeName);

private:
    void Inject(Injector& inject) override;
    void UpdateUserData(SettingsSceneView& view) const;
    Task<> PerformLogoutAsync();
    Task<> HandleOnEraseDataRequestedAsync();

    Ref<IAccountProvider> _accountProvider;
    std::shared_ptr<PeloraPublicData> _publicData;
    Ref<GameCore> _gameCore;
    Ref<ServerCommandFactory> _commandFactory;
    Ref<FoundationUserData> _foundationUserData;
    Ref<PeloraSharedNotificationManager> _notificationManager;
    Ref<IPersistenceManager> _persistenceManager;
    Ref<DialogPopupController> _dialogPopupController;
    Ref<IPlatformServer> _platformServer;
    Ref<SettingsSceneView> _wiredView;
    bool _erasing = false;
};

} // namespace game
