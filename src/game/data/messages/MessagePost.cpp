/*
 * Holds the channels and clean-up actions that all users of the bus share, and does the work that
 * spans payload types by going through the channels' common base.
 */
#include "game/data/messages/MessagePost.h"

namespace game {

void MessagePost::UnlistenAll(const Ref<Object>& owner) {
    for (const auto& [key, channel] : Channels())
        channel->RemoveAll(owner);
}

void MessagePost::ClearAllListens() {
    // Channels without a payload register no clean-up action, so they are emptied directly.
    for (const auto& [key, channel] : Channels())
        if (key.second == typeid(TypedChannel<>))
            channel->Clear();
    // The list is swapped out first, so an action that registers another does not disturb the
    // loop.
    for (const auto& cleanUpAction : std::exchange(CleanUpActions(), {}))
        cleanUpAction();
}

void MessagePost::RegisterCleanUpAction(std::function<void()> cleanUpAction) {
    CleanUpActions().push_back(std::move(cleanUpAction));
}

std::vector<std::function<void()>>& MessagePost::CleanUpActions() {
    static std::vector<std::function<void()>> cleanUpActions;
    return cleanUpActions;
}

std::map<std::pair<MessageIDs, std::type_index>, std::unique_ptr<MessagePost::Channel>>&
MessagePost::Channels() {
    static std::map<std::pair<MessageIDs, std::type_index>, std::unique_ptr<Channel>> channels;
    return channels;
}

} // namespace game
