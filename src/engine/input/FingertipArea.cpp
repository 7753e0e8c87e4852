#include "engine/input/FingertipArea.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RegisterComponent<FingertipArea> REGISTERED;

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
    // The camera draws the world at one scale in both directions.
    const Vec2 origin = camera->ScreenToWorldPoint({0, 0});
    const float fingertip = glm::distance(camera->ScreenToWorldPoint({FingertipPixels(), 0}), origin);
    return Rect::FromCentre(body.Centre(), glm::max(body.Size(), Vec2(fingertip)));
}

bool FingertipArea::Contains(Vec2 worldPoint) const {
    if (!_collider || !_collider->IsEnabled())
        return false;
    return _collider->Contains(worldPoint) || PressArea().Contains(worldPoint);
}

} // namespace engine
