/*
 * Grants permission to show popups and remembers one current holder for each popup type. A request
 * whose blocking types are all free is granted at once; otherwise it joins a sorted waiting set,
 * and its own task looks once a frame until it is the first request that can go. The holder blocks
 * others until ReleasePermission is called with that same request.
 */
#include "game/hud/PopupLimiter.h"

#include "game/data/messages/MessagePost.h"

namespace game {

std::string ToString(PopupLimiter::PopupType type) {
    switch (type) {
    case PopupLimiter::FullScreen: return "FullScreen";
    case PopupLimiter::TutorialPanel: return "TutorialPanel";
    case PopupLimiter::Sidebar: return "Sidebar";
    }
    return std::to_string(static_cast<int32_t>(type));
}

namespace {

std::string MaskText(int32_t mask) {
    std::string text;
    for (const PopupLimiter::PopupType type :
         {PopupLimiter::FullScreen, PopupLimiter::TutorialPanel, PopupLimiter::Sidebar})
        if (mask & type)
            text += (text.empty() ? "" : ", ") + ToString(type);
    return text.empty() ? "0" : text;
}

} // namespace

size_t PopupLimiter::PopupRequest::Hash() const {
    size_t hash = std::hash<std::string>()(_requester);
    for (const int32_t value : {_priority, _requestID, static_cast<int32_t>(_popupType), _blockingTypes})
        hash = hash * 31 + std::hash<int32_t>()(value);
    return hash;
}

std::string PopupLimiter::PopupRequest::ToString() const {
    return fmt::format("PopupRequest {{ Requester = {}, Priority = {}, RequestID = {}, PopupType = {}, "
                       "BlockingTypes = {} }}",
                       _requester, _priority, _requestID, game::ToString(_popupType),
                       MaskText(_blockingTypes));
}

bool SameRequest(const PopupLimiter::Request& lhs, const PopupLimiter::Request& rhs) {
    if (!lhs || !rhs)
        return !lhs && !rhs;
    return *lhs == *rhs;
}

// The request ID is more than a tie-break for fairness: a set takes two requests that order as
// equal for duplicates, and would drop the second of the same priority.
bool PopupLimiter::PopupSorter::operator()(const Request& lhs, const Request& rhs) const {
    if (lhs->Priority() != rhs->Priority())
        return lhs->Priority() < rhs->Priority();
    return lhs->RequestID() < rhs->RequestID();
}

Task<PopupLimiter::Request> PopupLimiter::RequestPermission(std::string requester, int32_t priority,
                                                            PopupType popupType, int32_t blockingTypes,
                                                            CancellationToken token) {
    const Request request(
        new PopupRequest(std::move(requester), priority, _currentRequestID++, popupType, blockingTypes));
    if (!IsTypeBlocked(blockingTypes)) {
        _currentPopups[popupType] = request;
        co_return request;
    }
    _pendingPopups.insert(request);
    try {
        while (IsTypeBlocked(blockingTypes) || !SameRequest(GetFirstUnblockedRequest(), request)) {
            co_await NextFrame(token);
            token.ThrowIfCancelled();
        }
    } catch (...) {
        // A cancelled request must leave the set here, or it could remain the first unblocked one
        // with no task to take it out, holding back those behind it.
        _pendingPopups.erase(request);
        throw;
    }
    _pendingPopups.erase(request);
    _currentPopups[popupType] = request;
    co_return request;
}

void PopupLimiter::ReleasePermission(const Request& request) {
    if (!request)
        return;
    const auto current = _currentPopups.find(request->Type());
    if (current == _currentPopups.end() || !SameRequest(current->second, request)) {
        Log::Warning("Attempted to release a popup request that was not current.");
        return;
    }
    // The slot is emptied before the broadcast, so a listener that asks again finds it free.
    // Waiting tasks don't depend on the message; they look every frame.
    current->second = {};
    MessagePost::Broadcast(MessageIDs::OnPopupPermissionReleased, request->Requester());
}

bool PopupLimiter::IsTypeBlocked(int32_t blockingTypes) const {
    // A type counts when its bit is in the mask. For a mask of 5, FullScreen (1) and Sidebar (4)
    // are checked, while TutorialPanel is passed over because 2 & ~5 is 2.
    for (const PopupType type : ALL_POPUP_TYPES)
        if ((type & ~blockingTypes) == 0 && IsPopupTypeBlocked(type))
            return true;
    return false;
}

bool PopupLimiter::IsPopupTypeBlocked(PopupType popupType) const {
    const auto current = _currentPopups.find(popupType);
    return current != _currentPopups.end() && current->second;
}

PopupLimiter::Request PopupLimiter::GetFirstUnblockedRequest() const {
    // Requests that are still blocked are skipped, so one that waits for other types can overtake
    // them.
    for (const Request& request : _pendingPopups)
        if (!IsTypeBlocked(request->BlockingTypes()))
            return request;
    return {};
}

void PopupLimiter::Cleanup() {
    _pendingPopups.clear();
    _currentPopups.clear();
}

} // namespace game
