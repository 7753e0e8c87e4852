#pragma once

#include "engine/Core.h"

#include <any>

namespace engine {

/// A type that a graph file can spell out: a number, a flag, an enumerator or a text.
template <class T>
concept GraphLiteral = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>;

/// The named, typed variables that a graph's nodes share. An unknown name or a wrong type throws.
class Blackboard final : public Component {
public:
    /// Makes a variable, in place of any of that name. The value may be an empty reference.
    template <class T>
    void Add(const std::string& name, T value) {
        Variable variable{.value = value};
        if constexpr (GraphLiteral<T>)
            variable.equals = [value](const std::string& text) { return Parse<T>(text) == value; };
        _variables[name] = std::move(variable);
    }

    /// Makes a variable from a graph file's text, unless it exists. The first write settles its type.
    void Declare(const std::string& name, std::string text);

    template <class T>
    T Get(const std::string& name) const {
        const std::any& value = Find(name).value;
        if (const T* typed = std::any_cast<T>(&value))
            return *typed;
        if constexpr (GraphLiteral<T>)
            if (const auto* declared = std::any_cast<Declared>(&value))
                return Parse<T>(declared->text);
        ThrowWrongType(name, typeid(T));
    }

    template <class T>
    void Set(const std::string& name, T value) {
        const std::type_info& held = Find(name).value.type();
        if (held != typeid(T) && held != typeid(Declared))
            ThrowWrongType(name, typeid(T));
        Add(name, std::move(value));
    }

    /// A service is kept under the name of its type, without namespaces, so that the nodes can find it
    /// by its type alone.
    template <class T>
    void AddService(Ref<T> service) {
        Add(TypeName<T>(), std::move(service));
    }
    template <class T>
    Ref<T> Service() const {
        return Get<Ref<T>>(TypeName<T>());
    }
    template <class T>
    bool HasService() const {
        return Has(TypeName<T>());
    }

    bool Has(const std::string& name) const { return _variables.contains(name); }
    /// Whether a variable holds the value that `text` spells. An enumerator goes by name or number.
    bool Equals(const std::string& name, const std::string& text) const;

private:
    struct Declared {
        std::string text;
    };

    struct Variable {
        std::any value;
        /// Empty for a type that cannot be spelt out.
        std::function<bool(const std::string&)> equals;
    };

    template <class T>
    static T Parse(const std::string& text) {
        T value{};
        Reader reader = Reader::ForMarkup();
        Codec<T>::Read(Json(text), value, reader);
        return value;
    }

    const Variable& Find(const std::string& name) const;
    [[noreturn]] static void ThrowWrongType(const std::string& name, const std::type_info& wanted);

    std::map<std::string, Variable> _variables;
};

} // namespace engine
