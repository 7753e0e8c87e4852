#include "server/http/LoopbackListener.h"

#include "server/http/AnswerSender.h"
#include "server/http/FairWorkers.h"
#include "server/http/RequestGatherer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>

namespace server {

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr size_t WORKER_THREADS = 4;
// What the system holds of one connection's answer before the sender does. Loopback needs no more to go at
// full speed, and a client that never reads pins no more of the system's memory.
constexpr int SEND_BUFFER_BYTES = 256 << 10;
// Connections that the system holds until they are taken. The library asks for five, and a client past
// them waits a second before its computer tries again.
constexpr int CONNECTION_BACKLOG = 512;

constexpr std::string_view BUSY =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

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

/// Runs each task at once, on the thread that accepts connections: all that it does is hand the
/// connection to the gatherer.
class AtOnce final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

void AddressOf(int socket, bool remote, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int result = remote ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                              : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    char text[INET_ADDRSTRLEN] = "";
    if (result == 0 && address.sin_family == AF_INET) {
        inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        port = ntohs(address.sin_port);
    }
    ip = text;
}

/// A request that has come whole, and the answer to it, which is kept for the sender.
class GatheredStream final : public httplib::Stream {
public:
    GatheredStream(int socket, std::string request) : _socket(socket), _request(std::move(request)) {}

    bool is_readable() const override { return _read < _request.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* data, size_t size) override {
        const size_t count = std::min(size, _request.size() - _read);
        std::memcpy(data, _request.data() + _read, count);
        _read += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override {
        _answer.append(data, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        AddressOf(_socket, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        AddressOf(_socket, false, ip, port);
    }
    socket_t socket() const override { return _socket; }

    std::string TakeAnswer() { return std::move(_answer); }

private:
    int _socket;
    std::string _request;
    size_t _read = 0;
    std::string _answer;
};

std::string RemoteAddress(int socket) {
    std::string ip;
    int port = 0;
    AddressOf(socket, true, ip, port);
    return ip;
}

/// Whether the client has ended its side of the connection. One that sends its request and no more never
/// does so before it has its answer.
bool HasHungUp(int socket) {
    pollfd polled{.fd = socket, .events = POLLRDHUP};
    return poll(&polled, 1, 0) > 0;
}

/// Tells a client that it has asked too much at once, and closes its connection.
void RefuseBusy(int socket) {
    send(socket, BUSY.data(), BUSY.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

} // namespace

/// The library's server, but for reading requests, which the gatherer does, answering them, which a few
/// workers of our own do, each address in its turn, and sending the answers, which the sender does. A
/// client that asks much and takes its answers slowly, or never, is told that the server is busy once it
/// has a few answers still going out.
class LoopbackListener::Server final : public httplib::Server {
public:
    explicit Server(std::chrono::milliseconds deadline)
        : _sender({.deadline = deadline}),
          _workers({.threads = WORKER_THREADS}),
          _gatherer({.deadline = deadline, .bodyBytes = MAX_BODY_BYTES},
                    [this](int socket, std::string request) {
                        std::string address = RemoteAddress(socket);
                        const size_t bytes = request.size();
                        const bool taken = _workers.Enqueue(
                            address, bytes, [this, socket, address, request = std::move(request)]() mutable {
                                Answer(socket, address, std::move(request));
                            });
                        if (!taken) {
                            RefuseBusy(socket);
                        }
                    }) {}

    ~Server() override { Finish(); }

    /// The socket that the library listens on, once it has made it.
    int listening = -1;

    /// Finishes the requests that have come whole, and drops the others.
    void Finish() {
        if (!std::exchange(_finished, true)) {
            _workers.Shutdown();
        }
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &SEND_BUFFER_BYTES, sizeof SEND_BUFFER_BYTES);
        _gatherer.Add(socket);
        return true;
    }

    void Answer(int socket, const std::string& address, std::string request) {
        // A request that waited while its client went away would only hold up those that wait behind it.
        if (HasHungUp(socket)) {
            CutOff(socket);
            return;
        }
        if (!_sender.Reserve(address)) {
            RefuseBusy(socket);
            return;
        }
        // The place held must be given back whatever happens, and an empty answer only closes.
        std::string answer;
        try {
            GatheredStream stream(socket, std::move(request));
            bool closed = false;
            process_request(stream, true, closed, nullptr);
            answer = stream.TakeAnswer();
        } catch (const std::exception&) {
        }
        _sender.Send(socket, address, std::move(answer));
    }

    // In this order, so that each outlives whatever hands work to it.
    AnswerSender _sender;
    FairWorkers _workers;
    bool _finished = false;
    RequestGatherer _gatherer;
};

LoopbackListener::LoopbackListener(int port, const Handler& handler, std::chrono::milliseconds deadline)
    : _http(std::make_unique<Server>(deadline)) {
    _http->new_task_queue = [] { return new AtOnce(); };
    _http->set_socket_options([server = _http.get()](socket_t socket) {
        ReuseAddressOnly(socket);
        server->listening = socket;
    });
    _http->set_tcp_nodelay(true);
    _http->set_payload_max_length(MAX_BODY_BYTES);
    _http->set_pre_routing_handler(RefuseUnboundedBody);
    _http->Get(".*", handler);
    _http->Post(".*", handler);

    _port = port == 0 ? _http->bind_to_any_port(LOOPBACK) : (_http->bind_to_port(LOOPBACK, port) ? port : -1);
    if (_port < 0) {
        throw std::runtime_error(fmt::format("Cannot listen at {}", LoopbackOrigin(port)));
    }
    listen(_http->listening, CONNECTION_BACKLOG);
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
    _http->Finish();
}

std::string LoopbackOrigin(int port) {
    return fmt::format("http://{}:{}", LOOPBACK, port);
}

} // namespace server
