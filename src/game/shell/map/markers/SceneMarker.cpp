/*
 * Turns the markers placed in the map into plain records and takes the markers out of the scene.
 * MarkerView drives this once: each layer hands its markers to the marker manager, then the
 * decoration slots are registered with their pool, and then the layers and the view destroy
 * themselves. Each kind of marker builds its own record through GetMarkerInfo, starting from the
 * shared BaseInfo.
 */
#include "game/shell/map/markers/SceneMarker.h"

#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {
namespace {

const RegisterComponent<SceneMarker, FoodPotMarker, SceneSetUnlockerMarker, AnimateObjectMarker,
                        SceneMarkerMono, MarkerLayer, DecorSlotLayer, MarkerView>
    REGISTERED;

} // namespace

void SceneMarker::Describe(Fields<SceneMarker>& fields) {
    fields.Add("type", &SceneMarker::MarkerType);
    fields.Optional("guid", &SceneMarker::guid);
}

SceneMarkerInfo SceneMarker::BaseInfo() const {
    SceneMarkerInfo info;
    info.Position = GetNode().Position();
    info.Rotation = GetNode().Rotation();
    info.LocalScale = GetNode().LocalScale();
    info.ParentTransform = GetNode().Parent();
    info.Guid = guid;
    return info;
}

MarkerInfoPtr SceneMarker::GetMarkerInfo() const {
    return std::make_shared<SceneMarkerInfo>(BaseInfo());
}

void FoodPotMarker::Describe(Fields<FoodPotMarker>& fields) {
    fields.Include<SceneMarker>();
    fields.Optional("foodPotID", &FoodPotMarker::FoodPotID);
}

MarkerInfoPtr FoodPotMarker::GetMarkerInfo() const {
    // The record's type must fit the marker's type: the manager casts what is filed under FoodPot
    // to this record by reference, and a plain record there would throw.
    auto info = std::make_shared<SceneFoodPotMarkerInfo>(BaseInfo());
    info->FoodSpotID = FoodPotID;
    return info;
}

void SceneSetUnlockerMarker::Describe(Fields<SceneSetUnlockerMarker>& fields) {
    fields.Include<SceneMarker>();
    fields.Add("setID", &SceneSetUnlockerMarker::SetID);
    fields.Add("needKeyNum", &SceneSetUnlockerMarker::NeedKeyNum);
}

MarkerInfoPtr SceneSetUnlockerMarker::GetMarkerInfo() const {
    auto info = std::make_shared<SceneSetUnlockerInfo>(BaseInfo());
    info->NeedKeyNum = NeedKeyNum;
    info->SetID = SetID;
    return info;
}

void MarkerLayer::Describe(Fields<MarkerLayer>& fields) {
    fields.Optional("markers", &MarkerLayer::ChildrenMarkers);
}

void MarkerLayer::RegisterChildrenMarkers() {
    // A list bound from the scene's data is taken as it stands; the children are searched,
    // inactive ones too, only when it is empty.
    if (ChildrenMarkers.empty())
        ChildrenMarkers = GetNode().GetAllInChildren<SceneMarker>(Inactive::Include);
    // Markers A, B, C are registered as C, B, A. A search by name returns the first match, so of
    // two markers in this layer with the same type and name the later one is found.
    for (auto marker = ChildrenMarkers.rbegin(); marker != ChildrenMarkers.rend(); ++marker) {
        // The record has to be made while the marker's node still exists, as it reads the
        // position, rotation, scale and parent from it.
        _sceneMarkerManager->Register(**marker);
        (*marker)->GetNode().Destroy();
    }
}

void DecorSlotLayer::Describe(Fields<DecorSlotLayer>& fields) {
    fields.Optional("slots", &DecorSlotLayer::_slots);
}

void DecorSlotLayer::RegisterChildrenSlots() {
    if (!_decorSlotEntityPool)
        return;
    // The slots are made under this node before the search below, which would otherwise miss them.
    if (_slots)
        _slots.Instantiate(&GetNode());
    if (_decorSlotEntities.empty())
        _decorSlotEntities = GetNode().GetAllInChildren<DecorSlotEntity>(Inactive::Include);
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntities)
        _decorSlotEntityPool->RegisterEntity(slot->GUID(), slot);
}

void MarkerView::Describe(Fields<MarkerView>& fields) {
    fields.Optional("layers", &MarkerView::_childrenMarkerLayers);
    fields.Add("decorSlots", &MarkerView::_childDecorSlotLayer);
}

void MarkerView::StartUp() {
    for (const Ref<MarkerLayer>& layer : _childrenMarkerLayers) {
        layer->RegisterChildrenMarkers();
        // The component goes, not its node, unlike the markers above, whose nodes are destroyed.
        // For the slot layer this matters, as its slots live on under that node.
        layer->Destroy();
    }
    _childDecorSlotLayer->RegisterChildrenSlots();
    _childDecorSlotLayer->Destroy();
    Destroy();
}

} // namespace game
