#pragma once

#include "game/Prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class IGlowableEntity;

/// The shimmer that marks the fish, decorations and eggs of a running full event. A copy of its template
/// hangs under each entity; decor slots and eggs carry a larger one.
class EventGlow final : public Component {
public:
    static constexpr float EGG_GLOW_SCALE = 8.5f;
    static constexpr float EGG_PARTICLE_SCALE = 0.5f;

    static void Describe(Fields<EventGlow>& fields);

    /// Hangs the glow first under the entity's glow point, scaled by the entity's own factor.
    void ApplyScale(const IGlowableEntity& entity, CancellationToken token);
    /// The same, at the fixed size of a glow on an egg.
    void ApplyEggScale(const IGlowableEntity& entity, CancellationToken token);

private:
    void OnCreated() override;
    void Attach(const IGlowableEntity& entity);

    Ref<ParticleSystem> _glowParticles;
    Vec2 _startingScale{1, 1};
    float _startSize = 1;
};

} // namespace game
