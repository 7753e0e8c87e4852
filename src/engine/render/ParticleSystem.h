#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <random>

namespace engine {

/// Emits short-lived sprites: bubbles, sparkles, specks. A pair of numbers is a range to draw from.
/// It has its own source of chance, so that decoration never changes what the game draws.
class ParticleSystem final : public Renderer {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    /// Starts emitting from the beginning, unless it is emitting already.
    void Play();
    /// Stops emitting; the particles that exist live out their lives.
    void Stop();
    void Clear() { _particles.clear(); }
    /// Whether it emits, or still has particles.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    size_t ParticleCount() const { return _particles.size(); }

    /// The width of a new particle in world units, whatever the node's scale.
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    void SetColor(Color color) { _color = color; }

    void Draw(DrawQueue& queue) override;

private:
    struct Particle {
        /// In the world, or from the node's position when the particles follow it.
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float angle;
        float spin;
        float wobblePhase;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Begin();
    void Advance(float seconds);
    void Emit(int count);
    float Between(float low, float high);

    SpritePtr _sprite;
    bool _additive = false;
    bool _playOnEnable = true;
    bool _loop = true;
    /// Begins as if it had been running for a lifetime.
    bool _prewarm = false;
    /// Destroys the node once a run has ended and its last particle has gone.
    bool _destroyWhenDone = false;
    bool _follow = false;
    float _duration = 1;
    /// Particles a second, and at the start of each run.
    float _rate = 0;
    int _burst = 0;
    /// The box in which particles appear; it turns and scales with the node.
    Vec2 _area{};
    Vec2 _lifetime{1, 1};
    Vec2 _speed{};
    /// In degrees, counter-clockwise from the x axis.
    Vec2 _direction{0, 360};
    Vec2 _acceleration{};
    /// The rate at which speed is lost, per second.
    float _drag = 0;
    /// How far a particle weaves from side to side.
    float _wobble = 0;
    Vec2 _angle{};
    Vec2 _spin{};
    float _startSize = 0.3f;
    Vec2 _sizeFactor{1, 1};
    float _endScale = 1;
    Color _color;
    std::optional<Color> _endColor;
    /// Shares of a lifetime.
    float _fadeIn = 0.1f;
    float _fadeOut = 0.3f;

    std::vector<Particle> _particles;
    std::minstd_rand _chance{static_cast<unsigned>(InstanceID()) * 2654435761u};
    bool _emitting = false;
    bool _begun = false;
    float _runTime = 0;
    float _owed = 0;
};

} // namespace engine
