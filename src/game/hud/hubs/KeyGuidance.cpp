#include "game/hud/hubs/KeyGuidance.h"

#include "engine/animation/Ease.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/unlockers/SetUnlockerEntity.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<KeyGuidanceView> REGISTERED;

constexpr float TAP_PAN_SECONDS = 0.5f;
constexpr float LEVEL_PAN_SECONDS = 1;
constexpr char LEVEL_UP_REQUESTER[] = "LevelUp";
/// The share of a lock that shows on the screen, at least, for the player to see it without the pointer.
constexpr float SHOWN_ENOUGH = 0.4f;

} // namespace

void KeyGuidanceView::Describe(Fields<KeyGuidanceView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("canvas", &KeyGuidanceView::_canvasTransform);
    fields.Add("bounds", &KeyGuidanceView::_normalizedBounds);
    fields.Add("pointer", &KeyGuidanceView::_pointer);
    fields.Add("arrow", &KeyGuidanceView::_arrowRotationTransform);
    fields.Add("pointerButton", &KeyGuidanceView::_pointerButton);
}

void KeyGuidanceView::Inject(Injector& inject) {
    inject(_inventoryManager, _setUnlockerPool, _playerLevelManager);
    inject.Optional(_sceneExpansionManager);
    inject.Optional(_cameraController);
    inject.Optional(_guidanceTargetController);
}

void KeyGuidanceView::OnCreated() {
    ChildSceneView::OnCreated();
    _camera = Camera::Main();
    _pointerButton->OnClick.Add(this, &KeyGuidanceView::HandleOnGuidanceTapped);
}

Task<bool> KeyGuidanceView::Startup(CancellationToken token) {
    token.ThrowIfCancelled();
    MessagePost::Listen(MessageIDs::OnInventoryModified, this, &KeyGuidanceView::OnInventoryModified);
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &KeyGuidanceView::OnPlayerLevelUp);
    co_return true;
}

void KeyGuidanceView::Start() {
    UpdateTarget();
}

Task<> KeyGuidanceView::CleanupSelf() {
    MessagePost::UnlistenAll(this);
    return {};
}

void KeyGuidanceView::UpdateTarget() {
    if (_inventoryManager->GetKeyCount() < 1) {
        _target = {};
        SetActive(false);
        return;
    }
    Ref<Node> found;
    // The chest nearest in rooms to open, of those standing; the first of equals.
    int fewest = std::numeric_limits<int>::max();
    for (const Ref<SetUnlockerEntity>& chest : _setUnlockerPool->GetActiveEntities()) {
        const int steps = SceneExpansionManager::SimpleGetStepsToUnlockRoomID(chest->RoomID());
        if (steps < fewest) {
            fewest = steps;
            found = &chest->GetNode();
        }
    }
    if (!found && _sceneExpansionManager) {
        for (const auto& [roomID, gate] : _sceneExpansionManager->LockerEntityDict()) {
            const int steps = SceneExpansionManager::SimpleGetStepsToUnlockRoomID(roomID);
            if (gate && steps < fewest) {
                fewest = steps;
                found = &gate->GetNode();
            }
        }
    }
    if (found) {
        _target = found;
        SortJustAbove(*found);
    }
    SetActive(static_cast<bool>(found));
}

void KeyGuidanceView::SortJustAbove(const Node& lock) {
    // Among the things of the pond, just above the lock that it shows the way to: a fish that swims in front
    // of the lock swims in front of the pointer too, and takes the press there, and the tips and bubbles over
    // the fish lie over it. The arrow that a lock raises over itself, drawn higher still, is not the lock.
    const Ref<Canvas> canvas = GetNode().Get<Canvas>();
    const Ref<Renderer> body = lock.GetInChildren<Renderer>(Inactive::Include);
    if (!canvas || !body)
        return;
    Sorting above = body->GetSorting();
    for (const Ref<Renderer>& drawn : lock.GetAllInChildren<Renderer>(Inactive::Include))
        if (drawn->Layer() == above.layer)
            above.order = std::max(above.order, drawn->GetSorting().order);
    ++above.order;
    canvas->SetSorting(above);
}

void KeyGuidanceView::SetActive(bool active) {
    // The scene's root stays active, so that the scene can always be taken down; the pointer goes.
    _active = active;
    if (!active)
        _pointer->SetActive(false);
}

bool KeyGuidanceView::PointerShown() const {
    return _pointer->IsActive();
}

void KeyGuidanceView::LateUpdate() {
    if (!_active || !_target || !_camera) {
        _pointer->SetActive(false);
        return;
    }
    const Vec2 viewport = _camera->WorldToViewportPoint(_target->Position());
    // While the tutorial's hand shows the player what to press, a second pointer elsewhere, over the pot or
    // its panel, only led them astray: it waits until the hand has gone.
    const bool tutorialPoints =
        _guidanceTargetController && !_guidanceTargetController->ShownScreenAreas().empty();
    _pointer->SetActive(OutOfSight(viewport) && !tutorialPoints);
    if (!_pointer->IsActive())
        return;
    const Vec2 canvas = _canvasTransform->Size();
    if (canvas.x <= 0 || canvas.y <= 0)
        return;
    const Vec2 half = _pointer->Size() / canvas / 2.0f;
    // The bounds' rectangle in the canvas, as fractions of it.
    const Rect bounds = _normalizedBounds->WorldRect();
    const Rect whole = _canvasTransform->WorldRect();
    const Vec2 wholeSize = whole.Size();
    const Vec2 low = (bounds.min - whole.min) / wholeSize;
    const Vec2 high = (bounds.max - whole.min) / wholeSize;
    const Vec2 anchor{std::clamp(viewport.x, low.x + half.x, std::max(low.x + half.x, high.x - half.x)),
                      std::clamp(viewport.y, low.y + half.y, std::max(low.y + half.y, high.y - half.y))};
    _pointer->SetAnchors(anchor, anchor);
    _pointer->SetAnchoredPosition({});
    StandClear(bounds);
    const Vec2 direction{std::clamp(viewport.x, 0.0f, 1.0f) - 0.5f,
                         std::clamp(viewport.y, 0.0f, 1.0f) - 0.5f};
    if (direction.x != 0 || direction.y != 0)
        _arrowRotationTransform->SetLocalRotation(glm::degrees(std::atan2(direction.y, direction.x)) - 90);
}

bool KeyGuidanceView::OutOfSight(Vec2 viewport) const {
    // A lock whose point has just left the screen may still show most of itself, as a chest half past the
    // edge does: the player sees it, and the pointer would only stand beside it.
    const Ref<Renderer> body = _target->GetInChildren<Renderer>();
    if (!body || !body->IsActiveAndEnabled() || body->Bounds().IsEmpty())
        return viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;
    const Rect drawn = body->Bounds();
    const Vec2 a = _camera->WorldToViewportPoint(drawn.min);
    const Vec2 b = _camera->WorldToViewportPoint(drawn.max);
    const Rect shown{glm::min(a, b), glm::max(a, b)};
    const Rect inView = shown.Intersection({{0, 0}, {1, 1}});
    const float whole = shown.Width() * shown.Height();
    const float seen = inView.IsEmpty() ? 0 : inView.Width() * inView.Height();
    return whole <= 0 || seen < whole * SHOWN_ENOUGH;
}

void KeyGuidanceView::StandClear(const Rect& bounds) {
    const Node& pointer = *_pointer;
    const std::vector<Rect> fixed = KeepClear::FixedAreas([&pointer](const KeepClear& area) {
        return area.GetNode().IsWithin(pointer) || pointer.IsWithin(area.GetNode());
    });
    // With the tip of its arrow, which reaches out beyond the round of the key towards the lock.
    Rect drawn = _pointer->WorldRect();
    if (const Ref<Node> tip = _arrowRotationTransform->FindDescendant("Tip"))
        drawn = drawn.Including(tip->WorldRect().min).Including(tip->WorldRect().max);
    const Vec2 shift = KeepClear::ShiftClear(drawn, fixed, bounds);
    if (shift != Vec2{})
        _pointer->SetPosition(_pointer->Position() + shift);
}

void KeyGuidanceView::PanToTarget(float seconds) {
    if (_target && _cameraController)
        _cameraController->AutoPanSequence(_target->Position(), seconds, Ease::OutQuad);
}

void KeyGuidanceView::HandleOnGuidanceTapped() {
    PanToTarget(TAP_PAN_SECONDS);
}

void KeyGuidanceView::OnPlayerLevelUp(int) {
    if (_playerLevelManager->CurrentLevel() == OPEN_ROOM_AUTO_PAN_LEVEL)
        MessagePost::Listen(MessageIDs::OnPopupPermissionReleased, this,
                            &KeyGuidanceView::OnPopupPermissionReleased);
}

void KeyGuidanceView::OnPopupPermissionReleased(const std::string& requester) {
    if (requester == LEVEL_UP_REQUESTER)
        MessagePost::Unlisten(MessageIDs::OnPopupPermissionReleased, this,
                              &KeyGuidanceView::OnPopupPermissionReleased);
    PanToTarget(LEVEL_PAN_SECONDS);
}

bool KeyGuidanceController::IsViewActive() const {
    const Ref<KeyGuidanceView> view = View();
    return view && view->IsActive();
}

} // namespace game
