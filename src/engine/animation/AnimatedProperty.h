#pragma once

#include "engine/Core.h"
#include "engine/animation/AnimationCurve.h"

namespace engine {

/// Something of a node or component that tweens and clips can read and write.
class AnimatedProperty {
public:
    using Getter = std::function<AnimatedValue()>;
    using Setter = std::function<void(AnimatedValue)>;

    AnimatedProperty() = default;
    /// Neither function is called once `target` is destroyed.
    AnimatedProperty(Ref<Object> target, Getter get, Setter set);

    /// `name` is pos, x, y (all anchored), rotation, scale, scaleX, scaleY, size, width, height or active;
    /// or "Component.field" for one of the node's components. Throws when there is no such thing.
    static AnimatedProperty Of(const Ref<Node>& node, std::string_view name);
    /// A number, vector, colour or switch by its name in scene files; "color.a" is a colour's alpha, and
    /// "enabled" the component's own switch. Throws when there is no such field.
    static AnimatedProperty OfField(const Ref<Component>& component, std::string_view field);

    /// The same property, narrowed to one of its numbers.
    AnimatedProperty Axis(int axis) const;

    const Ref<Object>& Target() const { return _target; }
    AnimatedValue Get() const { return _target ? _get() : AnimatedValue{}; }
    void Set(AnimatedValue value) const;

private:
    Ref<Object> _target;
    Getter _get;
    Setter _set;
};

} // namespace engine
