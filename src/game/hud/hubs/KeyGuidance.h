#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Camera;
} // namespace engine

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class CameraController;
class InventoryManager;
class PlayerLevelManager;
class SceneExpansionManager;
class SetUnlockerEntityPool;

/// While the player holds a key, a pointer at the edge of the screen shows the way to the chest or gate
/// that the keys should open next; a tap on it takes the camera there. The camera also goes there once the
/// popup of level 4 has closed.
class KeyGuidanceView final : public ChildSceneView {
public:
    static void Describe(Fields<KeyGuidanceView>& fields);
    KeyGuidanceView() { PlacesOnlyWhatIsDrawn(); }

    static constexpr int OPEN_ROOM_AUTO_PAN_LEVEL = 4;

    /// Whether it points the way now: a key is held and there is a lock for it.
    bool IsActive() const { return _active; }
    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void HandleOnGuidanceTapped();
    void UpdateTarget();
    const Ref<Node>& Target() const { return _target; }
    bool PointerShown() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;
    void LateUpdate() override;
    void OnInventoryModified() { UpdateTarget(); }
    void OnPlayerLevelUp(int level);
    void OnPopupPermissionReleased(const std::string& requester);
    void PanToTarget(float seconds);
    void SetActive(bool active);
    /// Draws the pointer among the things of the pond, just above the lock.
    void SortJustAbove(const Node& lock);
    /// Whether too little of the lock shows on the screen to be seen: its point at `viewport`, where it
    /// draws nothing.
    bool OutOfSight(Vec2 viewport) const;
    /// Moves the pointer, once placed, off the HUD's buttons and the panels open over the pond, within its
    /// bounds.
    void StandClear(const Rect& bounds);

    Ref<Node> _canvasTransform;
    Ref<Node> _normalizedBounds;
    Ref<Node> _pointer;
    Ref<Node> _arrowRotationTransform;
    Ref<Button> _pointerButton;
    Ref<Camera> _camera;
    Ref<InventoryManager> _inventoryManager;
    Ref<SetUnlockerEntityPool> _setUnlockerPool;
    Ref<SceneExpansionManager> _sceneExpansionManager;
    Ref<CameraController> _cameraController;
    Ref<PlayerLevelManager> _playerLevelManager;
    /// Absent without the tutorial's pointers; while one of them shows on a target, the key's pointer waits.
    Ref<guidance::GuidanceTargetController> _guidanceTargetController;
    Ref<Node> _target;
    bool _active = false;
};

/// Loads the key pointer with the HUD. The back button is not its: the plain game has nothing to close.
class KeyGuidanceController final : public ChildSceneControllerBase<KeyGuidanceView> {
public:
    std::string SceneName() const override { return "KeyGuidanceView"; }
    bool ShouldHideMenu() const override { return false; }
    bool SupportsBackButton() const override { return false; }
    /// The soft guidance keeps its own hints away while this holds.
    bool IsViewActive() const;
};

} // namespace game
