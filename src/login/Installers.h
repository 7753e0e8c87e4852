#pragma once

#include "login/Prelude.h"
#include "login/persistence/AccountProvider.h"
#include "platform/commands/ILocalAccount.h"

namespace login {

class SignInWithApple;

/// Binds the login's services that last as long as the program: the command listener, the platform
/// settings, the content download, the error reports, the keychain, the login core, the routine runner
/// and the build configuration.
class KeswinGlobalInstaller final : public Installer {
public:
    static void Describe(Fields<KeswinGlobalInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    /// The file of content/config that holds the build configuration.
    std::string BuildConfigurationInstance = "BuildConfiguration";
};

/// Binds the consent manager and the version checker, where the login's view and screens see them.
class LoginCoreInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override;
};

/// Offers the scene's platform sign-in to the login view.
class LoginViewInstaller final : public Installer {
public:
    static void Describe(Fields<LoginViewInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Ref<SignInWithApple> SignInWithAppleObject;
};

/// Binds the platform client for the game's own data types.
namespace ConcreteGameDataInstallerUtility {

/// The client, also as `IPlatformServer`; the command factory; and the persistence manager, made at
/// once, also as `IPersistenceManager`.
void BuildPlatformServer(Context& context, const std::string& serverUrl);

/// The game data, also as `IServerGameData`, and the base account provider over it. A game that has a
/// provider of its own binds that instead.
template <class TGameData, class TPublicData>
void BuildAccountProvider(Context& context) {
    context.Bind<TGameData>().template As<IServerGameData>();
    context.Bind<TPublicData>().template As<IServerPublicData>();
    context.Bind<AccountProvider>().template As<IAccountProvider, IAccountGDPRProvider, ILocalAccount>();
}

} // namespace ConcreteGameDataInstallerUtility
} // namespace login
