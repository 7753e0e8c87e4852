/*
 * Starts the login flow's graph and turns its finish event into a result that a coroutine can
 * await. Startup puts the injected services on the blackboard, where the graph's nodes look them
 * up, then starts the graph and waits until HandleFinished has stored the outcome.
 */
#include "login/LoginCoreView.h"

#include "engine/graph/Blackboard.h"
#include "engine/graph/GraphOwner.h"
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "login/flow/DownloadedContent.h"
#include "login/persistence/ConsentAndVersion.h"
#include "login/persistence/IAccountProvider.h"
#include "platform/IPlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {
const RegisterComponent<SignInWithApple, LoginCoreView> REGISTERED;
}

void SignInWithApple::Login(OnAppleLoggedInHandler, OnAppleFailedHandler) {}

void SignInWithApple::GetCredentialState(const std::string&, std::function<void(CredentialState)>,
                                         std::function<void(const std::string&)>) {}

void LoginCoreView::Describe(Fields<LoginCoreView>& fields) {
    fields.Include<UIViewBase>();
    fields.Add("behaviourTreeOwner", &LoginCoreView::_behaviourTreeOwner);
    fields.Add("blackboard", &LoginCoreView::_blackboard);
    fields.Add("signInWithApple", &LoginCoreView::_signInWithApple);
}

void LoginCoreView::Inject(Injector& inject) {
    inject(_dlcManager, _platformServer, _platformSettingsManager, _accountProvider, _gdprConsentManager,
           _serverCommandFactory, _timeManager, _versionChecker, _buildConfiguration, _eventBus,
           _analyticsManager, _serverConstants);
    inject.Optional(_dlcAssetLoader);
}

void LoginCoreView::FillBlackboard() {
    Blackboard& board = *_blackboard;
    board.AddService(_dlcManager);
    board.AddService(_eventBus);
    board.AddService(_platformServer);
    board.AddService(_platformSettingsManager);
    board.AddService(_accountProvider);
    board.AddService(_gdprConsentManager);
    board.AddService(_serverCommandFactory);
    board.AddService(_timeManager);
    board.AddService(_versionChecker);
    // Added under a string key because GetDLC asks for exactly this name; a service is looked up
    // by its type instead.
    board.Add("BuildConfiguration", _buildConfiguration);
    board.AddService(_behaviourTreeOwner);
    board.AddService(_dlcAssetLoader);
    board.AddService(_signInWithApple);
    board.AddService(_analyticsManager);
    // BaseNode::ViewToken reads this key, so the two spellings must stay the same.
    board.Add("CancellationToken", DestroyToken());
    board.Add("ServerConstants", _serverConstants);
}

Task<bool> LoginCoreView::Startup() {
    // The blackboard has to be filled before the graph starts, because nodes look up their
    // services as soon as they execute.
    FillBlackboard();
    _behaviourTreeOwner->GetNode().SetActive(true);
    // Removing the handler first leaves one subscription, not two, when Startup is called again.
    _behaviourTreeOwner->OnFinish.Remove(this, &LoginCoreView::HandleFinished);
    // Subscribed before the start: if the graph finished inside StartBehaviour with no handler in
    // place, the wait below would never end.
    _behaviourTreeOwner->OnFinish.Add(this, &LoginCoreView::HandleFinished);
    if (!_behaviourTreeOwner->IsRunning())
        _behaviourTreeOwner->StartBehaviour();
    co_await WaitUntil([this] { return IsStartupComplete(); });
    co_return _startupSuccess;
}

// _started turns true here, when the graph has ended, and not when it begins. It is what
// IsStartupComplete reports and what the wait in Startup polls, so the result is stored before it.
void LoginCoreView::HandleFinished(bool success) {
    CLog::LogFormat("Graph finished with success: {0}", success ? "True" : "False");
    _startupSuccess = success;
    _started = true;
}

void LoginCoreView::Shutdown() {
    if (_behaviourTreeOwner)
        _behaviourTreeOwner->StopBehaviour(false);
}

void LoginCoreView::StopBehaviour() {
    if (_behaviourTreeOwner)
        _behaviourTreeOwner->StopBehaviour(false);
}

} // namespace login
