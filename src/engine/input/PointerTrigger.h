#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/task/Event.h"

namespace engine {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

/// Raises its node's pointer events for listeners that are not components of the node.
class PointerTrigger final : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IDragHandler {
public:
    Event<PointerEventPtr>& On(PointerEventType type) { return _events[static_cast<size_t>(type)]; }
    /// Removes every listener of every type.
    void Clear();

    void OnPointerDown(const PointerEventPtr& event) override { On(PointerEventType::Down).Raise(event); }
    void OnPointerUp(const PointerEventPtr& event) override { On(PointerEventType::Up).Raise(event); }
    void OnPointerClick(const PointerEventPtr& event) override { On(PointerEventType::Click).Raise(event); }
    /// Only while someone listens for drags, so that a list around the node still scrolls.
    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEventPtr& event) override { On(PointerEventType::BeginDrag).Raise(event); }
    void OnDrag(const PointerEventPtr& event) override { On(PointerEventType::Drag).Raise(event); }
    void OnEndDrag(const PointerEventPtr& event) override { On(PointerEventType::EndDrag).Raise(event); }

private:
    std::array<Event<PointerEventPtr>, static_cast<size_t>(PointerEventType::EndDrag) + 1> _events;
};

} // namespace engine
