/*
 * Wires the platform's services into a context. The configuration step comes first: it fills
 * `ServerConstants` from the config, the connection and the device's key file, and binds the
 * objects that the client step's classes are injected with. The mail and attribution installers
 * are registered as components instead of being called from here.
 */
#include "platform/Installers.h"

#include "engine/io/KeyFile.h"
#include "foundation/assets/EncryptionProvider.h"
#include "platform/Device.h"
#include "platform/PlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/attribution/AttributionController.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/client/CacheStore.h"
#include "platform/client/IHttpClient.h"
#include "platform/client/LocalUserStore.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/mail/MailController.h"
#include "platform/mail/MailQueue.h"

namespace platform {

namespace {

// Nothing refers to this constant by name; it is there for what its construction does at program
// start.
const RegisterComponent<MailSystemInstaller, AttributionInstaller> REGISTERED;

constexpr size_t CACHE_KEY_LENGTH = 16;

} // namespace

void InstallPlatformConfiguration(Context& context, const std::filesystem::path& dataFolder,
                                  const ServerConnection& connection) {
    // Supplies the device's id and both cache secrets below. If its file is lost, caches encrypted
    // with the old secrets can no longer be read.
    KeyFile keys(dataFolder / "device.json");
    const auto constants = Content::LoadConfig<ServerConstants>();
    constants->cachedDataPath = dataFolder;
    constants->PRODUCTION_SERVER_URL = connection.url;
    // A staging URL from the config is kept; only an empty one falls back to the connection's.
    if (constants->STAGING_SERVER_URL.empty()) {
        constants->STAGING_SERVER_URL = connection.url;
    }
    constants->OAUTH_CLIENT_SECRET = connection.clientSecret;
    constants->CONTENT_KEY = connection.contentKey;
    constants->CACHE_KEY = keys.Secret("cacheKey", CACHE_KEY_LENGTH);
    constants->CACHE_IV = keys.Secret("cacheIV", CACHE_KEY_LENGTH);

    context.BindInstance(constants);
    context.BindInstance(std::make_shared<EncryptionProvider>(connection.contentKey));
    // Only the id is set, so the platform stays `Desktop` and the manufacturer empty: `IsAndroid`
    // and `IsAmazon` then answer false.
    context.BindInstance(std::make_shared<Device>(Device{.uniqueIdentifier = keys.Identifier("deviceID")}));
    context.Bind<DesktopHttpClient>().As<IHttpClient>();
}

void InstallPlatformClient(Context& context, const std::string& serverUrl) {
    context.Bind<CacheStore>();
    context.Bind<LocalUserStore>();
    // One binding serves both interfaces, so whoever asks for the connection status sees the mode
    // of the very server that the commands use.
    context.Bind<PlatformServer>(serverUrl).As<IPlatformServer, IConnectionStatus>();

    // Eager, because a logout must clear the caches even before the first command.
    context.Bind<ServerCommandFactory>().Eager();
}

void MailSystemInstaller::InstallBindings(Context& context) {
    context.Bind<MailController>();
    context.Bind<MailService>();
    context.Bind<MailQueue>();
}

void AttributionInstaller::InstallBindings(Context& context) {
    // Bound by its interface, so another service can take its place by a change to this line
    // alone.
    context.Bind<LoggingAttributionSdk>().As<IAttributionSdk>();
    context.Bind<AttributionController>();
}

} // namespace platform
