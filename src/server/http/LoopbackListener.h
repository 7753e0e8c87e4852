#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace server {

/// Takes HTTP requests on a port of 127.0.0.1 for as long as it lives, on threads of its own. A request
/// is read whole before a worker answers it, and one that does not come whole in time, or has too many
/// headers, is refused without holding up the others. The workers take the addresses that ask in turn,
/// and hand each answer on to go out as fast as its client reads it, so that a client that asks much, or
/// never reads, holds up only itself.
class LoopbackListener {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// The largest body that is read. A long game's save is a small fraction of it.
    static constexpr size_t MAX_BODY_BYTES = 4 << 20;

    /// Port 0 is any free port. Throws when the port cannot be had. A client has the deadline to send
    /// its whole request, and as long again to take its answer.
    LoopbackListener(int port, const Handler& handler,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));

    /// Finishes the requests under way.
    ~LoopbackListener();

    int Port() const { return _port; }

private:
    class Server;

    std::unique_ptr<Server> _http;
    int _port = 0;
    std::atomic<bool> _ended = false;
    std::thread _thread;
};

/// "http://127.0.0.1:PORT".
std::string LoopbackOrigin(int port);

} // namespace server
