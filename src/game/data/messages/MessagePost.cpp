#include "game/data/messages/MessagePost.h"

namespace game {

void MessagePost::UnlistenAll(const Ref<Object>& owner) {
    for (const auto& [key, channel] : Channels())
        channel->RemoveAll(owner);
}

void MessagePost::ClearAllListens() {
    for (const auto& [key, channel] : Channels())
        channel->Clear();
}

std::map<std::pair<MessageIDs, std::type_index>, std::unique_ptr<MessagePost::Channel>>&
MessagePost::Channels() {
    static std::map<std::pair<MessageIDs, std::type_index>, std::unique_ptr<Channel>> channels;
    return channels;
}

} // namespace game
