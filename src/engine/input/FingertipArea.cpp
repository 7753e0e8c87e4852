#include "engine/input/FingertipArea.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RegisterComponent<FingertipArea> REGISTERED;

/// How wide a fingertip is in the world, as the camera shows it: every creature asks in each look under the
/// pointer, so the answer is kept while the camera's view and the fingertip's pixels stay the same.
float FingertipInWorld(const Camera& camera) {
    struct Kept {
        Affine toScreen;
        float pixels = -1;
        float width = 0;
    };
    thread_local Kept kept;
    const Affine toScreen = camera.WorldToScreen();
    const float pixels = FingertipArea::FingertipPixels();
    if (!(toScreen == kept.toScreen) || pixels != kept.pixels) {
        // The camera draws the world at one scale in both directions.
        const Affine toWorld = toScreen.Inverse();
        kept = {toScreen, pixels, glm::distance(toWorld.Point({pixels, 0}), toWorld.Point({0, 0}))};
    }
    return kept.width;
}

} // namespace

float FingertipArea::FingertipPixels() {
    return FINGERTIP * Canvas::DefaultScale();
}

void FingertipArea::OnCreated() {
    _collider = GetNode().Get<Collider>();
}

Rect FingertipArea::PressArea() const {
    if (!_collider || !_collider->IsEnabled())
        return {};
    const Rect body = _collider->Bounds();
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return body;
    const float fingertip = FingertipInWorld(*camera);
    return Rect::FromCentre(body.Centre(), glm::max(body.Size(), Vec2(fingertip)));
}

bool FingertipArea::Contains(Vec2 worldPoint) const {
    if (!_collider || !_collider->IsEnabled())
        return false;
    return _collider->Contains(worldPoint) || PressArea().Contains(worldPoint);
}

} // namespace engine
