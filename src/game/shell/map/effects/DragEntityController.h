#pragma once

#include "game/Prelude.h"

namespace engine {
class Camera;
}

namespace game {

class CameraController;
class FishEntity;

/// Lets the player drag one fish at a time, and points an arrow from the fish to the finger.
class DragEntityController final : public Component {
public:
    /// Closer than this to the fish, in screen units, the arrow hides.
    static constexpr float MIN_DRAG_DISTANCE = 0.1f;

    static void Describe(Fields<DragEntityController>& fields);

    /// The arrow's size, kept readable whatever the fish's size and the zoom.
    static float ArrowSizeScale(float skeletonWidth, float fishScaleX, float zoom);
    /// How far from the fish the arrow stands.
    static float ArrowDistance(float skeletonScaleX, float dragIconOffset, float stageScaler,
                               float fishScaleX, float zoom);

    void Initialise(Ref<Camera> mainCamera, Ref<CameraController> cameraController);
    void DragEntity(Ref<FishEntity> fishEntity);
    void EndDrag();
    const Ref<FishEntity>& DraggingFish() const { return _draggingFishEntity; }

private:
    void Inject(Injector& inject) override { inject(_cameraController); }
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;

    Ref<Node> _dragDirectionIcon;
    std::vector<float> _dragIconDistanceStageScaler;
    Ref<Camera> _mainCamera;
    Ref<CameraController> _cameraController;
    Ref<FishEntity> _draggingFishEntity;
    /// How far from the fish the arrow stands, and its scale, both taken when the drag starts.
    float _posScale = 0;
    float _sizeScale = 1;
};

} // namespace game
