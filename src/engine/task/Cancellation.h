#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace engine {

/// Thrown by a wait that was cancelled. It ends a task without being an error.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override {
        return "OperationCanceledException: the operation was cancelled";
    }
};

namespace detail {
struct CancellationState;
}

/// Tells a task that its result is no longer wanted. A default token is never cancelled.
class CancellationToken {
public:
    /// Keeps a callback registered for as long as it lives.
    using Registration = std::shared_ptr<void>;

    bool IsCancelled() const;
    void ThrowIfCancelled() const;
    /// How many tokens, anywhere, have been cancelled so far. A token that was not cancelled when this
    /// stood at some count is still not, for as long as it stands there: a wait that is looked at every
    /// frame need not read its token's state, which lies apart in memory, while nothing was cancelled.
    static uint64_t CancellationsSoFar();
    /// The callback runs inside `Cancel()`, or now when that has been called already.
    [[nodiscard]] Registration Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;

    std::shared_ptr<detail::CancellationState> _state;
};

/// Hands out tokens and cancels them. Copies share one state; dropping a source cancels nothing.
class CancellationSource {
public:
    CancellationSource();
    /// A source that is also cancelled by any of the tokens.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return _token; }
    bool IsCancelled() const { return _token.IsCancelled(); }
    /// The waits that hold the token resume on a later turn of the loop, never inside this call.
    void Cancel() const;
    /// Cancels the tokens given out so far and starts afresh, linked to `parent`.
    CancellationToken Renew(const CancellationToken& parent = {});

private:
    CancellationToken _token;
};

/// A token that is cancelled as soon as either is.
CancellationToken operator|(const CancellationToken& a, const CancellationToken& b);

} // namespace engine
