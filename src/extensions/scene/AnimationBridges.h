#pragma once

#include "extensions/Prelude.h"

namespace engine {
class ParticleSystem;
}

namespace extensions {

/// Lets the clips that play on its node run particles, with events such as "PlaySystem 0" and "StopSystem 0".
class AnimationParticleBridge final : public Component {
public:
    static void Describe(Fields<AnimationParticleBridge>& fields);

    void PlaySystem(int index);
    void StopSystem(int index);

private:
    void OnCreated() override;
    void OnClipEvent(const std::string& name);

    std::vector<Ref<ParticleSystem>> _particleSystems;
};

/// Passes the event "FireEvent" of the clips that play on its node on to listeners.
class AnimationEventBridge final : public Component {
public:
    void FireEvent() { FiredEvent.Raise(); }

    Event<> FiredEvent;

private:
    void OnCreated() override;
    void OnClipEvent(const std::string& name);
};

} // namespace extensions
