#include "server/http/LoopbackListener.h"

#include <httplib.h>

namespace server {

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr size_t WORKER_THREADS = 4;

// The library limits only a plain body whose length is announced, so no other kind is read.
httplib::Server::HandlerResponse RefuseUnboundedBody(const httplib::Request& request,
                                                     httplib::Response& response) {
    const bool hasBody = request.method != "GET" && request.method != "HEAD";
    if (request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding") ||
        (hasBody && !request.has_header("Content-Length"))) {
        response.status = 411;
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

// The library's default would let a second server share the port and take half of the requests.
void ReuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    fcntl(socket, F_SETFD, FD_CLOEXEC);
}

} // namespace

LoopbackListener::LoopbackListener(int port, const Handler& handler)
    : _http(std::make_unique<httplib::Server>()) {
    _http->new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    _http->set_socket_options(ReuseAddressOnly);
    _http->set_tcp_nodelay(true);
    _http->set_payload_max_length(MAX_BODY_BYTES);
    _http->set_pre_routing_handler(RefuseUnboundedBody);

    // An idle connection would tie up a worker, and hold up closing the game.
    _http->set_keep_alive_max_count(1);
    _http->Get(".*", handler);
    _http->Post(".*", handler);

    _port = port == 0 ? _http->bind_to_any_port(LOOPBACK) : (_http->bind_to_port(LOOPBACK, port) ? port : -1);
    if (_port < 0) {
        throw std::runtime_error(fmt::format("Cannot listen at {}", LoopbackOrigin(port)));
    }
    _thread = std::thread([this] {
        _http->listen_after_bind();
        _ended = true;
    });

    // Stopping has no effect until the listening has begun.
    while (!_http->is_running() && !_ended) {
        std::this_thread::yield();
    }
}

LoopbackListener::~LoopbackListener() {
    _http->stop();
    _thread.join();
}

std::string LoopbackOrigin(int port) {
    return fmt::format("http://{}:{}", LOOPBACK, port);
}

} // namespace server
