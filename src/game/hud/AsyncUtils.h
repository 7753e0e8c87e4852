#pragma once

#include "game/Prelude.h"

namespace engine {
class Image;
class Label;
class SpriteRenderer;
} // namespace engine

namespace game {

/// Tweens that advance once a frame by the game's time, as tasks that a routine can await as one of its
/// steps. The first step runs inside the call. An absent target ends the task at once and changes nothing;
/// a cancelled token leaves the target at the last step's value.
namespace AsyncUtils {

using Easement = std::function<float(float)>;
using Action = std::function<void()>;

Task<> FadeImage(Ref<Image> renderer, float fadeDuration, float endAlpha, CancellationToken token = {},
                 Action onComplete = {}, Easement easement = {});
Task<> FadeSprite(Ref<SpriteRenderer> renderer, float fadeDuration, float endAlpha,
                  CancellationToken token = {}, Action onComplete = {}, Easement easement = {});
Task<> FadeText(Ref<Label> renderer, float fadeDuration, float endAlpha, CancellationToken token = {},
                Action onComplete = {}, Easement easement = {});
/// Fades every sprite on the object and its active children; `onComplete` is called once for each.
void FadeAllSprites(const Ref<Node>& parentObject, float fadeDuration, float endAlpha,
                    CancellationToken token = {}, Action onComplete = {}, Easement easement = {});
/// Sets the start scale at once.
Task<> ScaleTransform(Ref<Node> transform, float scaleDuration, Vec2 startScale, Vec2 endScale,
                      CancellationToken token = {}, Action onComplete = {}, Easement easement = {});
/// The object is not placed at the start before the first step.
Task<> MoveToPosition(Ref<Node> transform, float duration, Vec2 startPos, Vec2 endPos,
                      CancellationToken token = {}, Action onComplete = {}, Easement easement = {});
/// Relative to wherever the object is at each step, so that it adds to other moves.
Task<> MoveBy(Ref<Node> transform, float duration, Vec2 moveDist, CancellationToken token = {},
              Action onComplete = {}, Easement easement = {});
/// Turns in along a spiral, each frame's step `speed` times the progress; ends on the centre.
Task<> SpiralMoveToCenterPoint(Ref<Node> transform, float duration, float speed, Vec2 centerPoint,
                               float spread, CancellationToken token = {}, Action onComplete = {},
                               Easement easement = {});

} // namespace AsyncUtils
} // namespace game
