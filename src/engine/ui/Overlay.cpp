/*
 * Lists each overlay from construction to destruction, and covers one by disabling the canvas on
 * its own node, while the overlay itself stays enabled.
 */
#include "engine/ui/Overlay.h"

#include "engine/scene/InstanceList.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RegisterComponent<Overlay> REGISTERED;

} // namespace

Overlay::Overlay() {
    InstanceList<Overlay>::Add(this);
}

Overlay::~Overlay() {
    InstanceList<Overlay>::Remove(this);
}

const std::vector<Overlay*>& Overlay::All() {
    return InstanceList<Overlay>::All();
}

void Overlay::SetCovered(bool covered) {
    _covered = covered;
    // Without a canvas on this very node, only the flag changes.
    if (const Ref<Canvas> canvas = GetNode().Get<Canvas>())
        canvas->SetEnabled(!covered);
}

} // namespace engine
