/*
 * Hands the camera controller the world bounds, this node's position and a starting zoom and size,
 * which are 0.5 and 8 unless the described fields set them otherwise.
 */
#include "game/creatures/camera/CameraStartupSettings.h"

#include "game/creatures/camera/CameraController.h"

namespace game {
namespace {

const RegisterComponent<CameraStartupSettings> REGISTERED;

} // namespace

void CameraStartupSettings::Describe(Fields<CameraStartupSettings>& fields) {
    fields.Optional("zoom", &CameraStartupSettings::_cameraStartingZoom);
    fields.Optional("size", &CameraStartupSettings::_orthographicSize);
}

void CameraStartupSettings::Start() {
    _cameraController->Setup(_worldBounds, GetNode().Position(), _cameraStartingZoom, _orthographicSize);
}

} // namespace game
