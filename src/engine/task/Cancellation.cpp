/*
 * Spreads a cancellation through a graph of shared states: a parent reaches its children through
 * weak pointers, while a child keeps its parents alive. Sources and registered callbacks are
 * joined by Link. A cancelled state stays cancelled, so Renew swaps in a fresh one instead.
 */
#include "engine/task/Cancellation.h"

#include "engine/task/Log.h"

#include <utility>
#include <vector>

namespace engine {

struct detail::CancellationState {
    bool cancelled = false;
    std::function<void()> callback;
    /// Held so that a chain of links survives the sources in its middle.
    std::vector<std::shared_ptr<CancellationState>> parents;
    std::vector<std::weak_ptr<CancellationState>> children;
};

namespace {

using StatePtr = std::shared_ptr<detail::CancellationState>;

uint64_t cancellations = 0;

void CancelState(const StatePtr& state) {
    // Marked before anything runs, so a callback that cancels again, or a second path to this
    // state, stops here.
    if (std::exchange(state->cancelled, true))
        return;
    ++cancellations;
    if (state->callback)
        Guarded(std::exchange(state->callback, nullptr));
    for (const auto& weak : std::exchange(state->children, {}))
        if (const StatePtr child = weak.lock())
            CancelState(child);
}

void Link(const StatePtr& child, const StatePtr& parent) {
    if (!parent)
        return;
    if (parent->cancelled)
        return CancelState(child);
    // Expired children are swept only when the vector is full: with 4 of 4 slots used and 3
    // expired, one stays and the push needs no new memory.
    if (parent->children.size() == parent->children.capacity())
        std::erase_if(parent->children, [](const auto& weak) { return weak.expired(); });
    parent->children.push_back(child);
    child->parents.push_back(parent);
}

} // namespace

bool CancellationToken::IsCancelled() const {
    return _state && _state->cancelled;
}

uint64_t CancellationToken::CancellationsSoFar() {
    return cancellations;
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled())
        throw Cancelled();
}

CancellationToken::Registration CancellationToken::Register(std::function<void()> callback) const {
    auto listener = std::make_shared<detail::CancellationState>();
    listener->callback = std::move(callback);
    // The parent holds the listener weakly, so dropping the returned pointer ends the
    // registration.
    Link(listener, _state);
    return listener;
}

CancellationSource::CancellationSource() {
    _token._state = std::make_shared<detail::CancellationState>();
}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    for (const CancellationToken& token : tokens)
        Link(source._token._state, token._state);
    return source;
}

void CancellationSource::Cancel() const {
    // A copy, since a callback may replace this source.
    CancelState(StatePtr(_token._state));
}

CancellationToken CancellationSource::Renew(const CancellationToken& parent) {
    const CancellationSource fresh = Linked({parent});
    // The fresh state is in place before the old one is cancelled, so a callback that asks this
    // source for a token gets the new one.
    std::exchange(*this, fresh).Cancel();
    return fresh.Token();
}

CancellationToken operator|(const CancellationToken& a, const CancellationToken& b) {
    return CancellationSource::Linked({a, b}).Token();
}

} // namespace engine
