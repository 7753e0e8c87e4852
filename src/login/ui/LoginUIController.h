#pragma once

#include "login/Prelude.h"
#include "login/ui/LoginScreens.h"

namespace foundation {
class AnalyticsManager;
class EventBus;
class ILocalisationProvider;
class ISceneLoader;
} // namespace foundation

namespace platform {
struct ServerConstants;
class IPlatformServer;
class PlatformSettingsManager;
class ServerCommandListener;
} // namespace platform

namespace login {

class DLCManager;
class GDPRConsentManager;
class IAccountProvider;
class LoginCore;
class LoginCorvaneView;
class ServerVersionChecker;

/// Shows the login's screens while the flow runs. A step of the flow asks a service; the service raises
/// a request; this loads the screen for it, and calls the service back with the player's answer, which
/// lets the step end.
class LoginUIController final : public Component {
public:
    static void Describe(Fields<LoginUIController>& fields);

    /// Unloads the account-type, recover, e-mail, server-error, restart and consent screens, in turn.
    Task<> UnloadCurrentUIs();
    Task<> ShowLoginView(std::optional<std::string> unconfirmedEmailAddress);
    Task<> HandleConfirmServerError(CommandPtr command);
    void LoadingSpinnerOn();
    void LoadingSpinnerOff();

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;

private:
    template <class View>
    Task<Ref<View>> Load(std::string sceneName);
    template <class View>
    Task<> Unload(std::string sceneName, Ref<View> LoginUIController::* view);

    Task<> HandleOnNewUserHasCorvaneEmailPendingConfirmation(std::string email);
    Task<> HandleOnAccountRequired();
    Task<> HandleOnNewGameRequested();
    Task<> HandleLoginRequested();
    Task<> HandleOnRecoverGuestRequested();
    Task<> HandleOnRecoverAccountSelected(LoginGuestAccountPanel::GuestAccountPanelData account);
    Task<> HandleOnGetAccessToken(std::string emailAddr, std::string tokenType, std::string accessToken,
                                  std::string refreshToken, int64_t tokenExpireTime);
    Task<> HandleOnReceivedAppleLoginAuth(std::string token, std::string accountID, std::string profileName,
                                          std::string email);
    Task<> HandleOnGDPRConsentRequired();
    void HandleReadPrivacyPolicy();
    Task<> HandleAcceptPrivacyPolicy();
    Task<> HandleOnUpdateRecommended();
    Task<> HandleOnUpdateRequired();
    void HandleConfirmUpdate();
    Task<> HandleSkipUpdate();
    Task<> HandleOnRequiresNoisyRetry(CommandPtr command);
    Task<> HandleOnRestartWithoutLogoutRequired(CommandPtr command);
    Task<> ShowServerError(CommandPtr command);
    Task<> HandleOnDLCError();
    Task<> HandleConfirmDLCError();

    Ref<LoginCore> _loginCore;
    Ref<ISceneLoader> _sceneLoader;
    Ref<IAccountProvider> _accountProvider;
    Ref<ServerCommandListener> _serverCommandListener;
    Ref<GDPRConsentManager> _gdprConsentManager;
    Ref<ServerVersionChecker> _versionChecker;
    Ref<EventBus> _eventBus;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<PlatformSettingsManager> _platformSettingsManager;
    Ref<DLCManager> _dlcManager;
    std::shared_ptr<ServerConstants> _serverConstants;
    Ref<IPlatformServer> _platformServer;

    Ref<LoginSelectAccountTypeView> _selectAccountTypeView;
    Ref<LoginRecoverAccountListView> _recoverAccountListView;
    Ref<LoginCorvaneView> _loginCorvaneView;
    Ref<LoginServerErrorView> _serverErrorView;
    Ref<LoginRequireGameRestartView> _requireGameRestartView;
    Ref<LoginGDPRView> _GDPRView;
    Ref<LoginUpdateRecommendedNotificationView> _updateRecommendedNotificationView;
    Ref<LoginUpdateRequiredNotificationView> _updateRequiredNotificationView;

    std::string _loadingView;
    /// Set from the moment the server-error screen is asked for until it has gone.
    bool _serverErrorShown = false;
    int MAX_ACCOUNTS_SHOWN = 20;
};

} // namespace login
