/*
 * Simulates particles and queues one sprite for each. Play only raises a flag; the next Update
 * calls Begin, which emits the burst and may run the simulation ahead. Update then calls Advance,
 * which moves the particles, drops the dead and emits what the rate has earned. Draw works out
 * size, colour and weave from a particle's age and changes no particle.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/DrawQueue.h"

#include <numbers>

namespace engine {
namespace {

const RegisterComponent<ParticleSystem> REGISTERED;

constexpr size_t MAX_PARTICLES = 2000;
constexpr float PREWARM_STEP = 0.1f;
constexpr float WOBBLE_RADIANS_PER_SECOND = 3;

// The share of the length that the value has covered, from 0 to 1. A length of 0 counts as
// covered, so a fade of 0 is no fade and nothing is divided by zero.
float Ramp(float value, float length) {
    return length > 0 ? Clamp01(value / length) : 1;
}

} // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Include<Renderer>();
    fields.Add("sprite", &ParticleSystem::_sprite);
    fields.Optional("additive", &ParticleSystem::_additive);
    fields.Optional("playOnEnable", &ParticleSystem::_playOnEnable);
    fields.Optional("loop", &ParticleSystem::_loop);
    fields.Optional("prewarm", &ParticleSystem::_prewarm);
    fields.Optional("destroyWhenDone", &ParticleSystem::_destroyWhenDone);
    fields.Optional("follow", &ParticleSystem::_follow);
    fields.Optional("duration", &ParticleSystem::_duration);
    fields.Optional("rate", &ParticleSystem::_rate);
    fields.Optional("burst", &ParticleSystem::_burst);
    fields.Optional("area", &ParticleSystem::_area);
    fields.Optional("lifetime", &ParticleSystem::_lifetime);
    fields.Optional("speed", &ParticleSystem::_speed);
    fields.Optional("direction", &ParticleSystem::_direction);
    fields.Optional("acceleration", &ParticleSystem::_acceleration);
    fields.Optional("drag", &ParticleSystem::_drag);
    fields.Optional("wobble", &ParticleSystem::_wobble);
    fields.Optional("angle", &ParticleSystem::_angle);
    fields.Optional("spin", &ParticleSystem::_spin);
    fields.Optional("startSize", &ParticleSystem::_startSize);
    fields.Optional("sizeFactor", &ParticleSystem::_sizeFactor);
    fields.Optional("endScale", &ParticleSystem::_endScale);
    fields.Optional("color", &ParticleSystem::_color);
    fields.Optional("endColor", &ParticleSystem::_endColor);
    fields.Optional("fadeIn", &ParticleSystem::_fadeIn);
    fields.Optional("fadeOut", &ParticleSystem::_fadeOut);
}

void ParticleSystem::Play() {
    // The first particles wait for the next update, so that whoever made the effect can still place it.
    if (!_emitting) {
        _emitting = true;
        _begun = false;
    }
}

void ParticleSystem::Stop() {
    _emitting = false;
}

void ParticleSystem::Draw(DrawQueue& queue) {
    if (!_sprite) {
        return;
    }
    // Following particles hold offsets, so they move along with the node's position, but not with
    // its later turns or scale.
    const Vec2 origin = _follow ? GetNode().Position() : Vec2(0);
    const Rect rect = _sprite->Bounds();
    for (const Particle& particle : _particles) {
        const float life = Ramp(particle.age, particle.lifetime);
        Color color = Lerp(_color, _endColor.value_or(_color), life);
        // With a fadeIn of 0.1 and a fadeOut of 0.3, a life of 0.05 halves the alpha, and so does
        // one of 0.85.
        color.a *= Ramp(life, _fadeIn) * Ramp(1 - life, _fadeOut);
        const Vec2 weave{_wobble * std::sin(particle.wobblePhase + particle.age * WOBBLE_RADIANS_PER_SECOND),
                         0};
        // A particle's size is a width in world units, hence the division: size 0.3 on a sprite
        // 1.5 wide is a scale of 0.2.
        const float scale = particle.size * Lerp(1.0f, _endScale, life) / rect.Width();
        queue.AddSprite(*_sprite,
                        Affine::From(origin + particle.position + weave, particle.angle, Vec2(scale)), rect,
                        {.tint = color, .blend = _additive ? Blend::Additive : Blend::Alpha});
    }
}

void ParticleSystem::OnEnable() {
    if (_playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    // Has to fall with the particles: if the node is enabled again without playing,
    // _destroyWhenDone would otherwise take the old run for one just ended.
    _begun = false;
}

void ParticleSystem::Update() {
    if (_emitting && !_begun) {
        Begin();
    }
    Advance(Time::Delta());
    if (_destroyWhenDone && _begun && !IsPlaying()) {
        GetNode().Destroy();
    }
}

void ParticleSystem::Begin() {
    _begun = true;
    _runTime = 0;
    _owed = 0;
    Emit(_burst);
    // Enough steps to cover the upper end of the lifetime range, rounded up: 0.25 seconds takes 3
    // steps.
    for (int step = _prewarm ? CeilToInt(_lifetime.y / PREWARM_STEP) : 0; step > 0; --step) {
        Advance(PREWARM_STEP);
    }
}

void ParticleSystem::Advance(float seconds) {
    // With drag alone, the exponential loses the same speed however the time is cut into steps: a
    // drag of 1 keeps about 0.37 of it after a second.
    const float keptSpeed = std::exp(-_drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + _acceleration * seconds) * keptSpeed;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!_emitting) {
        return;
    }

    // The part that is not yet a whole particle carries over: a rate of 6 over 0.25 seconds owes
    // 1.5, emits 1 and keeps 0.5, so the next such step emits 2.
    _owed += _rate * seconds;
    const int due = FloorToInt(_owed);
    _owed -= static_cast<float>(due);
    Emit(due);

    _runTime += seconds;
    if (_runTime >= _duration) {
        _runTime = 0;
        _emitting = _loop;
        Emit(_loop ? _burst : 0);
    }
}

// Once the limit is reached, the rest of the count is dropped and not owed for later. A count of 0
// or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (; count > 0 && _particles.size() < MAX_PARTICLES; --count) {
        const Affine& transform = GetNode().ToWorld();
        const Vec2 place = _area * Vec2{Between(-0.5f, 0.5f), Between(-0.5f, 0.5f)};
        const Vec2 heading = Rotated({1, 0}, Between(_direction.x, _direction.y));
        _particles.push_back({.position = _follow ? transform.Direction(place) : transform.Point(place),
                              .velocity = transform.Direction(heading * Between(_speed.x, _speed.y)),
                              .age = 0,
                              .lifetime = Between(_lifetime.x, _lifetime.y),
                              .size = _startSize * Between(_sizeFactor.x, _sizeFactor.y),
                              .angle = Between(_angle.x, _angle.y),
                              .spin = Between(_spin.x, _spin.y),
                              .wobblePhase = Between(0, 2 * std::numbers::pi_v<float>)});
    }
}

float ParticleSystem::Between(float low, float high) {
    // Asks for 24 random bits, as many as a float's significand holds.
    return Lerp(low, high, std::generate_canonical<float, 24>(_chance));
}

} // namespace engine
