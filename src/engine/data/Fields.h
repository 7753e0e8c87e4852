#pragma once

#include "engine/data/Json.h"
#include "engine/data/Names.h"

#include <array>
#include <cstring>
#include <functional>

namespace engine {

class Node;
class Reader;

/// How values of a type are read and written. Codecs.h covers the usual types; specialise it with
///
///     static void Read(const Json& json, T& value, Reader& reader);
///     static Json Write(const T& value);   // may be left out for what only content holds
template <class T>
struct Codec;

/// One named member of a type.
class Field {
public:
    /// JSON without this key is an error. Otherwise an absent key leaves the member as it was.
    Field& Required() { return Set(_requiredInJson); }
    /// Not written when it is null.
    Field& OmitNull() { return Set(_omitNull); }
    /// Not written when it is null, false or zero.
    Field& OmitDefault() { return Set(_omitDefault); }
    /// Read, but never written.
    Field& ReadOnly() { return Set(_readOnly); }

    const std::string& Name() const { return _name; }
    /// The member within `object`, when it is of type M; otherwise null.
    template <class M>
    M* Address(void* object) const {
        return _type && *_type == typeid(M) ? static_cast<M*>(Locate(object)) : nullptr;
    }

private:
    template <class>
    friend class Fields;
    friend class FieldTable;

    using Cast = void* (*)(void*);
    using MemberBytes = std::array<char, 2 * sizeof(void*)>;

    Field& Set(bool& flag) {
        flag = true;
        return *this;
    }
    void* Locate(void* object) const;

    std::string _name;
    const std::type_info* _type = nullptr;
    /// From the table's type up to the class that declared the field.
    std::vector<Cast> _upcasts;
    MemberBytes _member{};
    /// Null when `_read` and `_write` take the whole object.
    void* (*_locate)(void* object, const MemberBytes& member) = nullptr;
    std::function<void(const Json&, void*, Reader&)> _read;
    std::function<Json(const void*)> _write;
    bool _requiredInMarkup = false;
    bool _requiredInJson = false;
    bool _omitNull = false;
    bool _omitDefault = false;
    bool _readOnly = false;
};

/// The fields of a type, with the type itself forgotten.
class FieldTable {
public:
    const Field* Find(std::string_view name, bool ignoreCase = false) const;

    /// `Assign`, then `Complete`.
    void Read(const Json& json, void* object, Reader& reader) const;
    /// Sets the members that `json` names.
    void Assign(const Json& json, void* object, Reader& reader) const;
    /// Checks that `given` has a key for every required field, and runs the after-read hooks.
    void Complete(const Json& given, void* object, Reader& reader) const;
    Json Write(const void* object) const;

protected:
    using Hook = std::function<void(void*)>;

    void Inherit(const FieldTable& base, Field::Cast upcast);

    std::vector<Field> _fields;
    std::vector<Hook> _afterRead;
    std::vector<Hook> _beforeWrite;
};

template <class T>
const FieldTable& FieldsOf();

/// Given to a type's `static void Describe(Fields<T>&)`. The one table serves JSON and scene files,
/// and JSON is written in its order.
template <class T>
class Fields final : public FieldTable {
public:
    /// A member that a scene file must set.
    template <class M, class Owner>
    Field& Add(std::string name, M Owner::* member) {
        Field& field = Optional(std::move(name), member);
        return field.Set(field._requiredInMarkup);
    }

    /// A member that a scene file may leave at its default.
    template <class M, class Owner>
    Field& Optional(std::string name, M Owner::* member) {
        Field& field = _fields.emplace_back();
        field._name = std::move(name);
        field._type = &typeid(M);
        std::memcpy(field._member.data(), &member, sizeof(member));
        field._locate = [](void* object, const Field::MemberBytes& bytes) -> void* {
            M Owner::* stored;
            std::memcpy(&stored, bytes.data(), sizeof(stored));
            return &(static_cast<T*>(object)->*stored);
        };
        field._read = &ReadAs<M>;
        if constexpr (requires(const M& value) { Codec<M>::Write(value); })
            field._write = &WriteAs<M>;
        return field;
    }

    /// A value that goes through a getter and a setter. Either may be `nullptr`.
    template <class M, class Getter, class Setter>
    Field& Property(std::string name, Getter get, Setter set) {
        Field& field = _fields.emplace_back();
        field._name = std::move(name);
        if constexpr (!std::is_null_pointer_v<Getter>)
            field._write = [get](const void* object) {
                return Codec<M>::Write(std::invoke(get, *static_cast<const T*>(object)));
            };
        if constexpr (!std::is_null_pointer_v<Setter>)
            field._read = [set](const Json& json, void* object, Reader& reader) {
                M value{};
                Codec<M>::Read(json, value, reader);
                std::invoke(set, *static_cast<T*>(object), std::move(value));
            };
        return field;
    }

    /// Takes in the fields and hooks of a base class.
    template <class Base>
    void Include() {
        Inherit(FieldsOf<Base>(),
                [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); });
    }

    template <class Method>
    void AfterRead(Method method) {
        _afterRead.push_back(AsHook(method));
    }
    template <class Method>
    void BeforeWrite(Method method) {
        _beforeWrite.push_back(AsHook(method));
    }

private:
    template <class M>
    static void ReadAs(const Json& json, void* value, Reader& reader) {
        Codec<M>::Read(json, *static_cast<M*>(value), reader);
    }
    template <class M>
    static Json WriteAs(const void* value) {
        return Codec<M>::Write(*static_cast<const M*>(value));
    }
    template <class Method>
    static Hook AsHook(Method method) {
        return [method](void* object) { std::invoke(method, *static_cast<T*>(object)); };
    }
};

template <class T>
concept Described = requires { &T::Describe; };

namespace detail {

/// A class without a `Describe` of its own has the fields of the base whose `Describe` it inherits.
template <class T, class Declaring>
void DescribeWith(Fields<T>& fields, void (*describe)(Fields<Declaring>&)) {
    if constexpr (std::same_as<T, Declaring>)
        describe(fields);
    else
        fields.template Include<Declaring>();
}

} // namespace detail

template <class T>
const FieldTable& FieldsOf() {
    static const Fields<T> table = [] {
        Fields<T> fields;
        if constexpr (Described<T>)
            detail::DescribeWith(fields, &T::Describe);
        return fields;
    }();
    return table;
}

struct ReadOptions {
    /// A key that matches no field exactly may match one in another case.
    bool ignoreCase = false;
    /// A nested object starts from its defaults, as a new record, in place of being filled where it is.
    bool replaceObjects = false;
    /// An unknown key is an error. For content, where it is a misspelling.
    bool rejectUnknown = false;
    /// When set, a member that cannot be read is skipped, and the reason is added here.
    std::vector<std::string>* skipped = nullptr;
};

/// The state of one reading: its options, and where it has got to.
class Reader {
public:
    explicit Reader(ReadOptions options = {}) : options(options) {}
    /// For a value that was made from XML, where everything is text and every name must be known.
    static Reader ForMarkup();

    /// Throws a `JsonError` that names the member being read.
    [[noreturn]] void Fail(const Json& at, std::string_view problem) const;
    /// Runs `read` for the member or item `key`. Whatever it throws is given that member's path and line.
    void Within(std::string key, const Json& value, const std::function<void()>& read);

    // These take what can be converted without loss of meaning, such as "5" for 5.
    bool Bool(const Json& json) const;
    int64_t Integer(const Json& json, int64_t min, int64_t max) const;
    double Number(const Json& json) const;
    std::string Text(const Json& json) const;
    int Enumerator(const Json& json, const detail::EnumTable& names) const;
    /// Calls `readItem` for each item. In markup a text is a list of its words.
    void Items(const Json& json, const std::function<void(const Json&)>& readItem);
    std::vector<float> Floats(const Json& json);
    /// In markup, child elements are gathered in lists by name: this is the one child that is expected.
    const Json& Single(const Json& json) const;

    ReadOptions options;
    bool isMarkup = false;
    /// While a scene is being built: the node whose component is being read.
    Node* node = nullptr;

private:
    std::string Path() const;

    std::vector<std::string> _path;
};

} // namespace engine
