#pragma once

#include "game/Prelude.h"

#include <set>

namespace game {

/// Decides which popup may be on screen. A screen that would cover the game, or put up a tutorial panel,
/// asks for permission first, shows itself once it has it, and gives it back when it has closed. Among the
/// requests that must wait, the lowest priority number goes first, and then the earliest.
class PopupLimiter final : public Object {
public:
    /// The kinds of screen space; blocking types are a mask of them.
    enum PopupType : int32_t { FullScreen = 1, TutorialPanel = 2, Sidebar = 4 };

    /// One request for permission. Only the limiter makes them.
    class PopupRequest {
    public:
        const std::string& Requester() const { return _requester; }
        int32_t Priority() const { return _priority; }
        int32_t RequestID() const { return _requestID; }
        PopupType Type() const { return _popupType; }
        int32_t BlockingTypes() const { return _blockingTypes; }

        bool operator==(const PopupRequest&) const = default;
        size_t Hash() const;
        std::string ToString() const;

    private:
        friend class PopupLimiter;
        PopupRequest(std::string requester, int32_t priority, int32_t requestID, PopupType popupType,
                     int32_t blockingTypes)
            : _requester(std::move(requester)),
              _priority(priority),
              _requestID(requestID),
              _popupType(popupType),
              _blockingTypes(blockingTypes) {}

        std::string _requester;
        int32_t _priority;
        int32_t _requestID;
        PopupType _popupType;
        int32_t _blockingTypes;
    };
    using Request = std::shared_ptr<const PopupRequest>;

    /// Orders the waiting requests: by priority, then by the order in which they asked.
    struct PopupSorter {
        bool operator()(const Request& lhs, const Request& rhs) const;
    };

    /// Ends with the granted request, which the caller keeps for the release. A request that is cancelled
    /// while it waits holds nothing.
    Task<Request> RequestPermission(std::string requester, int32_t priority, PopupType popupType,
                                    int32_t blockingTypes, CancellationToken token);
    void ReleasePermission(const Request& request);
    /// Whether any kind of space in the mask is held now.
    bool IsTypeBlocked(int32_t blockingTypes) const;
    /// Forgets every waiting and current request. Waiting tasks end through their own tokens.
    void Cleanup();

private:
    bool IsPopupTypeBlocked(PopupType popupType) const;
    Request GetFirstUnblockedRequest() const;

    static constexpr std::array<PopupType, 3> ALL_POPUP_TYPES{FullScreen, TutorialPanel, Sidebar};

    std::set<Request, PopupSorter> _pendingPopups;
    std::map<PopupType, Request> _currentPopups;
    /// Shared by every limiter of the process, and never reset.
    static inline int32_t _currentRequestID = 0;
};

/// Null-safe: two missing requests are equal.
bool SameRequest(const PopupLimiter::Request& lhs, const PopupLimiter::Request& rhs);
std::string ToString(PopupLimiter::PopupType type);

} // namespace game
