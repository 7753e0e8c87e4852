#pragma once

#include "platform/Prelude.h"

namespace platform {

/// The server that this run of the game speaks to, and the keys that the two share.
struct ServerConnection {
    std::string url;
    std::string clientSecret;
    std::string contentKey;
};

/// Binds `ServerConstants`, `Device` and `IHttpClient`. The device's id and the keys of its caches are
/// in the data folder's "device.json", made on the first run.
void InstallPlatformConfiguration(Context& context, const std::filesystem::path& dataFolder,
                                  const ServerConnection& connection);

/// Binds `PlatformServer`, as `IPlatformServer` too, and `ServerCommandFactory`. They need the above,
/// `BuildConfiguration`, `ServerCommandListener`, `ILocalAccount`, `IServerGameData` and `IServerPublicData`.
void InstallPlatformClient(Context& context, const std::string& serverUrl);

/// Binds `MailController`, `MailService` and `MailQueue`. The consumers are bound with a
/// `MailConsumerLoader`, in a context that begins anew with each game.
class MailSystemInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override;
};

/// Binds `AttributionController` and the service behind it.
class AttributionInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override;
};

} // namespace platform
