/*
 * World, screen and viewport places are converted through one projection, built afresh from the
 * node's position, the camera's size and the current screen, so nothing needs updating when these
 * change. Enabling and disabling keep a shared list in order, from which `Main` takes the last.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"

namespace engine {
namespace {

const RegisterComponent<Camera> REGISTERED;

constexpr float MIN_SIZE = 0.01f;

std::vector<Ref<Camera>> enabledCameras;

} // namespace

void Camera::Describe(Fields<Camera>& fields) {
    fields.Optional("size", &Camera::_size);
    fields.Optional("background", &Camera::_background);
}

Ref<Camera> Camera::Main() {
    // Empty references are dropped first, so that the last entry is a live camera.
    std::erase_if(enabledCameras, [](const Ref<Camera>& camera) { return !camera; });
    return enabledCameras.empty() ? nullptr : enabledCameras.back();
}

Affine Camera::Projection(Vec2 position, float size) {
    // A size of 5.4 on a screen 1080 high gives 1080 / 10.8 = 100 pixels a unit. The lower limit
    // prevents division by zero.
    const float scale = Screen::Size().y / (2 * std::max(size, MIN_SIZE));
    // The offset puts `position` at the middle of the screen.
    return {{scale, 0}, {0, scale}, Screen::Size() / 2.0f - position * scale};
}

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Affine Camera::WorldToScreen() const {
    return Projection(GetNode().Position(), _size);
}

Vec2 Camera::WorldToScreenPoint(Vec2 point) const {
    return WorldToScreen().Point(point);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 point) const {
    return WorldToScreen().Inverse().Point(point);
}

Vec2 Camera::WorldToViewportPoint(Vec2 point) const {
    return ScreenToViewportPoint(WorldToScreenPoint(point));
}

Vec2 Camera::ViewportToWorldPoint(Vec2 point) const {
    return ScreenToWorldPoint(point * Screen::Size());
}

Vec2 Camera::ScreenToViewportPoint(Vec2 point) const {
    return point / Screen::Size();
}

Rect Camera::VisibleRect() const {
    return WorldToScreen().Inverse().Bounds(Screen::Bounds());
}

void Camera::OnEnable() {
    enabledCameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, Ref(this));
}

} // namespace engine
