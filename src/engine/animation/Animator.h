#pragma once

#include "engine/animation/AnimatorData.h"

namespace engine {

/// Plays the clip of its present state, and changes state as its parameters say, once a frame.
///
///     <Animator states="Gift"/>
///
/// A property that only other states animate goes back to its value in the scene. Disabling the
/// component freezes it; deactivating its node sends it back to the first state. Unknown names throw.
class Animator final : public Component {
public:
    static void Describe(Fields<Animator>& fields);

    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    /// Jumps to the beginning of a state.
    void Play(std::string_view state);

    /// Whether it is running, and so will answer its parameters.
    bool IsInitialised() const { return IsActiveAndEnabled(); }
    const std::string& StateName() const { return CurrentState().name; }
    /// The length of the present state's clip.
    float StateLength() const;
    /// How many times the present state's clip has played through; 1 for a state without one.
    float NormalisedTime() const;
    /// The length of the first clip that the file names.
    float FirstClipLength() const;

    /// Gives the name of each event that a clip passes.
    Event<std::string> OnEvent;

private:
    /// One property, with its curve in each state.
    struct Channel {
        std::string name;
        AnimatedProperty property;
        std::vector<const AnimationCurve*> curves;
        AnimatedValue rest{};
        AnimatedValue blendingFrom{};
        bool isAtRest = true;
    };

    void Bind();
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    const AnimatorData::State& CurrentState() const { return _data->states[_state]; }
    void Advance();
    const AnimatorData::Transition* DueTransition() const;
    void Take(const AnimatorData::Transition& transition);
    void Enter(size_t state, float blend);
    void Show();

    std::string _key;

    std::shared_ptr<const AnimatorData> _data;
    std::vector<Channel> _channels;
    std::vector<float> _parameters;
    size_t _state = 0;
    double _time = 0;
    float _blend = 0;
    float _blended = 0;
};

} // namespace engine
