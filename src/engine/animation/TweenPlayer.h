#pragma once

#include "engine/animation/Tween.h"

namespace engine {

/// A tween of one property of its own node, set up in a scene file:
///
///     <TweenPlayer property="y" to="12" relative="true" duration="0.8" loops="-1" loopType="Yoyo"/>
class TweenPlayer final : public Component {
public:
    static void Describe(Fields<TweenPlayer>& fields);

    /// Starts the tween, or lets a paused one go on. One that has completed stays so.
    void Play();
    void Pause();
    void Restart();

private:
    void Bind();
    void Start() override;

    std::string _propertyName;
    std::optional<std::string> _fromText;
    std::string _toText;
    bool _relative = false;
    float _duration = 1;
    float _delay = 0;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _autoPlay = true;

    AnimatedProperty _property;
    std::optional<AnimatedValue> _from;
    AnimatedValue _to{};
    std::optional<Tween> _tween;
};

} // namespace engine
