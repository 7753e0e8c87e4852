/*
 * Reads requests from many sockets on one thread and hands each over once its head and announced
 * body have come. Add leaves a socket in a list under the mutex and wakes the thread; Run moves it
 * among the connections, which only that thread touches until it has been joined. Receive gathers
 * the bytes, and ReadHead checks the head and works out where the request ends. A refused
 * connection stays for a while in a closing state, in which its input is read and dropped.
 */
#include "server/http/RequestGatherer.h"

#include "engine/io/Text.h"
#include "server/http/Polling.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>

namespace server {

namespace {

// After an answer of refusal, what the client still sends is read for this long, or this much, before the
// connection is closed: closing with unread data would reset it, and the client might never see why.
constexpr std::chrono::milliseconds DRAIN_TIME{1000};
constexpr size_t DRAIN_BYTES = 16 << 20;

constexpr std::string_view END_OF_HEAD = "\r\n\r\n";

// The end of the line is cut off at the back only, so " 12\r\n" becomes "12".
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

} // namespace

RequestGatherer::RequestGatherer(Limits limits, Handover handover)
    : _limits(limits), _handover(std::move(handover)), _wake(MakeWakeEvent()) {
    // Started last, when the limits, the handover and the wake event that Run uses are in place.
    _thread = std::thread([this] { Run(); });
}

RequestGatherer::~RequestGatherer() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    Wake(_wake);
    _thread.join();
    // The thread has ended, so the connections may be touched here without a lock. Requests that
    // are not yet whole get no answer.
    for (Connection& connection : _connections) {
        Close(connection);
    }
    for (const int socket : _arrived) {
        ::close(socket);
    }
    ::close(_wake);
}

// The socket belongs to the gatherer from here on, even when it is stopping and closes it at once.
void RequestGatherer::Add(int socket) {
    {
        const std::scoped_lock lock(_mutex);
        if (_stopping) {
            ::close(socket);
            return;
        }
        _arrived.push_back(socket);
    }
    Wake(_wake);
}

void RequestGatherer::Run() {
    std::vector<pollfd> polled;
    std::vector<std::list<Connection>::iterator> polledConnections;
    while (true) {
        {
            const std::scoped_lock lock(_mutex);
            if (_stopping) {
                return;
            }
            for (const int socket : _arrived) {
                fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
                // The deadline is for the whole request. Bytes that arrive do not extend it, so a
                // client that sends a little at a time still runs out of time.
                _connections.push_back({.socket = socket, .deadline = Clock::now() + _limits.deadline});
            }
            _arrived.clear();
        }
        // Done before the iterators are collected below, since it erases connections.
        MakeRoom();

        // The wake event takes place 0, so the connection of polled[i] is polledConnections[i -
        // 1]. With no connections, soonest stays at its maximum and only a wake ends the wait.
        polled.assign(1, {.fd = _wake, .events = POLLIN});
        polledConnections.clear();
        Clock::time_point soonest = Clock::time_point::max();
        for (auto connection = _connections.begin(); connection != _connections.end(); ++connection) {
            polled.push_back({.fd = connection->socket, .events = POLLIN});
            polledConnections.push_back(connection);
            soonest = std::min(soonest, connection->deadline);
        }
        WaitForAny(polled, soonest);

        for (size_t i = 1; i < polled.size(); ++i) {
            if (polled[i].revents != 0 && !Receive(*polledConnections[i - 1])) {
                // Erasing from a list leaves the other collected iterators valid.
                _connections.erase(polledConnections[i - 1]);
            }
        }
        // Deadlines are looked at after the reading, so a request completed in this round is
        // handed over and not refused as late.
        const Clock::time_point now = Clock::now();
        for (auto connection = _connections.begin(); connection != _connections.end();) {
            if (connection->deadline > now) {
                ++connection;
            } else if (connection->closing) {
                Close(*connection);
                connection = _connections.erase(connection);
            } else {
                // Refuse moves the deadline on, so the connection stays to be drained and is
                // closed in a later round.
                Refuse(*connection, 408, "Request Timeout");
                ++connection;
            }
        }
    }
}

// Reads until the socket has no more for now. False means that the socket was closed or handed
// over, and that the caller must erase the connection.
bool RequestGatherer::Receive(Connection& connection) {
    char chunk[64 << 10];
    while (true) {
        const ssize_t count = recv(connection.socket, chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        if (count <= 0) {
            Close(connection);
            return false;
        }
        if (connection.closing) {
            connection.dropped += count;
            if (connection.dropped > DRAIN_BYTES) {
                Close(connection);
                return false;
            }
            continue;
        }

        const size_t before = connection.received.size();
        connection.received.append(chunk, count);
        // An end of 0 means that the head has not been read yet; ReadHead sets it to more than 0,
        // as the kept head is never empty.
        if (connection.end == 0) {
            // The search goes back three bytes because the mark may be split between reads. If 100
            // bytes ended in "\r\n\r" and "\n" comes next, it starts at 97 and finds the mark
            // there.
            const size_t head = connection.received.find(END_OF_HEAD, before >= 3 ? before - 3 : 0);
            if (head == std::string::npos) {
                const auto lines = std::ranges::count(connection.received, '\n');
                // An unfinished head may have the request line and the headers, hence one line
                // more than the limit. ReadHead allows two, as the blank line has then come as
                // well.
                if (connection.received.size() > _limits.headBytes ||
                    static_cast<size_t>(lines) > _limits.headerLines + 1) {
                    Refuse(connection, 431, "Request Header Fields Too Large");
                }
                continue;
            }
            // On false the connection has been refused, and the loop goes on to drop what is left
            // to read.
            if (!ReadHead(connection, head + END_OF_HEAD.size())) {
                continue;
            }
        }
        if (connection.received.size() >= connection.end) {
            // Ownership of the socket goes with the request, so the connection keeps -1. The
            // handover runs on this thread, and no other connection is read until it returns.
            const int socket = std::exchange(connection.socket, -1);
            _handover(socket, std::move(connection.received));
            return false;
        }
    }
}

bool RequestGatherer::ReadHead(Connection& connection, size_t headEnd) {
    // A view into the received text, which Refuse empties, so each refusal below must return
    // without using it again.
    const std::string_view head = std::string_view(connection.received).substr(0, headEnd);
    if (head.size() > _limits.headBytes ||
        static_cast<size_t>(std::ranges::count(head, '\n')) > _limits.headerLines + 2) {
        Refuse(connection, 431, "Request Header Fields Too Large");
        return false;
    }

    // The request line, then one header to a line.
    std::string kept;
    // Stays 0 when no length is announced, and the request is then whole as soon as its head is.
    size_t length = 0;
    size_t start = 0;
    for (size_t end = head.find('\n'); end != std::string_view::npos;
         start = end + 1, end = head.find('\n', start)) {
        const std::string_view line = head.substr(start, end + 1 - start);
        const size_t colon = line.find(':');
        // The request line is never taken for a header, though its target may hold a colon.
        const std::string name = start == 0 || colon == std::string_view::npos
                                     ? std::string()
                                     : engine::Text::ToLower(std::string(Trim(line.substr(0, colon))));
        const std::string_view value = colon == std::string_view::npos ? "" : Trim(line.substr(colon + 1));
        if (name == "content-length") {
            // The whole value must be a number that fits: "12abc", "-1", an empty value and one
            // too large for the type are all refused.
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (error != std::errc() || stop != value.data() + value.size()) {
                Refuse(connection, 400, "Bad Request");
                return false;
            }
        } else if (name == "transfer-encoding" || name == "content-encoding") {
            // Only a plain body whose length is announced is read.
            Refuse(connection, 411, "Length Required");
            return false;
        } else if (name == "expect") {
            // The whole body is waited for here, so the client is told to go on at once; the worker
            // must not tell it again.
            const std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            send(connection.socket, goOn.data(), goOn.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            continue;
        }
        // Other lines are kept as they were sent, the blank one included, so the head still ends
        // properly for the worker.
        kept.append(line);
    }
    // Judged by the announced length alone, without waiting for the body.
    if (length > _limits.bodyBytes) {
        Refuse(connection, 413, "Payload Too Large");
        return false;
    }
    // Only now may the text change, as the views are no longer needed. If a head of 100 bytes
    // loses a 22-byte Expect line and announces 10 bytes of body, the end is 78 + 10 = 88.
    connection.received.replace(0, headEnd, kept);
    connection.end = kept.size() + length;
    return true;
}

void RequestGatherer::Refuse(Connection& connection, int status, const char* reason) {
    const std::string answer =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status, reason);
    send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Only the sending side is shut, so the client sees the answer end while its own data can
    // still be read.
    shutdown(connection.socket, SHUT_WR);
    connection.closing = true;
    connection.received = std::string();
    connection.deadline = Clock::now() + DRAIN_TIME;
}

// Does nothing the second time, as the socket is then -1. The entry stays in the list for the
// caller to erase.
void RequestGatherer::Close(Connection& connection) {
    if (connection.socket >= 0) {
        ::close(std::exchange(connection.socket, -1));
    }
}

void RequestGatherer::MakeRoom() {
    while (!_connections.empty() &&
           (_connections.size() > _limits.connections || BufferedBytes() > _limits.bufferedBytes)) {
        // New connections join at the back, so the one held longest goes first, and without an
        // answer.
        Close(_connections.front());
        _connections.pop_front();
    }
}

// Added up afresh on each call, so no total has to be kept in step as texts grow, shrink or are
// handed over.
size_t RequestGatherer::BufferedBytes() const {
    size_t bytes = 0;
    for (const Connection& connection : _connections) {
        bytes += connection.received.size();
    }
    return bytes;
}

} // namespace server
