/*
 * Connects the game to a real server through the proxy, gathers secrets as the test runs, and
 * searches the log for them at the end.
 */
#include "support/PlatformTest.h"

#include "engine/io/Http.h"
#include "engine/io/KeyFile.h"
#include "platform/Installers.h"

using namespace platform;

PlatformTest::PlatformTest() {
    beforeFrame = [this] { proxy.Settle(); };
    secrets = {server.Options().keys.clientSecret, server.Options().keys.contentKey};
}

PlatformTest::~PlatformTest() {
    // The game ends before its server does.
    QuitFoundation();
    Http::SetNetworkAvailable(true);

    // Read after quitting, so requests sent while the game ends count as well.
    for (const FaultProxy::Request& request : proxy.Requests()) {
        if (const auto header = request.headers.find("Authorization"); header != request.headers.end()) {
            // Keeps what follows the scheme: "Bearer abc" adds "abc".
            secrets.insert(header->second.substr(header->second.find(' ') + 1));
        }
    }
    for (const std::string& secret : secrets) {
        EXPECT_FALSE(Logged(secret)) << "The log holds the secret " << secret;
    }
}

void PlatformTest::ConnectToServer(Context& context, const std::filesystem::path& dataFolder) {
    const server::SharedKeys& keys = server.Options().keys;
    InstallPlatformConfiguration(context, dataFolder, {proxy.Url(), keys.clientSecret, keys.contentKey});
    // Each connected device folder adds its own cache key to the search.
    secrets.insert(KeyFile(dataFolder / "device.json").Secret("cacheKey", 16));
}
