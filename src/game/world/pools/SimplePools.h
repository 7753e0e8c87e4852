#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class EventNoticeEntity;
class GachaEntity;
class LogEntity;
class SnailEntity;

class GachaEntityPool final : public EntityPoolBase<GachaEntity> {};

/// What a running event has put into the pond.
class EventEntityPool final : public EntityPoolBase<SceneEntity> {};

class LogEntityPool final : public EntityPoolBase<LogEntity> {
public:
    void DeregisterEntity(const std::string&) override { Log::Error("A log shall never be unregistered!"); }
};

/// The things of which the pond has exactly one. Each is empty until that thing is created.
class SingletonEntityPool final : public Object {
public:
    Ref<SnailEntity> snailEntity;
    Ref<EventNoticeEntity> eventNoticeEntity;
};

} // namespace game
