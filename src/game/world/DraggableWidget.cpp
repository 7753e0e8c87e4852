#include "game/world/DraggableWidget.h"

namespace game {
namespace {
const RegisterComponent<DraggableWidget> REGISTERED;
}

void DraggableWidget::Describe(Fields<DraggableWidget>& fields) {
    fields.Optional("springsBack", &DraggableWidget::_resetToInitialPositionOnEndDrag);
}

void DraggableWidget::OnBeginDrag(const PointerEventPtr& event) {
    // It goes with the pointer to where it is dropped, and hides nothing on the way.
    event->carried = &GetNode();
    // Its place within its parent: the panel that holds it may move while it is dragged, as a panel that
    // follows its thing in the pond does, and it goes back into the panel rather than to where that stood.
    if (!std::exchange(_isDragging, true) && !std::exchange(_restKnown, true))
        _initPos = GetNode().LocalPosition();
}

void DraggableWidget::OnDrag(const PointerEventPtr& event) {
    GetNode().SetPosition(event->position);
}

void DraggableWidget::ReturnToRest() {
    if (_restKnown)
        GetNode().SetLocalPosition(_initPos);
}

void DraggableWidget::OnEndDrag(const PointerEventPtr& event) {
    if (_resetToInitialPositionOnEndDrag || event->releasedOverScreen)
        ReturnToRest();
    _isDragging = false;
    if (!event->releasedOverScreen)
        OnEndDragAction.Raise(event->position);
}

} // namespace game
