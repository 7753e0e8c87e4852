/*
 * Defines how an animator's file is read: its parameters, states, transitions and conditions.
 * `Load` goes through `LoadOnce`, so animators with the same key share one constant copy. After
 * reading, `Validate` looks up the names that states and transitions refer to, so a misspelt one
 * throws on loading and not in the middle of play.
 */
#include "engine/animation/AnimatorData.h"

#include "engine/animation/AnimationFiles.h"

namespace engine {

void AnimatorData::Parameter::Describe(Fields<Parameter>& fields) {
    fields.Add("name", &Parameter::name);
    fields.Optional("kind", &Parameter::kind);
    // Takes the same texts as a curve's value and keeps the first number, so "true" is stored as
    // 1.
    fields.Property<std::string>("value", nullptr, [](Parameter& parameter, const std::string& text) {
        parameter.value = ParseAnimatedValue(text).x;
    });
}

void AnimatorData::Transition::Describe(Fields<Transition>& fields) {
    fields.Add("state", &Transition::state);
    fields.Optional("when", &Transition::conditions);
    fields.Optional("atEnd", &Transition::waitsForEnd);
    fields.Optional("blend", &Transition::blend);
}

void AnimatorData::State::Describe(Fields<State>& fields) {
    fields.Add("name", &State::name);
    fields.Optional("clip", &State::clip);
    fields.Optional("speed", &State::speed);
    fields.Optional("To", &State::transitions);
}

void AnimatorData::Describe(Fields<AnimatorData>& fields) {
    fields.Optional("start", &AnimatorData::start);
    fields.Optional("Parameter", &AnimatorData::parameters);
    fields.Add("State", &AnimatorData::states);
    fields.Optional("To", &AnimatorData::transitions);
    fields.AfterRead(&AnimatorData::Validate);
}

std::shared_ptr<const AnimatorData> AnimatorData::Load(const std::string& key) {
    // `LoadOnce` forgets its copies when the content's revision changes. Animators that hold an
    // older copy keep it through their shared pointer.
    return LoadOnce<AnimatorData>(key, [&] { return Content::LoadXml<AnimatorData>("animators", key); });
}

size_t AnimatorData::ParameterIndex(std::string_view name) const {
    return IndexNamed(parameters, name, "parameter");
}

size_t AnimatorData::StateIndex(std::string_view name) const {
    return IndexNamed(states, name, "state");
}

void AnimatorData::Validate() {
    const auto check = [&](const Transition& transition) {
        // The index is thrown away: the call is made for the exception it throws on an unknown
        // name.
        StateIndex(transition.state);
        for (const Condition& condition : transition.conditions)
            ParameterIndex(condition.parameter);
    };
    // Without a start the first state serves. A file with no states fails in the lookup that
    // follows.
    if (start.empty() && !states.empty())
        start = states.front().name;
    StateIndex(start);
    std::ranges::for_each(transitions, check);
    for (const State& state : states) {
        std::ranges::for_each(state.transitions, check);
        if (!state.speed.empty())
            ParameterIndex(state.speed);
    }
}

// "speed>0.5" becomes the parameter "speed", above, 0.5, and "speed<0.5" the same but below.
// "!open" asks for below and "open" keeps the default direction, both with the condition's default
// limit.
void Codec<AnimatorData::Condition>::Read(const Json& json, AnimatorData::Condition& value, Reader& reader) {
    const std::string text = reader.Text(json);
    if (const size_t sign = text.find_first_of("<>"); sign != text.npos)
        value = {text.substr(0, sign), text[sign] == '>', ParseAnimatedValue(text.substr(sign + 1)).x};
    else if (text.starts_with('!'))
        value = {.parameter = text.substr(1), .isAbove = false};
    else
        value = {.parameter = text};
}

} // namespace engine
