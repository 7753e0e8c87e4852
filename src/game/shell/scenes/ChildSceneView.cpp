/*
 * Wires each button listed under `close` to RequestClose, which by default raises the event the
 * controller listens to.
 */
#include "game/shell/scenes/ChildSceneView.h"

#include "engine/ui/Button.h"

namespace game {

void ChildSceneView::Describe(Fields<ChildSceneView>& fields) {
    fields.Optional("close", &ChildSceneView::_closeButtons);
}

void ChildSceneView::OnCreated() {
    for (const Ref<Button>& button : _closeButtons)
        button->OnClick.Add(this, &ChildSceneView::RequestClose);
}

} // namespace game
