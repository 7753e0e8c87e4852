/*
 * Plays two one-shot sparkle effects as coroutines bound to the component's destroy token. In
 * both, Start launches Play without waiting for it, and Play makes one Sparkle task per listed
 * node, waits for them all and destroys the component's own node. FirstImage serves both and stops
 * a sparkle that has no picture with an error.
 */
#include "game/hud/UIParticles.h"

#include "engine/ui/Image.h"
#include "extensions/math/Easing.h"
#include "extensions/math/MathExtensions.h"
#include "game/hud/AsyncUtils.h"

namespace game {
namespace {

const RegisterComponent<UIParticle, UISpiralParticle> REGISTERED;

Ref<Image> FirstImage(const Ref<Node>& sparkle) {
    // Inactive images are included, so a sparkle whose picture starts hidden is still accepted.
    const std::vector<Ref<Image>> images = sparkle->GetAllInChildren<Image>(Inactive::Include);
    if (images.empty())
        throw ContentError("A sparkle at " + sparkle->Path() + " has no image");
    return images.front();
}

} // namespace

void UIParticle::Describe(Fields<UIParticle>& fields) {
    fields.Optional("sparkles", &UIParticle::_sparkles);
    fields.Optional("burstImage", &UIParticle::_burstImage);
}

void UIParticle::Start() {
    Play().Forget();
}

Task<> UIParticle::Play() {
    const CancellationToken token = DestroyToken();
    if (_burstImage) {
        _burstImage->GetNode().SetActive(true);
        _burstImage->SetAlpha(1);
        // Fades to alpha 0 over 1 second and is not awaited, so the sparkles alone decide when the
        // effect ends.
        AsyncUtils::FadeImage(_burstImage, 1, 0, token).Forget();
    }
    std::vector<Task<>> sparkles;
    for (const Ref<Node>& sparkle : _sparkles)
        sparkles.push_back(Sparkle(sparkle, token));
    co_await WithCancellation(WhenAll(std::move(sparkles)), token);
    // The node may already be going away when the wait ends, so cancellation is tested before it
    // is touched.
    token.ThrowIfCancelled();
    GetNode().Destroy();
}

Task<> UIParticle::Sparkle(Ref<Node> sparkle, CancellationToken token) {
    const Ref<Image> image = FirstImage(sparkle);
    const float range = Random::Range(100.0f, 300.0f);
    const float degree = Random::Range(0.0f, 360.0f);
    const float size = Random::Range(0.5f, 1.5f);
    const Vec2 end = extensions::DegreeToVector2(degree, range);
    const float time = Random::Range(1.0f, 2.0f);
    // Picks the side to which the wiggle swings first, with about even odds.
    const float side = Random::Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f;
    sparkle->SetLocalRotation(degree);
    AsyncUtils::MoveToPosition(sparkle, time, {0, 0}, end, token, {}, extensions::Easing::Sinusoidal::Out)
        .Forget();
    // Shrinks from the random size to nothing in the same time as the flight, so the two run side
    // by side.
    AsyncUtils::ScaleTransform(sparkle, time, {size, size}, {0, 0}, token, {},
                               extensions::Easing::Sinusoidal::Out)
        .Forget();
    const Ref<Node> wiggled = &image->GetNode();
    // The steps add up to zero, so the image ends the wiggle on the line it began from. A side of
    // -1 mirrors them to -50, 100 and -50. Each takes a quarter of the flight time: for a flight
    // of 2 seconds, three steps of 0.5 seconds.
    for (const float step : {50.0f, -100.0f, 50.0f})
        co_await AsyncUtils::MoveBy(wiggled, 0.25f * time, {0, step * side}, token, {},
                                    extensions::Easing::Sinusoidal::InOut);
}

void UISpiralParticle::Describe(Fields<UISpiralParticle>& fields) {
    fields.Optional("sparkles", &UISpiralParticle::_sparkles);
}

void UISpiralParticle::Start() {
    Play().Forget();
}

Task<> UISpiralParticle::Play() {
    const CancellationToken token = DestroyToken();
    std::vector<Task<>> sparkles;
    for (const Ref<Node>& sparkle : _sparkles)
        sparkles.push_back(Sparkle(sparkle, token));
    co_await WithCancellation(WhenAll(std::move(sparkles)), token);
    token.ThrowIfCancelled();
    GetNode().Destroy();
}

Task<> UISpiralParticle::Sparkle(Ref<Node> sparkle, CancellationToken token) {
    const Ref<Image> image = FirstImage(sparkle);
    const float range = Random::Range(50.0f, 300.0f);
    const float degree = Random::Range(0.0f, 360.0f);
    const float size = Random::Range(0.4f, 1.0f);
    constexpr float TIME = 3;
    sparkle->SetLocalRotation(degree);
    sparkle->SetLocalPosition(extensions::DegreeToVector2(degree, range));
    sparkle->SetLocalScale(size);
    // Made invisible before the fade-in starts, so that the sparkle does not show at its old alpha
    // first.
    image->SetAlpha(0);
    AsyncUtils::FadeImage(image, 0.2f * TIME, 1, token).Forget();
    AsyncUtils::SpiralMoveToCenterPoint(sparkle, TIME, 8, {0, 0}, -60, token, {},
                                        extensions::Easing::Sinusoidal::InOut)
        .Forget();
    // Counted from the start of the fade-in, not from its end: the image fades in over 0.6
    // seconds, stays until 1.2, then fades out over 1.8, which ends at 3 seconds together with the
    // spiral.
    co_await Delay(0.4f * TIME);
    // The delay is not given the token, so cancellation has to be tested here before the image is
    // used again.
    token.ThrowIfCancelled();
    co_await AsyncUtils::FadeImage(image, 0.6f * TIME, 0, token);
    token.ThrowIfCancelled();
}

} // namespace game
