#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

/// Reads requests from their connections on one thread of its own, all at once, and hands each on only
/// when it has come whole. So a client that sends slowly holds no worker, and one that sends too much
/// or takes too long is answered and cut off here.
class RequestGatherer {
public:
    struct Limits {
        /// How long a client has to send a whole request, from its connection on.
        std::chrono::milliseconds deadline{10'000};
        /// The request line and the headers together.
        size_t headBytes = 32 << 10;
        size_t headerLines = 64;
        /// A body announced as longer is left to the worker to refuse, unread.
        size_t bodyBytes = 4 << 20;
        /// Connections that are still sending. Past either bound the one that has waited longest is
        /// cut off, which is never the one that sent its request at once.
        size_t connections = 128;
        size_t bufferedBytes = 64 << 20;
    };

    /// Takes a connection whose request has come, with everything read of it so far. It owns the socket.
    using Handover = std::function<void(int socket, std::string request)>;

    RequestGatherer(Limits limits, Handover handover);
    /// Drops the connections that are still sending.
    ~RequestGatherer();
    RequestGatherer(const RequestGatherer&) = delete;
    RequestGatherer& operator=(const RequestGatherer&) = delete;

    /// Takes a new connection. Any thread may call it.
    void Add(int socket);

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        int socket = -1;
        Clock::time_point deadline;
        std::string received;
        /// Set once the head is in: where the request ends.
        size_t end = 0;
        /// Set once an answer has been sent: what comes in from here on is read and dropped.
        bool closing = false;
        size_t dropped = 0;
    };

    void Run();
    /// False once the connection is done with, one way or another.
    bool Receive(Connection& connection);
    /// Looks at the head once it is in. False when the request is refused.
    bool ReadHead(Connection& connection, size_t headEnd);
    /// Answers with a bare status, and reads what still comes for a while so that the answer is not lost.
    void Refuse(Connection& connection, int status, const char* reason);
    void Close(Connection& connection);
    /// Cuts off the connections that have waited longest until the bounds hold.
    void MakeRoom();
    size_t BufferedBytes() const;

    Limits _limits;
    Handover _handover;
    int _wake = -1;
    std::mutex _mutex;
    std::vector<int> _arrived;
    bool _stopping = false;
    std::list<Connection> _connections;
    std::thread _thread;
};

} // namespace server
