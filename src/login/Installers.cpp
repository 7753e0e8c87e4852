/*
 * Registers the login's services with the dependency contexts, through three installers and one
 * helper for the platform client. Most services are bound by type, leaving their creation to the
 * context. The routine runner, the build configuration and the platform sign-in are bound as
 * instances, because they come from a node, a file and a scene field.
 */
#include "login/Installers.h"

#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/IServerGameData.h"
#include "login/CoroutineManager.h"
#include "login/KeyChainManager.h"
#include "login/LoginCore.h"
#include "login/LoginCoreView.h"
#include "login/flow/DownloadedContent.h"
#include "login/persistence/ConsentAndVersion.h"
#include "login/persistence/ErrorLogging.h"
#include "login/persistence/PersistenceManager.h"
#include "platform/Installers.h"
#include "platform/commands/ServerCommandListener.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {
const RegisterComponent<KeswinGlobalInstaller, LoginCoreInstaller, LoginViewInstaller> REGISTERED;
}

void KeswinGlobalInstaller::Describe(Fields<KeswinGlobalInstaller>& fields) {
    // The field is optional, so a scene that leaves it out gets the file named by the default,
    // "BuildConfiguration".
    fields.Optional("BuildConfigurationInstance", &KeswinGlobalInstaller::BuildConfigurationInstance);
}

void KeswinGlobalInstaller::InstallBindings(Context& context) {
    context.Bind<ServerCommandListener>();
    context.Bind<PlatformSettingsManager>();
    context.Bind<EncryptionManager>();
    context.Bind<DLCDataManager>();
    context.Bind<DLCManager>();
    context.Bind<ErrorLoggingManager>();
    context.Bind<ErrorLoggingBlocker>();
    context.Bind<KeyChainManager>();
    context.Bind<LoginCore>();
    // The runner is a component and needs a node to live on, so one is made for it under the
    // stage's root before the finished instance is bound.
    const Ref<Node> runner = Stage::Current().Root().CreateNode("CoroutineManager");
    context.BindInstance(runner->Add<CoroutineManager>());
    // The file is read while the bindings are being installed, not when the configuration is first
    // asked for.
    context.BindInstance(Content::LoadJson<BuildConfiguration>("config", BuildConfigurationInstance));
}

void LoginCoreInstaller::InstallBindings(Context& context) {
    context.Bind<GDPRConsentManager>();
    context.Bind<ServerVersionChecker>();
}

void LoginViewInstaller::Describe(Fields<LoginViewInstaller>& fields) {
    fields.Add("SignInWithAppleObject", &LoginViewInstaller::SignInWithAppleObject);
}

void LoginViewInstaller::InstallBindings(Context& context) {
    context.BindInstance(SignInWithAppleObject);
}

namespace ConcreteGameDataInstallerUtility {

// The server URL goes to the client's own installation alone; the persistence manager is bound
// without it.
void BuildPlatformServer(Context& context, const std::string& serverUrl) {
    InstallPlatformClient(context, serverUrl);
    context.Bind<PersistenceManager>().As<IPersistenceManager>().Eager();
}

} // namespace ConcreteGameDataInstallerUtility
} // namespace login
