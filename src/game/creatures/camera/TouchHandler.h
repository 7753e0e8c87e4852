#pragma once

#include "game/creatures/camera/ITouchTarget.h"

namespace game {

class CameraInputHandler;
class FaderSceneController;
class GlobalEntitySpawner;

/// Decides whether a touch on its node belongs to the node's `ITouchTarget` or to the camera.
class TouchHandler final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IDragHandler {
public:
    /// Whether the pointer has strayed too far from where it went down for that to be a tap.
    static bool IsTapMoveSignificant(const PointerEvent& event);

    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;
    void OnPointerClick(const PointerEventPtr& event) override;
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;

    bool IsFading() const;
    /// Answers whether the camera held this touch.
    bool TakeBackFromCamera(const PointerEventPtr& event);

    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<FaderSceneController> _fader;
    Ref<CameraInputHandler> _cameraInputHandler;
    Ref<ITouchTarget> _touchTarget;
    /// Both fingers of a pinch may come down on one object.
    std::vector<PointerEventPtr> _touchesPassedToCamera;
    bool _wasTouchPassedToTarget = false;
    bool _isDragging = false;
};

} // namespace game
