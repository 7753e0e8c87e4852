#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"
#include "engine/task/Event.h"
#include "engine/ui/DisplayList.h"

namespace engine {

/// Something that the player operates. Its whole rectangle catches the pointer.
class Control : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<Control>& fields);

    /// The control's own switch.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Active and interactable, and in no group that is not.
    bool IsUsable() const;

    void Modify(DisplayState&) const override {}
    const IDisplayModifier* AsDisplayModifier() const final { return this; }
    bool CatchesPointer() const override { return true; }

private:
    bool _interactable = true;
};

} // namespace engine
