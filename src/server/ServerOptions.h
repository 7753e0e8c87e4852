#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace server {

/// The secrets that a server and its clients must have in common.
struct SharedKeys {
    /// Reads them from a folder's "server-keys.json", making them at random the first time.
    static SharedKeys Load(const std::filesystem::path& folder);

    /// What a client presents to the account server.
    std::string clientSecret;
    /// The 16 characters under which downloadable content is enciphered.
    std::string contentKey;
};

/// How a server is set up. Its time is the engine's `Clock`.
struct ServerOptions {
    /// Holds the store and the outbox.
    std::filesystem::path dataFolder;

    /// Holds the settings, calendar, news, coupons, mail and downloads. They are read anew for each request.
    /// Left empty, it is the game's content/server, and the server folders of whatever is laid over content/
    /// are read over it, file by file, as the game reads its own content.
    std::filesystem::path contentFolder;
    /// Folders read over `contentFolder`, the last on top.
    std::vector<std::filesystem::path> contentOverlays;

    /// The loopback port, or 0 for any free one.
    int port = 0;

    /// How long a client has to send a whole request, from its connection on. One that is slower is
    /// answered 408 and cut off.
    std::chrono::milliseconds requestDeadline{10'000};

    SharedKeys keys;

    /// Takes the lines meant for whoever runs the server, on the server's own threads. Left empty,
    /// they go to standard output.
    std::function<void(const std::string&)> announce;

    /// The file of that name in the topmost content folder that has one; in `contentFolder` when none has.
    std::filesystem::path ContentFile(const std::filesystem::path& name) const;
    /// `contentFolder` and then its overlays.
    std::vector<std::filesystem::path> ContentFolders() const;
};

/// Fills an empty content folder with the game's content/server and its overlays.
ServerOptions WithGameContent(ServerOptions options);

} // namespace server
