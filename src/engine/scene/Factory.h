#pragma once

#include "engine/data/Content.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Makes a copy of content/templates/NAME.xml under `parent`, or with none as a root of `context`'s
/// scene, and injects it from `context`. `prepare` runs once its fields are set, before injection.
Ref<Node> Instantiate(const std::string& name, const Ref<Node>& parent, Context& context,
                      const std::function<void(Node&)>& prepare = {});
/// Injects from the parent's scene.
Ref<Node> Instantiate(const std::string& name, const Ref<Node>& parent);

/// A field that names a template whose root has a T; or any template, when T is `Node`.
template <class T = Node>
struct Template {
    explicit operator bool() const { return !name.empty(); }

    /// Any arguments go to the component's `Construct` method, before it is injected.
    template <class... Arguments>
    Ref<T> Instantiate(const Ref<Node>& parent, Arguments&&... arguments) const {
        return InstantiateFrom(*parent->GetScene(), parent, std::forward<Arguments>(arguments)...);
    }

    template <class... Arguments>
    Ref<T> InstantiateFrom(Context& context, const Ref<Node>& parent, Arguments&&... arguments) const {
        Ref<T> made;
        engine::Instantiate(name, parent, context, [&](Node& root) {
            if constexpr (std::same_as<T, Node>)
                made = &root;
            else if (!(made = root.Get<T>()))
                throw ContentError("The template '" + name + "' has no " + TypeName<T>() + " on its root");
            if constexpr (sizeof...(Arguments) > 0)
                made->Construct(std::forward<Arguments>(arguments)...);
        });
        return made;
    }

    std::string name;
};

template <class T>
struct Codec<Template<T>> {
    static void Read(const Json& json, Template<T>& value, Reader& reader) {
        value.name = reader.Text(json);
        if (value)
            Content::Require("templates", value.name, ".xml");
    }
};

/// A service that makes components from one template: `context.Bind<Factory<Fish>>(_fish, _fishParent)`.
/// They are injected from the factory's context, and end with it.
template <class T>
class Factory : public Object {
public:
    explicit Factory(Template<T> source, Ref<Node> parent = {})
        : _source(std::move(source)), _parent(std::move(parent)) {}

    /// Any arguments go to the component's `Construct` method, before it is injected.
    template <class... Arguments>
    Ref<T> Create(Arguments&&... arguments) {
        return CreateUnder(_parent, std::forward<Arguments>(arguments)...);
    }

    template <class... Arguments>
    Ref<T> CreateUnder(const Ref<Node>& parent, Arguments&&... arguments) {
        return _source.InstantiateFrom(*OwningContext(), parent, std::forward<Arguments>(arguments)...);
    }

private:
    Template<T> _source;
    Ref<Node> _parent;
};

/// A factory that takes its components back, and hands out the one returned last before making more.
template <class T>
class Pool : public Factory<T> {
public:
    using Factory<T>::Factory;

    /// An active one.
    Ref<T> Spawn() {
        std::erase_if(_idle, [](const Ref<T>& item) { return !item; });
        if (_idle.empty())
            _idle.push_back(this->Create());
        const Ref<T> item = _idle.back();
        _idle.pop_back();
        item->GetNode().SetActive(true);
        return item;
    }

    /// Deactivates it. Returning one twice is an error.
    void Despawn(Ref<T> item) {
        if (IsIdle(item))
            throw std::logic_error("This " + TypeName<T>() + " is back in its pool already");
        _idle.push_back(item);
        item->GetNode().SetActive(false);
    }

    bool IsIdle(const Ref<T>& item) const { return std::ranges::find(_idle, item) != _idle.end(); }

private:
    std::vector<Ref<T>> _idle;
};

} // namespace engine
