/*
 * Keeps an on/off state and shows it through two nodes and the colour of a label. Clicks and
 * setters meet in Change, which does nothing for an unchanged value, and otherwise refreshes the
 * looks, turns exclusive siblings off and then raises the event if asked to.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {
namespace {

const RegisterComponent<Toggle> REGISTERED;

} // namespace

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Include<Button>();
    fields.Optional("on", &Toggle::_isOn);
    fields.Optional("exclusive", &Toggle::_exclusive);
    fields.Optional("whenOn", &Toggle::_whenOn);
    fields.Optional("whenOff", &Toggle::_whenOff);
    fields.Optional("label", &Toggle::_label);
    fields.Optional("onColor", &Toggle::_onColor);
    fields.Optional("offColor", &Toggle::_offColor);
}

void Toggle::OnFieldsChanged() {
    Button::OnFieldsChanged();
    if (_whenOn)
        _whenOn->SetActive(_isOn);
    if (_whenOff)
        _whenOff->SetActive(!_isOn);
    if (_label)
        _label->SetColor(_isOn ? _onColor : _offColor);
}

void Toggle::Activate() {
    // For an exclusive toggle this asks for on even when it is on already, and Change then returns
    // at once.
    SetOn(_exclusive || !_isOn);
}

void Toggle::Change(bool on, bool notify) {
    if (on == _isOn)
        return;
    _isOn = on;
    OnFieldsChanged();
    // Siblings go first, so their `false` events come before this toggle's `true`. Turning one off
    // does not spread further.
    if (on && _exclusive)
        TurnSiblingsOff(notify);
    if (notify)
        OnValueChanged.Raise(on);
}

void Toggle::TurnSiblingsOff(bool notify) {
    const Ref<Node> parent = GetNode().Parent();
    if (!parent)
        return;
    for (const Ref<Node>& sibling : parent->Children()) {
        const Ref<Toggle> other = sibling->Get<Toggle>();
        if (other && other != this && other->_exclusive)
            other->Change(false, notify);
    }
}

} // namespace engine
