#pragma once

#include "engine/animation/Tween.h"

/// Starts tweens. Times are seconds and angles are degrees.
namespace engine::Tweens {

/// An empty sequence to `Append` to, which dies with `owner`.
Tween Sequence(Ref<Object> owner);

/// In the world.
Tween Move(const Ref<Node>& node, Vec2 to, float seconds);
Tween MoveX(const Ref<Node>& node, float to, float seconds);
Tween MoveY(const Ref<Node>& node, float to, float seconds);
Tween LocalMove(const Ref<Node>& node, Vec2 to, float seconds);
Tween LocalMoveX(const Ref<Node>& node, float to, float seconds);
Tween LocalMoveY(const Ref<Node>& node, float to, float seconds);
Tween AnchoredMove(const Ref<Node>& node, Vec2 to, float seconds);
Tween Scale(const Ref<Node>& node, Vec2 to, float seconds);
Tween Scale(const Ref<Node>& node, float to, float seconds);
/// The local rotation, through every turn on the way.
Tween Rotate(const Ref<Node>& node, float to, float seconds);

/// The component's field "alpha", or else the alpha of its "color".
Tween Fade(const Ref<Component>& component, float to, float seconds);
/// The component's field "color".
Tween Tint(const Ref<Component>& component, Color to, float seconds);
/// Any number of a component, by its name in scene files: an image's "fillAmount", a slider's "value".
Tween Field(const Ref<Component>& component, std::string_view field, float to, float seconds);
/// Hands a changing number to `set`, for as long as `owner` lives.
Tween Value(Ref<Object> owner, float from, float to, float seconds, std::function<void(float)> set);

/// A knock that dies away where it began. `vibrato` is the number of swings a second, and `elasticity`
/// how far they reach to the other side, from 0 to 1.
Tween PunchPosition(const Ref<Node>& node, Vec2 by, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(const Ref<Node>& node, float by, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(const Ref<Node>& node, float by, float seconds, int vibrato = 10, float elasticity = 1);
/// A rattle that dies away where it began. Each jolt goes opposite to the last, give or take
/// `randomness` degrees.
Tween Shake(const Ref<Node>& node, Vec2 strength, float seconds, int vibrato = 10, float randomness = 90);

} // namespace engine::Tweens
