/*
 * Builds tweens out of a property to drive, a length in seconds and either a value to end at or an
 * offset worked out from the tween's progress. World and local moves go through the node's getters
 * and setters, while other tweens of nodes and components name a property or field. Punches and
 * shakes take the offset form, which returns to zero at the end, and share one rule for how many
 * swings fit the time.
 */
#include "engine/animation/Tweens.h"

#include <numbers>

namespace engine::Tweens {
namespace {

// Both closures keep their own copy of the reference, as they outlive this call. `get` and `set`
// must speak of the same space, or the node would jump.
AnimatedProperty PositionOf(const Ref<Node>& node, Vec2 (Node::*get)() const, void (Node::*set)(Vec2)) {
    return {node, [node, get] { return AnimatedValue((*node.*get)(), 0, 0); },
            [node, set](AnimatedValue value) { (*node.*set)(Vec2(value)); }};
}

AnimatedProperty WorldPosition(const Ref<Node>& node) {
    return PositionOf(node, &Node::Position, &Node::SetPosition);
}

AnimatedProperty LocalPosition(const Ref<Node>& node) {
    return PositionOf(node, &Node::LocalPosition, &Node::SetLocalPosition);
}

// Whole swings in the given time: 10 a second over 0.5 seconds gives 5. At least 2, so that even a
// very short punch goes to both sides, and at most 1000, which bounds the list that `Shake`
// builds.
int SwingCount(int vibrato, float seconds) {
    return std::clamp(RoundToInt(vibrato * double{seconds}), 2, 1000);
}

Tween Punch(AnimatedProperty property, AnimatedValue by, float seconds, int vibrato, float elasticity) {
    const auto swings = static_cast<float>(SwingCount(vibrato, seconds));
    // The sine first peaks at t = 0.5 / swings, where the fading factor 1 - t has already dropped
    // to this. Dividing by it lets the first swing reach `by` in full: with 5 swings, at t = 0.1,
    // 1 * 0.9 / 0.9 = 1.
    const float firstPeak = 1 - 0.5f / swings;
    const Tween::Offset offset = [=](float t) {
        const float swing = std::sin(std::numbers::pi_v<float> * swings * t) * (1 - t) / firstPeak;
        return by * (swing < 0 ? swing * elasticity : swing);
    };
    return {std::move(property), offset, seconds};
}

} // namespace

Tween Sequence(Ref<Object> owner) {
    return Tween(std::move(owner));
}

Tween Move(const Ref<Node>& node, Vec2 to, float seconds) {
    return {WorldPosition(node), AnimatedValue(to, 0, 0), seconds};
}

Tween MoveX(const Ref<Node>& node, float to, float seconds) {
    return {WorldPosition(node).Axis(0), AnimatedValue(to), seconds};
}

Tween MoveY(const Ref<Node>& node, float to, float seconds) {
    return {WorldPosition(node).Axis(1), AnimatedValue(to), seconds};
}

Tween LocalMove(const Ref<Node>& node, Vec2 to, float seconds) {
    return {LocalPosition(node), AnimatedValue(to, 0, 0), seconds};
}

Tween LocalMoveX(const Ref<Node>& node, float to, float seconds) {
    return {LocalPosition(node).Axis(0), AnimatedValue(to), seconds};
}

Tween LocalMoveY(const Ref<Node>& node, float to, float seconds) {
    return {LocalPosition(node).Axis(1), AnimatedValue(to), seconds};
}

Tween AnchoredMove(const Ref<Node>& node, Vec2 to, float seconds) {
    return {AnimatedProperty::Of(node, "pos"), AnimatedValue(to, 0, 0), seconds};
}

Tween Scale(const Ref<Node>& node, Vec2 to, float seconds) {
    return {AnimatedProperty::Of(node, "scale"), AnimatedValue(to, 0, 0), seconds};
}

Tween Scale(const Ref<Node>& node, float to, float seconds) {
    return Scale(node, Vec2(to), seconds);
}

Tween Rotate(const Ref<Node>& node, float to, float seconds) {
    return {AnimatedProperty::Of(node, "rotation"), AnimatedValue(to), seconds};
}

Tween Fade(const Ref<Component>& component, float to, float seconds) {
    return Field(component, component->FieldAddress<float>("alpha") ? "alpha" : "color.a", to, seconds);
}

// Drives the alpha along with the colour, so a `Fade` that falls back on "color.a" works on the
// same number.
Tween Tint(const Ref<Component>& component, Color to, float seconds) {
    return {AnimatedProperty::OfField(component, "color"), AnimatedValue(to.r, to.g, to.b, to.a), seconds};
}

Tween Field(const Ref<Component>& component, std::string_view field, float to, float seconds) {
    return {AnimatedProperty::OfField(component, field), AnimatedValue(to), seconds};
}

Tween Value(Ref<Object> owner, float from, float to, float seconds, std::function<void(float)> set) {
    // The getter answers `from` however often it is asked, as there is no real property to read
    // the number back from.
    AnimatedProperty property(
        std::move(owner), [from] { return AnimatedValue(from); },
        [set = std::move(set)](AnimatedValue value) { set(value.x); });
    return {std::move(property), AnimatedValue(to), seconds};
}

Tween PunchPosition(const Ref<Node>& node, Vec2 by, float seconds, int vibrato, float elasticity) {
    return Punch(AnimatedProperty::Of(node, "pos"), {by, 0, 0}, seconds, vibrato, elasticity);
}

Tween PunchRotation(const Ref<Node>& node, float by, float seconds, int vibrato, float elasticity) {
    return Punch(AnimatedProperty::Of(node, "rotation"), AnimatedValue(by), seconds, vibrato, elasticity);
}

Tween PunchScale(const Ref<Node>& node, float by, float seconds, int vibrato, float elasticity) {
    return Punch(AnimatedProperty::Of(node, "scale"), AnimatedValue(by), seconds, vibrato, elasticity);
}

Tween Shake(const Ref<Node>& node, Vec2 strength, float seconds, int vibrato, float randomness) {
    const int jolts = SwingCount(vibrato, seconds);
    // The random stops are drawn once, here, so the offset depends on t alone.
    std::vector<Vec2> stops{Vec2{}};
    float angle = AngleOf(strength);
    for (int i = 0; i < jolts; ++i) {
        // Multiplied axis by axis, so an axis of zero strength stays still. With 5 jolts the reach
        // falls through 1, 0.8, 0.6, 0.4 and 0.2.
        stops.push_back(Rotated({1, 0}, angle) * strength *
                        (1 - static_cast<float>(i) / static_cast<float>(jolts)));
        angle += 180 + (randomness > 0 ? Random::Range(-randomness, randomness) : 0);
    }
    stops.emplace_back(0);
    const Tween::Offset offset = [stops](float t) {
        const float along = Clamp01(t) * static_cast<float>(stops.size() - 1);
        // At t = 1 `along` is the last index, and the cap keeps `from + 1` inside the list: with 7
        // stops, `from` is 5 and the blend goes all the way to stop 6, which is zero.
        const size_t from = std::min(static_cast<size_t>(along), stops.size() - 2);
        return AnimatedValue(Lerp(stops[from], stops[from + 1], along - static_cast<float>(from)), 0, 0);
    };
    return {AnimatedProperty::Of(node, "pos"), offset, seconds};
}

} // namespace engine::Tweens
