#pragma once

#include "game/Prelude.h"

namespace engine {
class Image;
}

namespace game {

/// A burst of sparkles: a flash fades while each sparkle flies out, shrinks away and wiggles. It plays when
/// it starts and destroys itself when done.
class UIParticle final : public Component {
public:
    static void Describe(Fields<UIParticle>& fields);

private:
    void Start() override;
    Task<> Play();
    Task<> Sparkle(Ref<Node> sparkle, CancellationToken token);

    std::vector<Ref<Node>> _sparkles;
    Ref<Image> _burstImage;
};

/// A spiral of sparkles: each fades in around the centre, turns in to it and fades out; then it is gone.
class UISpiralParticle final : public Component {
public:
    static void Describe(Fields<UISpiralParticle>& fields);

private:
    void Start() override;
    Task<> Play();
    Task<> Sparkle(Ref<Node> sparkle, CancellationToken token);

    std::vector<Ref<Node>> _sparkles;
};

} // namespace game
