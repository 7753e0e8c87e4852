#pragma once

#include "engine/animation/Clip.h"

namespace engine {

/// States, each with a clip, and the ways between them: a file of content/animators.
struct AnimatorData {
    enum class Kind { Bool, Float, Trigger };

    struct Parameter {
        static void Describe(Fields<Parameter>& fields);

        std::string name;
        Kind kind = Kind::Bool;
        float value = 0;
    };

    /// "Open", "!Open", "Speed>0.5" or "Speed<0.5".
    struct Condition {
        bool Holds(float value) const { return isAbove ? value > threshold : value < threshold; }

        std::string parameter;
        bool isAbove = true;
        float threshold = 0.5f;
    };

    struct Transition {
        static void Describe(Fields<Transition>& fields);

        std::string state;
        /// All must hold. With none, the transition waits for the end of the clip.
        std::vector<Condition> conditions;
        bool waitsForEnd = false;
        float blend = 0;
    };

    struct State {
        static void Describe(Fields<State>& fields);

        std::string name;
        /// May be null.
        ClipPtr clip;
        /// A float parameter that multiplies the speed.
        std::string speed;
        std::vector<Transition> transitions;
    };

    static void Describe(Fields<AnimatorData>& fields);
    /// Throws `ContentError` when the file is missing or wrong.
    static std::shared_ptr<const AnimatorData> Load(const std::string& key);

    // These throw for an unknown name.
    size_t ParameterIndex(std::string_view name) const;
    size_t StateIndex(std::string_view name) const;

    /// The first state, unless the file names another.
    std::string start;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    /// These lead from every other state, and are tried first.
    std::vector<Transition> transitions;

private:
    void Validate();
};

template <>
struct Codec<AnimatorData::Condition> {
    static void Read(const Json& json, AnimatorData::Condition& value, Reader& reader);
};

} // namespace engine
