/*
 * Runs a small state machine whose states play clips on the properties of a node. `Bind` merges
 * the tracks of all states into channels, one for each property, so that a change of state can
 * blend every channel, even those the new state does not animate. Each frame `Advance` takes at
 * most one transition, moves the clock, lets `Show` write the channels and then raises the clip's
 * events. `Enter` is the one way into a state after binding, and records what a blend starts from.
 */
#include "engine/animation/Animator.h"

namespace engine {
namespace {

const RegisterComponent<Animator> REGISTERED;

} // namespace

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("states", &Animator::_key);
    fields.AfterRead(&Animator::Bind);
}

void Animator::Bind() {
    _data = AnimatorData::Load(_key);
    // The file's data is shared, so each animator copies the starting values. Their order matches
    // `_data->parameters`, whose indices are used for both.
    for (const auto& parameter : _data->parameters)
        _parameters.push_back(parameter.value);
    for (size_t state = 0; state < _data->states.size(); ++state) {
        const ClipPtr& clip = _data->states[state].clip;
        if (!clip)
            continue;
        const auto properties = clip->Bind(GetNode());
        for (size_t i = 0; i < properties.size(); ++i) {
            const std::string name = clip->tracks[i].node + ":" + clip->tracks[i].property;
            auto channel = std::ranges::find(_channels, name, &Channel::name);
            // Clips that drive the same property of the same node share a channel. A new one gets
            // a null curve for each state, and the states that animate it fill in theirs.
            if (channel == _channels.end())
                channel = _channels.insert(channel, {name, properties[i], {_data->states.size(), nullptr}});
            // Points into the shared data, which `_data` keeps alive.
            channel->curves[state] = &clip->tracks[i].curve;
        }
    }
    _state = _data->StateIndex(_data->start);
}

// The resting values have to be read before `Show` first writes to the properties.
void Animator::OnCreated() {
    for (Channel& channel : _channels)
        channel.rest = channel.property.Get();
}

void Animator::OnEnable() {
    Loop::Current().On(Phase::Animate).Add(this, &Animator::Advance);
    Show();
}

void Animator::OnDisable() {
    Loop::Current().On(Phase::Animate).Remove(this, &Animator::Advance);
    // Switching off the component alone stops here and keeps the state and time. An inactive node
    // goes on to the reset, which clears triggers but leaves bools and floats as they were.
    if (GetNode().IsActiveInHierarchy())
        return;
    Enter(_data->StateIndex(_data->start), 0);
    for (const auto& parameter : _data->parameters)
        if (parameter.kind == AnimatorData::Kind::Trigger)
            ResetTrigger(parameter.name);
}

void Animator::SetFloat(std::string_view name, float value) {
    _parameters[_data->ParameterIndex(name)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    return _parameters[_data->ParameterIndex(name)];
}

// A blend of 0 cuts straight to the state. The new pose appears with the next `Show`, as `Enter`
// writes nothing.
void Animator::Play(std::string_view state) {
    Enter(_data->StateIndex(state), 0);
}

float Animator::StateLength() const {
    return CurrentState().clip ? CurrentState().clip->length : 0;
}

float Animator::NormalisedTime() const {
    // A clip of 2 seconds at time 3 gives 1.5. A state without length counts as finished, so
    // transitions that wait for the end can leave it at once.
    return StateLength() > 0 ? static_cast<float>(_time / StateLength()) : 1;
}

float Animator::FirstClipLength() const {
    for (const auto& state : _data->states)
        if (state.clip)
            return state.clip->length;
    return 0;
}

void Animator::Advance() {
    if (!IsActiveAndEnabled())
        return;
    if (const auto* transition = DueTransition())
        Take(*transition);
    const AnimatorData::State& state = CurrentState();
    const double before = _time;
    // The speed parameter scales the clip's clock only; the blend below runs on unscaled frame
    // time.
    const double now = _time += Time::Delta() * (state.speed.empty() ? 1 : GetFloat(state.speed));
    _blended += Time::Delta();
    // Comes before the events, so that handlers find the new pose in place. A handler may call
    // `Play`: `state`, `before` and `now` still describe the clip that was passed.
    Show();
    if (state.clip)
        for (const std::string& event : state.clip->EventsBetween(before, now))
            OnEvent.Raise(event);
}

const AnimatorData::Transition* Animator::DueTransition() const {
    const auto isDue = [&](const AnimatorData::Transition& transition) {
        // A transition without conditions waits for the end even if it does not say so; otherwise
        // it would fire on the first frame.
        if ((transition.waitsForEnd || transition.conditions.empty()) && NormalisedTime() < 1)
            return false;
        return std::ranges::all_of(transition.conditions, [&](const AnimatorData::Condition& condition) {
            return condition.Holds(GetFloat(condition.parameter));
        });
    };
    const auto isTrigger = [&](const AnimatorData::Condition& condition) {
        return _data->parameters[_data->ParameterIndex(condition.parameter)].kind ==
               AnimatorData::Kind::Trigger;
    };
    // Only a trigger starts the present state again; a bool would do so every frame.
    for (const auto& transition : _data->transitions)
        if (isDue(transition) &&
            (transition.state != StateName() || std::ranges::any_of(transition.conditions, isTrigger)))
            return &transition;
    for (const auto& transition : CurrentState().transitions)
        if (isDue(transition))
            return &transition;
    return nullptr;
}

// Uses up only the triggers that this transition names. Others stay set for a later one.
void Animator::Take(const AnimatorData::Transition& transition) {
    for (const auto& condition : transition.conditions)
        if (const size_t index = _data->ParameterIndex(condition.parameter);
            _data->parameters[index].kind == AnimatorData::Kind::Trigger)
            _parameters[index] = 0;
    Enter(_data->StateIndex(transition.state), transition.blend);
}

void Animator::Enter(size_t state, float blend) {
    _state = state;
    _time = 0;
    _blend = blend;
    _blended = 0;
    // Takes what is on show now, even halfway through another blend, so an interrupted blend goes
    // on without a jump.
    for (Channel& channel : _channels)
        channel.blendingFrom = channel.property.Get();
}

void Animator::Show() {
    const size_t state = _state;
    const float time = CurrentState().clip ? CurrentState().clip->TimeAfter(_time) : 0;
    // Halfway through a blend of 0.2 seconds the weight is 0.5. Without a blend it is 1, and the
    // old values play no part.
    const float weight = _blend > 0 ? Eased(Ease::InOutSine, _blended / _blend) : 1;
    for (Channel& channel : _channels) {
        const AnimationCurve* curve = channel.curves[state];
        // A property that this state does not animate is written until it has blended back to its
        // resting value, then left alone, so other code can set it meanwhile.
        if (!curve && channel.isAtRest)
            continue;
        const AnimatedValue value = curve ? curve->Sample(time) : channel.rest;
        channel.isAtRest = !curve && weight == 1;
        channel.property.Set(weight == 1 ? value : Lerp(channel.blendingFrom, value, weight));
    }
}

} // namespace engine
