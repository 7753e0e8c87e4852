/*
 * Runs the drag of one fish, from the call that starts it to the call that ends it. Starting a
 * drag wakes this node, lets the camera follow the fish and takes the arrow's size and distance
 * once; each update then places the arrow and writes the pointer's world position into the fish's
 * data. Ending it clears that position, puts the node to sleep and frees the camera.
 */
#include "game/shell/map/effects/DragEntityController.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/sheets/EntityStatsItem.h"

namespace game {
namespace {

const RegisterComponent<DragEntityController> REGISTERED;

} // namespace

void DragEntityController::Describe(Fields<DragEntityController>& fields) {
    fields.Add("arrow", &DragEntityController::_dragDirectionIcon);
    fields.Add("stageScales", &DragEntityController::_dragIconDistanceStageScaler);
}

float DragEntityController::ArrowSizeScale(float skeletonWidth, float fishScaleX, float zoom) {
    return std::clamp(std::abs(skeletonWidth * 0.5f * fishScaleX) / zoom, 0.75f, 1.25f);
}

// Not clamped, unlike the size. Skeleton scale 1, offset 2, stage scaler 1.5, fish scale -1 and
// zoom 2 give 3 / 2 = 1.5.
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
    // Another fish's drag is closed first so that its DragPos does not stay set. The same fish
    // again skips this and only has its measures taken anew.
    if (_draggingFishEntity && _draggingFishEntity != fishEntity)
        EndDrag();
    _draggingFishEntity = std::move(fishEntity);
    GetNode().SetActive(true);
    _cameraController->FollowCamera(&_draggingFishEntity->GetNode());
    const float zoom = _cameraController->CurrentZoom();
    const Ref<FishSkeletonSelector>& skeleton = _draggingFishEntity->SkeletonSelector();
    const Ref<FishEntityData>& data = _draggingFishEntity->Data();
    const float fishScale = _draggingFishEntity->GetNode().WorldScale().x;
    const auto stage = static_cast<size_t>(data->GrowStage());
    _posScale = ArrowDistance(skeleton->GetCurrentSkeletonLocalScale().x, data->SheetData()->dragIconOffset,
                              _dragIconDistanceStageScaler.at(stage), fishScale, zoom);
    _sizeScale = ArrowSizeScale(skeleton->GetCurrentSkeletonBounds().Size().x, fishScale, zoom);
}

void DragEntityController::EndDrag() {
    if (!_draggingFishEntity)
        return;
    // The fish may have lost its data by now, and the drag must still end.
    if (_draggingFishEntity->Data())
        _draggingFishEntity->Data()->DragPos.reset();
    _draggingFishEntity = {};
    GetNode().SetActive(false);
    _cameraController->StopFollowCamera();
}

void DragEntityController::Update() {
    if (!_draggingFishEntity)
        return;
    // The arrow stands in the world: it points from the fish to the finger, kept at one size on screen.
    const Ref<RigRenderer>& skeleton = _draggingFishEntity->SkeletonSelector()->CurrentSkeletonAnimation();
    const Vec2 fish = skeleton ? skeleton->BoneWorldPosition() : _draggingFishEntity->GetNode().Position();
    const Vec2 onScreen = _mainCamera->WorldToScreenPoint(fish);
    const Vec2 delta = Input::PointerPosition() - onScreen;
    const float distance = glm::length(delta);
    if (distance < MIN_DRAG_DISTANCE) {
        _dragDirectionIcon->SetActive(false);
        return;
    }
    const Vec2 direction = distance > 0.00001f ? delta / distance : Vec2{};
    GetNode().SetPosition(fish);
    // Both were taken as on-screen sizes; in the world they grow with the zoom.
    const float zoom = _cameraController->CurrentZoom();
    _dragDirectionIcon->SetLocalScale(_sizeScale * zoom);
    _dragDirectionIcon->SetPosition(fish + direction * _posScale * zoom);
    // The icon points up when unrotated: a pointer straight above gives 90 - 90 = 0, one to the
    // right gives 0 - 90 = -90.
    _dragDirectionIcon->SetRotation(glm::degrees(std::atan2(delta.y, delta.x)) - 90);
    _dragDirectionIcon->SetActive(true);
    // Reached only past the distance check, so while the pointer rests on the fish DragPos keeps
    // its last value.
    _draggingFishEntity->Data()->DragPos = _mainCamera->ScreenToWorldPoint(Input::PointerPosition());
}

} // namespace game
