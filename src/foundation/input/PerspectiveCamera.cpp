/*
 * Imitates perspective on an orthographic camera: the depth is kept here, and setting it sets the
 * orthographic size to match. Size, visible area and rays all rest on Spread, half the height seen
 * per unit of distance, and so agree with each other.
 */
#include "foundation/input/PerspectiveCamera.h"

#include "engine/render/Camera.h"

namespace foundation {
namespace {

/// A camera in the plane of the world would have no picture.
constexpr float NEAREST_DISTANCE = 0.01f;

const RegisterComponent<PerspectiveCamera> REGISTERED;

} // namespace

void PerspectiveCamera::Describe(Fields<PerspectiveCamera>& fields) {
    fields.Optional("fieldOfView", &PerspectiveCamera::_fieldOfView);
}

Ref<PerspectiveCamera> PerspectiveCamera::Main() {
    Node& node = Camera::Main()->GetNode();
    const Ref<PerspectiveCamera> existing = node.Get<PerspectiveCamera>();
    return existing ? existing : node.Add<PerspectiveCamera>();
}

void PerspectiveCamera::OnCreated() {
    // Takes the depth from the size that the camera already has, so that adding this component
    // leaves the picture as it was: size 5 at 60 degrees gives z = -8.66.
    _z = -GetNode().Get<Camera>()->OrthographicSize() / Spread();
}

float PerspectiveCamera::Spread() const {
    return std::tan(glm::radians(_fieldOfView) / 2);
}

Vec3 PerspectiveCamera::Position() const {
    return {GetNode().Position(), _z};
}

void PerspectiveCamera::SetPosition(Vec3 position) {
    _z = position.z;
    GetNode().SetPosition(Vec2(position));
    // At 60 degrees, z = -50 gives a size of about 28.9. A z of 0 or more is shown as a distance
    // of 0.01, though Position still returns it as it was set.
    GetNode().Get<Camera>()->SetOrthographicSize(std::max(-_z, NEAREST_DISTANCE) * Spread());
}

Vec2 PerspectiveCamera::HalfViewAt(float distance) const {
    return Vec2(GetNode().Get<Camera>()->Aspect(), 1) * Spread() * distance;
}

Vec3 PerspectiveCamera::RayThrough(Vec2 screenPoint) const {
    const Vec2 viewport = GetNode().Get<Camera>()->ScreenToViewportPoint(screenPoint);
    // Stretches the viewport's 0 to 1 onto -1 to 1, so the centre of the screen gives (0, 0, 1).
    return {(2.0f * viewport - 1.0f) * HalfViewAt(1), 1};
}

} // namespace foundation
