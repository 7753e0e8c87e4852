#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace server {

/// Takes HTTP requests on a port of 127.0.0.1 for as long as it lives, on threads of its own.
class LoopbackListener {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// The largest body that is read. A long game's save is a small fraction of it.
    static constexpr size_t MAX_BODY_BYTES = 4 << 20;

    /// Port 0 is any free port. Throws when the port cannot be had.
    LoopbackListener(int port, const Handler& handler);

    /// Finishes the requests under way.
    ~LoopbackListener();

    int Port() const { return _port; }

private:
    std::unique_ptr<httplib::Server> _http;
    int _port = 0;
    std::atomic<bool> _ended = false;
    std::thread _thread;
};

/// "http://127.0.0.1:PORT".
std::string LoopbackOrigin(int port);

} // namespace server
