#include "game/shell/map/effects/DragEntityController.h"

#include "game/creatures/camera/CameraController.h"

namespace game {
namespace {

const RegisterComponent<DragEntityController> REGISTERED;

} // namespace

void DragEntityController::Describe(Fields<DragEntityController>& fields) {
    fields.Optional("pixelsPerUnit", &DragEntityController::_pixelsPerUnit);
    fields.Add("arrow", &DragEntityController::_dragDirectionIcon);
    fields.Add("stageScales", &DragEntityController::_dragIconDistanceStageScaler);
}

float DragEntityController::ArrowSizeScale(float skeletonWidth, float fishScaleX, float zoom) {
    return std::clamp(std::abs(skeletonWidth * 0.5f * fishScaleX) / zoom, 0.75f, 1.25f);
}

float DragEntityController::ArrowDistance(float skeletonScaleX, float dragIconOffset, float stageScaler,
                                          float fishScaleX, float zoom) {
    return std::abs(skeletonScaleX * (dragIconOffset * stageScaler) * fishScaleX) / zoom;
}

void DragEntityController::OnCreated() {
    Initialise(_cameraController->MainCamera(), _cameraController);
}

void DragEntityController::Initialise(Ref<Camera> mainCamera, Ref<CameraController> cameraController) {
    _mainCamera = std::move(mainCamera);
    _cameraController = std::move(cameraController);
    GetNode().SetActive(false);
}

void DragEntityController::OnDisable() {
    _dragDirectionIcon->SetActive(false);
}

void DragEntityController::DragEntity(Ref<FishEntity> fishEntity) {
    if (_draggingFishEntity && _draggingFishEntity != fishEntity)
        EndDrag();
    _draggingFishEntity = std::move(fishEntity);
    GetNode().SetActive(true);
    // TODO(creatures): follow the fish with the camera, and take the arrow's distance and size from its
    // current skeleton, its species' dragIconOffset and the scaler of its grow stage (ArrowDistance,
    // ArrowSizeScale) at the camera's CurrentZoom
}

void DragEntityController::EndDrag() {
    if (!_draggingFishEntity)
        return;
    // TODO(creatures): clear the fish's DragPos
    _draggingFishEntity = {};
    GetNode().SetActive(false);
    _cameraController->StopFollowCamera();
}

void DragEntityController::Update() {
    if (!_draggingFishEntity)
        return;
    // TODO(creatures): point the arrow from the root bone of the fish's skeleton on screen to the pointer,
    // hide it within MIN_DRAG_DISTANCE, and set the fish's DragPos to the world point under the pointer
}

} // namespace game
