/*
 * Changes an object's alpha, scale or position over several frames. Run is the shared loop: it
 * adds up frame time, has Progress turn the sum into a progress, and hands that to a lambda from
 * the tween, which writes to the target. On the last step the lambda is called a second time with
 * its flag set, and then the completion callback runs. Scaling and the spiral set their exact end
 * in that second call, a fade does so after Run returns, and the two plain moves end wherever the
 * last progress put them.
 */
#include "game/hud/AsyncUtils.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

namespace AsyncUtils {
namespace {

/// The progress of a step. A duration of 0 is done at once; a negative one stays at the start.
float Progress(float timePassed, float duration, const Easement& easement) {
    // The clamp keeps a long last frame from overshooting: 1.2 s passed of 1 s gives 1, not 1.2.
    float t = duration > 0 ? std::clamp(timePassed / duration, 0.0f, 1.0f) : (duration == 0 ? 1.0f : 0.0f);
    // The curve is applied after the clamp, so its result is not held to the range 0 to 1.
    if (easement)
        t = easement(t);
    return t;
}

/// Runs the steps of one tween; `apply` takes the progress and whether this is the last step.
Task<> Run(float duration, CancellationToken token, Action onComplete, Easement easement,
           std::function<void(float, bool)> apply) {
    float timePassed = 0;
    bool running = true;
    while (running) {
        // Time is added before the first step, so a tween of 1 s at 0.25 s a frame goes through
        // 0.25, 0.5, 0.75 and 1, with no step at 0.
        timePassed += Time::Delta();
        const float t = Progress(timePassed, duration, easement);
        // A zero or negative duration meets this on the first step, so it too calls the callback,
        // once.
        const bool last = timePassed >= duration;
        apply(t, false);
        if (last) {
            running = false;
            apply(t, true);
            if (onComplete)
                onComplete();
        }
        // This is awaited after the last step as well, so a caller waiting for the tween resumes a
        // frame after `onComplete` has run.
        co_await NextFrame(token);
    }
}

template <class Target>
Task<> Fade(Ref<Target> renderer, float fadeDuration, float endAlpha, CancellationToken token,
            Action onComplete, Easement easement) {
    if (!renderer)
        co_return;
    const float startAlpha = renderer->GetColor().a;
    const float alphaDelta = endAlpha - startAlpha;
    co_await Run(fadeDuration, token, std::move(onComplete), std::move(easement), [=](float t, bool last) {
        if (last)
            return;
        // The colour is read anew at each step, so a tint set by other code during the fade
        // survives; the alpha is worked out from the fixed start. From 1 to 0 at progress 0.25 it
        // is 0.75.
        Color color = renderer->GetColor();
        color.a = startAlpha + t * alphaDelta;
        renderer->SetColor(color);
    });
    // Lands on the exact alpha even when the curve does not end at 1.
    Color color = renderer->GetColor();
    color.a = endAlpha;
    renderer->SetColor(color);
}

} // namespace

Task<> FadeImage(Ref<Image> renderer, float fadeDuration, float endAlpha, CancellationToken token,
                 Action onComplete, Easement easement) {
    return Fade(std::move(renderer), fadeDuration, endAlpha, std::move(token), std::move(onComplete),
                std::move(easement));
}

Task<> FadeSprite(Ref<SpriteRenderer> renderer, float fadeDuration, float endAlpha, CancellationToken token,
                  Action onComplete, Easement easement) {
    return Fade(std::move(renderer), fadeDuration, endAlpha, std::move(token), std::move(onComplete),
                std::move(easement));
}

Task<> FadeText(Ref<Label> renderer, float fadeDuration, float endAlpha, CancellationToken token,
                Action onComplete, Easement easement) {
    return Fade(std::move(renderer), fadeDuration, endAlpha, std::move(token), std::move(onComplete),
                std::move(easement));
}

void FadeAllSprites(const Ref<Node>& parentObject, float fadeDuration, float endAlpha,
                    CancellationToken token, Action onComplete, Easement easement) {
    if (!parentObject)
        return;
    for (const Ref<SpriteRenderer>& sprite : parentObject->GetAllInChildren<SpriteRenderer>())
        FadeSprite(sprite, fadeDuration, endAlpha, token, onComplete, easement).Forget();
}

Task<> ScaleTransform(Ref<Node> transform, float scaleDuration, Vec2 startScale, Vec2 endScale,
                      CancellationToken token, Action onComplete, Easement easement) {
    if (!transform)
        co_return;
    transform->SetLocalScale(startScale);
    const Vec2 scaleDelta = endScale - startScale;
    co_await Run(scaleDuration, token, std::move(onComplete), std::move(easement), [=](float t, bool last) {
        // The last call ignores the progress, so the end scale is in place before `onComplete`
        // runs.
        transform->SetLocalScale(last ? endScale : startScale + t * scaleDelta);
    });
    transform->SetLocalScale(endScale);
}

Task<> MoveToPosition(Ref<Node> transform, float duration, Vec2 startPos, Vec2 endPos,
                      CancellationToken token, Action onComplete, Easement easement) {
    if (!transform)
        co_return;
    const Vec2 deltaPos = endPos - startPos;
    co_await Run(duration, token, std::move(onComplete), std::move(easement), [=](float t, bool last) {
        // There is no snap to `endPos`: a curve that returns 0 at the end leaves the object at
        // `startPos`.
        if (!last)
            transform->SetLocalPosition(startPos + t * deltaPos);
    });
}

Task<> MoveBy(Ref<Node> transform, float duration, Vec2 moveDist, CancellationToken token, Action onComplete,
              Easement easement) {
    if (!transform)
        co_return;
    // The lambda's own copies are const, so the running total sits behind a shared pointer that it
    // can write through.
    auto movedSoFar = std::make_shared<Vec2>(0, 0);
    co_await Run(duration, token, std::move(onComplete), std::move(easement), [=](float t, bool last) {
        if (last)
            return;
        // Just the part not yet applied is added. For a distance of 8, progress 0.25 adds 2, and
        // progress 0.5 adds 4 - 2 = 2 more.
        const Vec2 offset = moveDist * t - *movedSoFar;
        transform->SetLocalPosition(transform->LocalPosition() + offset);
        *movedSoFar += offset;
    });
}

Task<> SpiralMoveToCenterPoint(Ref<Node> transform, float duration, float speed, Vec2 centerPoint,
                               float spread, CancellationToken token, Action onComplete, Easement easement) {
    if (!transform)
        co_return;
    co_await Run(duration, token, std::move(onComplete), std::move(easement), [=](float t, bool last) {
        if (last) {
            transform->SetLocalPosition(centerPoint);
            return;
        }
        // The direction to the centre is worked out again at each step and turned by `spread`,
        // which bends the path. Its length is set to 1 first, so the step is `t * speed` long:
        // with speed 4, 1 at progress 0.25 and 2 at 0.5.
        const Vec2 turned = Normalised(Rotated(centerPoint - transform->LocalPosition(), spread));
        transform->SetPosition(transform->Position() + turned * (t * speed));
    });
}

} // namespace AsyncUtils
} // namespace game
