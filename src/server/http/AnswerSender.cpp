/*
 * Writes finished answers to client sockets without blocking, first on the caller's thread and
 * then, for what a socket would not take, on one polling thread. A successful Reserve must come
 * before each Send, and the place is given back once the socket is closed. Callers hand work over
 * through _arrived, under the mutex and with a wake, while _pending belongs to the polling thread
 * and needs no lock.
 */
#include "server/http/AnswerSender.h"

#include "server/http/Polling.h"

#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

// What is left of the answers when the server stops has this long to go out.
constexpr std::chrono::milliseconds LAST_CHANCE{1000};

void CloseAfterAnswer(int socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

} // namespace

void CutOff(int socket) {
    // Lingering for zero seconds is what makes close discard the unsent bytes and reset the
    // connection.
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    close(socket);
}

AnswerSender::AnswerSender(Limits limits) : _limits(limits), _wake(MakeWakeEvent()) {
    _thread = std::thread([this] { Run(); });
}

AnswerSender::~AnswerSender() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    // The wake cuts short a poll that could last until a deadline. The event is closed only after
    // the join, because the thread polls it until then.
    Wake(_wake);
    _thread.join();
    ::close(_wake);
}

bool AnswerSender::Reserve(const std::string& address) {
    const std::scoped_lock lock(_mutex);
    size_t& count = _unfinished[address];
    if (count >= _limits.perAddress) {
        return false;
    }
    ++count;
    return true;
}

void AnswerSender::Release(const std::string& address) {
    const std::scoped_lock lock(_mutex);
    // The entry is taken to exist, so each call must match one successful Reserve.
    const auto count = _unfinished.find(address);
    if (--count->second == 0) {
        _unfinished.erase(count);
    }
}

void AnswerSender::Send(int socket, const std::string& address, std::string answer) {
    Pending pending{.socket = socket,
                    .address = address,
                    .answer = std::move(answer),
                    .deadline = Clock::now() + _limits.deadline};
    // Most answers go out at once, on the thread that made them.
    if (!SendMore(pending)) {
        // SendMore returns false for success and failure alike, so the byte count tells which it
        // was.
        if (pending.sent == pending.answer.size()) {
            CloseAfterAnswer(socket);
        } else {
            CutOff(socket);
        }
        Release(address);
        return;
    }
    {
        const std::scoped_lock lock(_mutex);
        _arrived.push_back(std::move(pending));
    }
    Wake(_wake);
}

bool AnswerSender::SendMore(Pending& pending) const {
    while (pending.sent < pending.answer.size()) {
        // Without MSG_NOSIGNAL, a client that has gone would raise SIGPIPE, which ends the process
        // by default.
        const ssize_t count = send(pending.socket, pending.answer.data() + pending.sent,
                                   pending.answer.size() - pending.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            pending.sent += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        } else {
            return false;
        }
    }
    return false;
}

void AnswerSender::Finish(std::list<Pending>::iterator pending, bool givenUp) {
    if (givenUp || pending->sent < pending->answer.size()) {
        CutOff(pending->socket);
    } else {
        CloseAfterAnswer(pending->socket);
    }
    // Release locks the mutex, so no caller may hold it, and it needs the address that the erase
    // below destroys.
    Release(pending->address);
    _pending.erase(pending);
}

void AnswerSender::MakeRoom() {
    size_t buffered = 0;
    for (const Pending& pending : _pending) {
        buffered += pending.answer.size() - pending.sent;
    }
    // With a bound of 32 MiB and three answers of 15 MiB left, the 45 fall to 30 once the oldest
    // goes. Its share is subtracted first, since Finish destroys it.
    while (buffered > _limits.bufferedBytes) {
        buffered -= _pending.front().answer.size() - _pending.front().sent;
        Finish(_pending.begin(), true);
    }
}

void AnswerSender::Run() {
    std::vector<pollfd> polled;
    std::vector<std::list<Pending>::iterator> polledAnswers;
    Clock::time_point stopBy = Clock::time_point::max();
    while (true) {
        {
            const std::scoped_lock lock(_mutex);
            for (Pending& pending : _arrived) {
                _pending.push_back(std::move(pending));
            }
            _arrived.clear();
            // Set only once, so that later rounds do not push the end back.
            if (_stopping && stopBy == Clock::time_point::max()) {
                stopBy = Clock::now() + LAST_CHANCE;
            }
        }
        MakeRoom();
        if (_pending.empty() && stopBy != Clock::time_point::max()) {
            return;
        }

        // The wake event takes slot 0, which is why polled[i] belongs to polledAnswers[i - 1].
        polled.assign(1, {.fd = _wake, .events = POLLIN});
        polledAnswers.clear();
        Clock::time_point soonest = stopBy;
        for (auto pending = _pending.begin(); pending != _pending.end(); ++pending) {
            polled.push_back({.fd = pending->socket, .events = POLLOUT});
            polledAnswers.push_back(pending);
            soonest = std::min(soonest, pending->deadline);
        }
        WaitForAny(polled, soonest);
        for (size_t i = 1; i < polled.size(); ++i) {
            if (polled[i].revents != 0 && !SendMore(*polledAnswers[i - 1])) {
                Finish(polledAnswers[i - 1], false);
            }
        }
        const Clock::time_point now = Clock::now();
        for (auto pending = _pending.begin(); pending != _pending.end();) {
            if (pending->deadline <= now || stopBy <= now) {
                // The iterator steps on before Finish erases its element.
                Finish(pending++, true);
            } else {
                ++pending;
            }
        }
    }
}

} // namespace server
