#include "game/world/DraggableWidget.h"

namespace game {
namespace {
const RegisterComponent<DraggableWidget> REGISTERED;
}

void DraggableWidget::Describe(Fields<DraggableWidget>& fields) {
    fields.Optional("springsBack", &DraggableWidget::_resetToInitialPositionOnEndDrag);
}

void DraggableWidget::OnBeginDrag(const PointerEventPtr&) {
    if (!std::exchange(_isDragging, true))
        _initPos = GetNode().Position();
}

void DraggableWidget::OnDrag(const PointerEventPtr& event) {
    GetNode().SetPosition(event->position);
}

void DraggableWidget::OnEndDrag(const PointerEventPtr& event) {
    if (_resetToInitialPositionOnEndDrag)
        GetNode().SetPosition(_initPos);
    _isDragging = false;
    OnEndDragAction.Raise(event->position);
}

} // namespace game
