#pragma once

#include "game/Prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// Two fans of light turning against each other behind an egg whose species nobody has seen yet.
class EggRays final : public Component {
public:
    static void Describe(Fields<EggRays>& fields);

    static constexpr float FADE_SECONDS = 1;
    /// Degrees a second at a spin speed of 1.
    static constexpr float SPIN_RATE = 10;

    /// Fades in and spins.
    void StartRays();
    void StopRays() { FadeOutAsync(DestroyToken()).Forget(); }
    void Initialise();
    void FadeIn();
    Task<> PlayEffectAsync(CancellationToken token);
    /// Fades out, then hides both fans and the rays themselves.
    Task<> FadeOutAsync(CancellationToken token);

private:
    Ref<Node> _clockwiseRays;
    Ref<Node> _antiClockwiseRays;
    float _spinSpeed = 1;

    std::vector<Ref<SpriteRenderer>> _cwSpriteRenderer;
    std::vector<Ref<SpriteRenderer>> _acwSpriteRenderer;
    bool _initialised = false;
    CancellationSource _spin;
};

} // namespace game
