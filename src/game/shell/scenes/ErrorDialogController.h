#pragma once

#include "game/shell/scenes/SceneController.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace foundation {
struct BuildConfiguration;
class ILocalisationProvider;
} // namespace foundation

namespace login {
class ErrorLoggingBlocker;
class ErrorLoggingManager;
class IAccountProvider;
} // namespace login

namespace game {

class FaderSceneController;
class MasterCancellation;

/// The full-screen dialog of an error that nobody handled, with its two ways out.
class ErrorDialogView final : public Component, public IMainSceneView {
public:
    static void Describe(Fields<ErrorDialogView>& fields);

    /// The message and its trace in a build with detailed errors, and a general apology otherwise.
    void ShowErrorDetail(const std::string& errorMessage, const std::string& stackTrace);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Ref<Button> RestartButton;
    Ref<Button> LogoutButton;
    Ref<Label> ErrorText;
    Ref<Label> StackTraceText;

private:
    void Inject(Injector& inject) override { inject(_buildConfiguration, _localisationProvider); }

    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<ILocalisationProvider> _localisationProvider;
};

/// The lines of the build, the server and the player under the error dialog, for a report.
class ErrorDialogGameDetails final : public Component {
public:
    static void Describe(Fields<ErrorDialogGameDetails>& fields);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<Label> _gameVersion;
    Ref<Label> _details;
    Ref<Label> _playerID;
    Ref<IAccountProvider> _accountProvider;
};

/// Shows the error dialog for the first unhandled error, blocks saving and stops the game meanwhile, and
/// restarts it when the player has chosen. It lasts as long as the program, and is no child screen.
class ErrorDialogController final : public SceneControllerBase<ErrorDialogView> {
public:
    /// True to log out before the restart.
    using ResetGameCallback = std::function<void(bool withLogout)>;

    std::string SceneName() const override { return "ErrorDialogView"; }
    /// Replaces the one before.
    void RegisterResetCallback(ResetGameCallback resetCallback) { _resetCallback = std::move(resetCallback); }
    /// Errors that come while a dialog is up are ignored.
    Task<> HandleErrorRaisedAsync(std::string errorMessage, std::string stackTrace);
    bool IsCurrentlyHandlingError() const { return _isCurrentlyHandlingError; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    /// A fade that is running is let finish first, and a fader that fails does not stop the dialog.
    Task<> UncoverGame(CancellationToken token);
    Task<> WaitForResetButtonAsync(Ref<ErrorDialogView> view);

    Ref<ErrorLoggingManager> _errorLoggingManager;
    Ref<ErrorLoggingBlocker> _errorLoggingBlocker;
    Ref<FaderSceneController> _fader;
    Ref<MasterCancellation> _concreteMasterCancellation;
    ResetGameCallback _resetCallback;
    bool _isCurrentlyHandlingError = false;
    bool _isLogoutRequested = false;
};

} // namespace game
