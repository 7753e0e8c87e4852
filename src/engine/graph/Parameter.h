#pragma once

#include "engine/graph/Blackboard.h"

namespace engine {

/// A node's setting. A graph file gives it a value, or binds it to a variable by writing "$name".
template <GraphLiteral T>
struct Parameter {
    T Get(const Blackboard& blackboard) const {
        return variable.empty() ? value : blackboard.Get<T>(variable);
    }

    T value{};
    std::string variable;
};

template <GraphLiteral T>
struct Codec<Parameter<T>> {
    static void Read(const Json& json, Parameter<T>& parameter, Reader& reader) {
        const std::string text = reader.Text(json);
        if (text == "$")
            reader.Fail(json, "expected a variable's name after $");
        if (text.starts_with('$'))
            parameter.variable = text.substr(1);
        else
            Codec<T>::Read(json, parameter.value, reader);
    }
};

} // namespace engine
