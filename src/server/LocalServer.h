#pragma once

#include "server/ServerOptions.h"
#include "server/Throttle.h"
#include "server/http/LoopbackListener.h"
#include "server/store/Database.h"

#include <mutex>

namespace server {

struct Call;

/// A guest that the server already knows when the game first starts.
struct PlantedGuest {
    std::string accountID;
    std::string userID;
};

/// The platform, account and content server in one. It answers on loopback for as long as it lives,
/// one request at a time, and each request takes effect whole or not at all.
class LocalServer {
public:
    /// Throws when the store cannot be opened or the port cannot be had.
    explicit LocalServer(ServerOptions options);

    int Port() const { return _listener.Port(); }

    /// The base URL to give a client.
    std::string Url() const;

    /// Makes a guest who has consented and has this save: a JSON object of buckets, with the public
    /// profile under "public". Throws when the text is not such an object.
    PlantedGuest PlantGuest(const std::string& saveJson, uint32_t sequence = 1);

    /// Mails every player, as the game's makers do: the body is what a mailbox answer carries as "data".
    /// Throws when the text is not a JSON object.
    void SendToEveryone(const std::string& bodyJson);

    /// Gives an e-mail address a password, making its account if there is none.
    void SetPassword(const std::string& email, const std::string& password);

private:
    void Serve(const httplib::Request& request, httplib::Response& response);

    /// Runs some work alone, inside a transaction.
    void Transact(const std::function<void(Call&)>& work);

    ServerOptions _options;
    CallerLimits _limits;
    std::mutex _mutex;
    Database _store;

    // Last, so that requests stop before anything that they use is destroyed.
    LoopbackListener _listener;
};

} // namespace server
