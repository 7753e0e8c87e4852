/*
 * Keeps a node's listener table, and claims a drag only while some drag listener is registered.
 */
#include "engine/input/PointerTrigger.h"

namespace engine {
namespace {

const RegisterComponent<PointerTrigger> REGISTERED;

} // namespace

void PointerTrigger::Clear() {
    for (auto& event : _events)
        event.Clear();
}

bool PointerTrigger::AcceptsDrag(const PointerEvent&) const {
    // `BeginDrag`, `Drag` and `EndDrag` must stay last in the enum.
    return std::any_of(_events.begin() + static_cast<size_t>(PointerEventType::BeginDrag), _events.end(),
                       [](const auto& event) { return event.HasListeners(); });
}

} // namespace engine
