#pragma once

#include "game/Prelude.h"
#include "game/data/messages/MessageIDs.h"

namespace game {

class DecorDisplay;
class DecorSlotEntity;
class EggSlotEntity;
class FishEntity;
class ItemInfo;
struct SchoolData;

/// A slot whose yield was collected, and the name of the one who collected it.
using Harvest = std::pair<Ref<DecorSlotEntity>, std::string>;
/// A species, and how many of its eggs are chosen.
using CraftCount = std::pair<std::string, int>;

/// The game's message bus, over which its parts tell each other that something has happened.
///
///     MessagePost::Listen(MessageIDs::OnFishFed, this, &Statistics::OnFishFed);
///     MessagePost::Broadcast(MessageIDs::OnFishFed, fish);
///
/// Each type of payload is a bus of its own: a handler hears only the broadcasts that carry the type
/// of its parameter, and one without a parameter only those that carry nothing. A handler that is
/// removed during a broadcast is still called in it, unless its owner has been destroyed.
class MessagePost {
public:
    /// Listening twice with one handler counts once. With `listenOnce` it is removed after the next
    /// broadcast. The handler is a method, which may be a task.
    template <class Owner, class Handler>
    static void Listen(MessageIDs id, Owner* owner, Handler handler, bool listenOnce = false) {
        auto& channel = ChannelFor(id, handler);
        channel.handlers.AddUnique(owner, handler);
        if (listenOnce)
            channel.oneOffs.AddUnique(owner, handler);
    }

    template <class Owner, class Handler>
    static void Unlisten(MessageIDs id, Owner* owner, Handler handler) {
        auto& channel = ChannelFor(id, handler);
        channel.handlers.Remove(owner, handler);
        channel.oneOffs.Remove(owner, handler);
    }

    /// Removes every handler of `owner`, from every message.
    static void UnlistenAll(const Ref<Object>& owner);

    /// Removes every handler of one message from the bus of one payload type, or of none.
    template <class... Payload>
    static void ClearListen(MessageIDs id) {
        ChannelOf<Payload...>(id).Clear();
    }
    /// Empties every bus, then runs the clean-up actions in the order they came, and forgets them. Each
    /// bus of a payload type registers one when it is first used after a clearing.
    static void ClearAllListens();
    static void RegisterCleanUpAction(std::function<void()> cleanUpAction);

    static void Broadcast(MessageIDs id) { Send(id); }
    static void Broadcast(MessageIDs id, const std::string& text) { Send(id, text); }
    static void Broadcast(MessageIDs id, int number) { Send(id, number); }
    /// A template, so that pointers do not turn into truth values.
    template <std::same_as<bool> Bool>
    static void Broadcast(MessageIDs id, Bool flag) {
        Send(id, flag);
    }
    static void Broadcast(MessageIDs id, const ItemInfo& item) { Send(id, item); }
    static void Broadcast(MessageIDs id, const Ref<FishEntity>& fish) { Send(id, fish); }
    static void Broadcast(MessageIDs id, const Ref<EggSlotEntity>& slot) { Send(id, slot); }
    static void Broadcast(MessageIDs id, const Ref<DecorSlotEntity>& slot) { Send(id, slot); }
    static void Broadcast(MessageIDs id, const Ref<DecorDisplay>& display) { Send(id, display); }
    static void Broadcast(MessageIDs id, const Ref<Node>& panel) { Send(id, panel); }
    static void Broadcast(MessageIDs id, const Harvest& harvest) { Send(id, harvest); }
    static void Broadcast(MessageIDs id, const CraftCount& count) { Send(id, count); }
    static void Broadcast(MessageIDs id, const SchoolData& school) { Send(id, school); }
    static void Broadcast(MessageIDs id, const std::vector<std::string>& texts) { Send(id, texts); }

private:
    struct Channel {
        virtual ~Channel() = default;
        virtual void Clear() = 0;
        virtual void RemoveAll(const Ref<Object>& owner) = 0;

        /// Whether its clean-up action is registered.
        bool registered = false;
    };

    template <class... Payload>
    struct TypedChannel final : Channel {
        void Clear() override { *this = {}; }
        void RemoveAll(const Ref<Object>& owner) override {
            handlers.RemoveAll(owner);
            oneOffs.RemoveAll(owner);
        }

        Event<Payload...> handlers;
        /// Never raised: it only marks those of `handlers` that listen once.
        Event<Payload...> oneOffs;
    };

    template <class T, class... Allowed>
    static constexpr bool IS_ONE_OF = (std::same_as<T, Allowed> || ...);

    /// Channels are emptied but never freed, so a broadcast may clear the bus that it runs on.
    static std::map<std::pair<MessageIDs, std::type_index>, std::unique_ptr<Channel>>& Channels();
    static std::vector<std::function<void()>>& CleanUpActions();

    template <class... Payload>
    static TypedChannel<Payload...>& ChannelOf(MessageIDs id) {
        static_assert((IS_ONE_OF<Payload, std::string, int, bool, ItemInfo, Ref<FishEntity>,
                                 Ref<EggSlotEntity>, Ref<DecorSlotEntity>, Ref<DecorDisplay>, Ref<Node>,
                                 Harvest, CraftCount, SchoolData, std::vector<std::string>> &&
                       ...),
                      "Nothing is broadcast with a payload of this type");
        auto& channel = Channels()[{id, typeid(TypedChannel<Payload...>)}];
        if (!channel)
            channel = std::make_unique<TypedChannel<Payload...>>();
        if (sizeof...(Payload) > 0 && !channel->registered) {
            channel->registered = true;
            RegisterCleanUpAction([typed = channel.get()] { typed->Clear(); });
        }
        return static_cast<TypedChannel<Payload...>&>(*channel);
    }

    template <class Result, class Owner, class... Parameters>
    static auto& ChannelFor(MessageIDs id, Result (Owner::*)(Parameters...)) {
        return ChannelOf<std::remove_cvref_t<Parameters>...>(id);
    }
    template <class Result, class Owner, class... Parameters>
    static auto& ChannelFor(MessageIDs id, Result (Owner::*)(Parameters...) const) {
        return ChannelOf<std::remove_cvref_t<Parameters>...>(id);
    }

    template <class... Payload>
    static void Send(MessageIDs id, const Payload&... payload) {
        auto& channel = ChannelOf<Payload...>(id);
        channel.handlers.Raise(payload...);
        channel.handlers.RemoveThoseOf(std::exchange(channel.oneOffs, {}));
    }
};

} // namespace game
