#include "platform/sharing/ShareCallbackObject.h"

#include "engine/io/Text.h"

namespace platform {

ShareOutcome ShareOutcome::Parse(const std::string& message) {
    Log::Info("ShareCallbackObject received message \"{}\"", message);
    ShareOutcome outcome;
    if (const auto parts = Text::Split(message, '-'); parts.size() <= 4) {
        outcome.actionName = parts[0];
        if (parts.size() > 1 && SameName(parts[1], "success")) {
            outcome.result = ShareResult::Success;
        } else if (parts.size() > 1 && SameName(parts[1], "cancelled")) {
            outcome.result = ShareResult::Cancelled;
        }
        outcome.reason = parts.size() > 2 ? GetBlockData(parts[2], "Reason") : "";
        outcome.data = parts.size() > 3 ? GetBlockData(parts[3], "Data") : "";
    }
    Log::Info("ShareCallbackObject:\nActionName:{}\nResult:{}\nReason:{}\nData:{}", outcome.actionName,
              EnumName(outcome.result), outcome.reason, outcome.data);
    return outcome;
}

std::string ShareOutcome::GetBlockData(const std::string& sourceString, const std::string& expectedBlock) {
    const auto parts = Text::Split(sourceString, ':');
    return parts.size() == 2 && SameName(parts[0], expectedBlock) ? parts[1] : "Invalid format";
}

} // namespace platform
