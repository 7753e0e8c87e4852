#pragma once

#include "foundation/scenes/UIViewBase.h"
#include "login/Prelude.h"

namespace engine {
class Blackboard;
class GraphOwner;
} // namespace engine

namespace foundation {
class AnalyticsManager;
class EventBus;
class TimeManager;
struct BuildConfiguration;
} // namespace foundation

namespace platform {
class IPlatformServer;
class PlatformSettingsManager;
class ServerCommandFactory;
struct ServerConstants;
} // namespace platform

namespace login {

class DLCManager;
class GDPRConsentManager;
class IAccountProvider;
class ServerVersionChecker;

/// An optional service that loads assets once the content is downloaded. None is bound here.
class IDLCAssetLoader {
public:
    virtual ~IDLCAssetLoader() = default;
    virtual Task<> LoadAllAssetsAsync(CancellationToken token) = 0;
};

enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

/// What a platform sign-in gives on success.
struct AppleLoginData {
    std::string AppleUserID;
    std::string Email;
    std::string FullName;
    std::string IdentityToken;
    std::string AuthorizationCode;
};

/// The platform sign-in of the login scene. A desktop has none: both calls return and never answer.
class SignInWithApple final : public Component {
public:
    using OnAppleLoggedInHandler = std::function<void(const AppleLoginData&)>;
    using OnAppleFailedHandler = std::function<void(const std::string&)>;

    static constexpr bool IsSupported = false;

    void Login(OnAppleLoggedInHandler onCompleteCallback, OnAppleFailedHandler onErrorCallback);
    void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> successCallback,
                            std::function<void(const std::string&)> errorCallback);
};

/// The one view of the "LoginCoreView" scene. It holds the login flow's graph and runs it once.
class LoginCoreView final : public foundation::UIViewBase {
public:
    static void Describe(Fields<LoginCoreView>& fields);

    /// Runs the graph to its end, and gives whether it succeeded.
    Task<bool> Startup();
    void Shutdown();
    void StopBehaviour();
    bool IsStartupComplete() const { return _started; }

protected:
    void Inject(Injector& inject) override;

private:
    void FillBlackboard();
    void HandleFinished(bool success);

    Ref<GraphOwner> _behaviourTreeOwner;
    Ref<Blackboard> _blackboard;
    Ref<SignInWithApple> _signInWithApple;

    Ref<DLCManager> _dlcManager;
    Ref<IPlatformServer> _platformServer;
    Ref<PlatformSettingsManager> _platformSettingsManager;
    Ref<IAccountProvider> _accountProvider;
    Ref<GDPRConsentManager> _gdprConsentManager;
    Ref<ServerCommandFactory> _serverCommandFactory;
    Ref<TimeManager> _timeManager;
    Ref<ServerVersionChecker> _versionChecker;
    Ref<EventBus> _eventBus;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<IDLCAssetLoader> _dlcAssetLoader;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    std::shared_ptr<ServerConstants> _serverConstants;

    bool _started = false;
    bool _startupSuccess = false;
};

} // namespace login
