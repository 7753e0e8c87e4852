#pragma once

#include "engine/ui/Button.h"

namespace engine {

class Graphic;

/// A button that stays on or off, and shows one of two nodes for it.
class Toggle final : public Button {
public:
    static void Describe(Fields<Toggle>& fields);

    bool IsOn() const { return _isOn; }
    /// Raises `OnValueChanged` if that is a change.
    void SetOn(bool on) { Change(on, true); }
    void SetOnWithoutNotify(bool on) { Change(on, false); }

    void OnFieldsChanged() override;

    Event<bool> OnValueChanged;

private:
    void Activate() override;
    void Change(bool on, bool notify);
    void TurnSiblingsOff(bool notify);

    bool _isOn = false;
    /// Of the exclusive toggles under one parent at most one is on, and a click never turns it off.
    bool _exclusive = false;
    Ref<Node> _whenOn;
    Ref<Node> _whenOff;
    /// Takes one of the two colours.
    Ref<Graphic> _label;
    Color _onColor;
    Color _offColor;
};

} // namespace engine
