#pragma once

#include "game/Prelude.h"

namespace game {

class CameraController;
class WorldBounds;

/// Starts the camera at its node's position when the map starts.
class CameraStartupSettings final : public Component {
public:
    static void Describe(Fields<CameraStartupSettings>& fields);

private:
    void Inject(Injector& inject) override { inject(_worldBounds, _cameraController); }
    void Start() override;

    float _cameraStartingZoom = 0.5f;
    float _orthographicSize = 8;
    Ref<WorldBounds> _worldBounds;
    Ref<CameraController> _cameraController;
};

} // namespace game
