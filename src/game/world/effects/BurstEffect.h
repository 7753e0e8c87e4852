#pragma once

#include "game/Prelude.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace game {

/// A pop: a picture that swells and fades, with particles, and then removes itself.
class BurstEffect final : public Component {
public:
    static void Describe(Fields<BurstEffect>& fields);

    static constexpr float SWELL_SECONDS = 0.3f;
    static constexpr float LIFETIME_SECONDS = 3;

    Task<> PlayEffectAsync(CancellationToken token);

private:
    Ref<SpriteRenderer> _sprite;
    std::vector<Ref<ParticleSystem>> _particleSystems;
};

} // namespace game
