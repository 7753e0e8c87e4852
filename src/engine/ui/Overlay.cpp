#include "engine/ui/Overlay.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RegisterComponent<Overlay> REGISTERED;

std::vector<Overlay*>& Overlays() {
    // Never freed, like the list of canvases, since overlays that outlive the program's statics still
    // leave it.
    static auto* overlays = new std::vector<Overlay*>;
    return *overlays;
}

} // namespace

Overlay::Overlay() {
    Overlays().push_back(this);
}

Overlay::~Overlay() {
    std::vector<Overlay*>& overlays = Overlays();
    const auto found = std::ranges::find(overlays, this);
    if (found != overlays.end()) {
        *found = overlays.back();
        overlays.pop_back();
    }
}

const std::vector<Overlay*>& Overlay::All() {
    return Overlays();
}

void Overlay::SetCovered(bool covered) {
    _covered = covered;
    if (const Ref<Canvas> canvas = GetNode().Get<Canvas>())
        canvas->SetEnabled(!covered);
}

} // namespace engine
