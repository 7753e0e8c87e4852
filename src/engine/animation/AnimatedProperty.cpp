/*
 * Finds what a name stands for on a node or component and wraps it as a getter and a setter that
 * deal in four numbers. `Of` answers the names of the node itself and passes "Component.field" on
 * to `OfField`, which tries one field type after another. `Axis` wraps either kind again to drive
 * a single number. `Pack` and `Unpack` stand between the typed values and the four lanes.
 */
#include "engine/animation/AnimatedProperty.h"

namespace engine {
namespace {

// Fills all four lanes. Bools and ints come through here too, converted to float.
AnimatedValue Pack(float value) {
    return AnimatedValue(value);
}
AnimatedValue Pack(Vec2 value) {
    return {value, 0, 0};
}
AnimatedValue Pack(Color value) {
    return {value.r, value.g, value.b, value.a};
}

template <class T>
T Unpack(AnimatedValue value) {
    if constexpr (std::same_as<T, Color>)
        return {value.x, value.y, value.z, value.w};
    else if constexpr (std::same_as<T, bool>)
        return value.x >= 0.5f;
    else if constexpr (std::same_as<T, int>)
        return RoundToInt(value.x);
    else if constexpr (std::same_as<T, float>)
        return value.x;
    else
        return T(value);
}

template <class T, class Owner>
AnimatedProperty Through(const Ref<Owner>& owner, T (Owner::*get)() const, void (Owner::*set)(T)) {
    return {owner, [owner, get] { return Pack((*owner.*get)()); },
            [owner, set](AnimatedValue value) { (*owner.*set)(Unpack<T>(value)); }};
}

template <class T>
bool TryField(const Ref<Component>& component, std::string_view name, AnimatedProperty& property) {
    T* field = component->FieldAddress<T>(name);
    if (!field)
        return false;
    // The getter holds a bare pointer into the component, which is why `Get` and `Set` test the
    // target before they call either function.
    property = {component, [field] { return Pack(*field); },
                [component, field](AnimatedValue value) {
                    *field = Unpack<T>(value);
                    // Comes after the write, so that the component sees the new value.
                    component->OnFieldsChanged();
                    // Whatever a field holds, a layout may read it.
                    component->MarkLayoutChanged();
                }};
    return true;
}

Ref<Component> ComponentNamed(const Node& node, std::string_view name) {
    for (const auto& component : node.ComponentSpan())
        if (component->ClassName() == name)
            return component;
    throw std::invalid_argument(fmt::format("'{}' has no {}", node.Name(), name));
}

} // namespace

AnimatedProperty::AnimatedProperty(Ref<Object> target, Getter get, Setter set)
    : _target(std::move(target)), _get(std::move(get)), _set(std::move(set)) {}

AnimatedProperty AnimatedProperty::Of(const Ref<Node>& node, std::string_view name) {
    // Splits at the first dot only: "Image.color.a" gives the component "Image" and the field
    // "color.a".
    if (const size_t dot = name.find('.'); dot != name.npos)
        return OfField(ComponentNamed(*node, name.substr(0, dot)), name.substr(dot + 1));
    if (name == "pos")
        return Through(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition);
    if (name == "rotation")
        return Through(node, &Node::LocalRotation, &Node::SetLocalRotation);
    if (name == "scale")
        return Through<Vec2>(node, &Node::LocalScale, &Node::SetLocalScale);
    if (name == "size")
        return Through(node, &Node::SizeDelta, &Node::SetSizeDelta);
    if (name == "active")
        return Through(node, &Node::IsActive, &Node::SetActive);
    // The comparison doubles as the lane: false is 0 for x, true is 1 for y.
    if (name == "x" || name == "y")
        return Of(node, "pos").Axis(name == "y");
    if (name == "scaleX" || name == "scaleY")
        return Of(node, "scale").Axis(name == "scaleY");
    if (name == "width" || name == "height")
        return Of(node, "size").Axis(name == "height");
    throw std::invalid_argument(fmt::format("a node has no '{}' to animate", name));
}

AnimatedProperty AnimatedProperty::OfField(const Ref<Component>& component, std::string_view field) {
    if (field == "enabled")
        return Through(component, &Component::IsEnabled, &Component::SetEnabled);
    // "color.a" becomes the property "color" narrowed to lane 3, where `Pack` puts alpha.
    if (field.ends_with(".a"))
        return OfField(component, field.substr(0, field.size() - 2)).Axis(3);
    AnimatedProperty property;
    if (TryField<float>(component, field, property) || TryField<Color>(component, field, property) ||
        TryField<Vec2>(component, field, property) || TryField<bool>(component, field, property) ||
        TryField<int>(component, field, property))
        return property;
    throw std::invalid_argument(fmt::format("{} has no '{}' to animate", component->ClassName(), field));
}

AnimatedProperty AnimatedProperty::Axis(int axis) const {
    // A write reads the whole value, replaces one lane and writes it all back. With pos at (10,
    // 20), setting 5 on axis 1 gives (10, 5), so x and y can be animated side by side.
    return {_target, [get = _get, axis] { return AnimatedValue(get()[axis]); },
            [get = _get, set = _set, axis](AnimatedValue value) {
                AnimatedValue whole = get();
                whole[axis] = value.x;
                set(whole);
            }};
}

void AnimatedProperty::Set(AnimatedValue value) const {
    if (_target)
        _set(value);
}

} // namespace engine
