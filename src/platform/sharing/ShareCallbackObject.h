#pragma once

#include "platform/sharing/ShareProvider.h"

namespace platform {

/// What the device's own sharing code reports.
struct ShareOutcome {
    /// Reads "action-outcome-Reason:text-Data:text", of which the later parts may be missing.
    static ShareOutcome Parse(const std::string& message);
    /// The text of a block "Name:text", or "Invalid format".
    static std::string GetBlockData(const std::string& sourceString, const std::string& expectedBlock);

    std::string actionName;
    ShareResult result = ShareResult::ServerPostError;
    std::string reason;
    std::string data;
};

/// Receives those reports on behalf of the T that began the share.
template <class T>
class ShareCallbackObject : public Component {
public:
    void Initialise(T originalObject) { _originalObject = std::move(originalObject); }
    void ClearData() { _outcome = {}; }
    const ShareOutcome& Outcome() const { return _outcome; }

    void OnResultCallback(const std::string& result) {
        _outcome = ShareOutcome::Parse(result);
        OnResultReceived.Raise(_originalObject, _outcome);
    }

    Event<T, ShareOutcome> OnResultReceived;

private:
    T _originalObject{};
    ShareOutcome _outcome;
};

} // namespace platform
