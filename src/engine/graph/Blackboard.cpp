#include "engine/graph/Blackboard.h"

namespace engine {
namespace {

const RegisterComponent<Blackboard> REGISTERED;

} // namespace

void Blackboard::Declare(const std::string& name, std::string text) {
    const auto equals = [text](const std::string& other) { return other == text; };
    _variables.try_emplace(name, Variable{Declared{std::move(text)}, equals});
}

bool Blackboard::Equals(const std::string& name, const std::string& text) const {
    const Variable& variable = Find(name);
    if (!variable.equals)
        throw std::invalid_argument(fmt::format("The variable '{}' cannot be compared with a text", name));
    return variable.equals(text);
}

const Blackboard::Variable& Blackboard::Find(const std::string& name) const {
    const auto found = _variables.find(name);
    if (found == _variables.end())
        throw std::out_of_range(fmt::format("The blackboard has no variable '{}'", name));
    return found->second;
}

void Blackboard::ThrowWrongType(const std::string& name, const std::type_info& wanted) {
    throw std::invalid_argument(fmt::format("The variable '{}' is not a {}", name, TypeName(wanted)));
}

} // namespace engine
