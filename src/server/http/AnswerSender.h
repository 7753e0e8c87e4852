#pragma once

#include <chrono>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

/// Sends answers on one thread of its own, as fast as each client takes them, so that a client that does
/// not read its answer holds up no one. A client has until the deadline to take all of it. What is still
/// to go out is bounded for each address, which may have only so many answers under way, and in all: past
/// that bound, the answer that has waited longest is given up. An answer given up is cut off with a reset, so
/// that the system lets go of it too.
class AnswerSender {
public:
    struct Limits {
        std::chrono::milliseconds deadline{10'000};
        /// Answers being made or still going out to one address.
        size_t perAddress = 2;
        /// Bytes still to go out, in all.
        size_t bufferedBytes = 32 << 20;
    };

    explicit AnswerSender(Limits limits);
    /// Gives the answers under way a moment longer to go out, and then cuts off the rest.
    ~AnswerSender();
    AnswerSender(const AnswerSender&) = delete;
    AnswerSender& operator=(const AnswerSender&) = delete;

    /// Holds a place for one more answer to the address, which `Send` takes. False when the address has
    /// as many answers being made or going out as it may.
    bool Reserve(const std::string& address);

    /// Sends what the connection takes at once and the rest later, then closes it. It owns the socket,
    /// which must not block, and takes the place held for the address. Any thread may call it.
    void Send(int socket, const std::string& address, std::string answer);

private:
    using Clock = std::chrono::steady_clock;

    struct Pending {
        int socket = -1;
        std::string address;
        std::string answer;
        size_t sent = 0;
        Clock::time_point deadline;
    };

    void Run();
    /// False once the answer is all out, or the connection has failed.
    bool SendMore(Pending& pending) const;
    /// Gives up the answers that have waited longest until the bounds hold.
    void MakeRoom();
    void Finish(std::list<Pending>::iterator pending, bool givenUp);
    void Release(const std::string& address);

    Limits _limits;
    int _wake = -1;
    mutable std::mutex _mutex;
    std::vector<Pending> _arrived;
    std::unordered_map<std::string, size_t> _unfinished;
    bool _stopping = false;
    /// Oldest first; only the sending thread touches it.
    std::list<Pending> _pending;
    std::thread _thread;
};

/// Closes a connection at once, dropping whatever of the answer has not gone out.
void CutOff(int socket);

} // namespace server
