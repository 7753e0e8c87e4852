/*
 * Keeps a number within a range and mirrors it in a fill image and a handle. Presses and drags
 * both arrive in `OnDrag`, which goes through `SetValue`, so the visuals are updated before
 * listeners hear of a change.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"

namespace engine {
namespace {

const RegisterComponent<Slider> REGISTERED;

} // namespace

void Slider::Describe(Fields<Slider>& fields) {
    fields.Include<Control>();
    fields.Optional("min", &Slider::_min);
    fields.Optional("max", &Slider::_max);
    fields.Optional("value", &Slider::_value);
    fields.Optional("wholeNumbers", &Slider::_wholeNumbers);
    fields.Optional("fill", &Slider::_fill);
    fields.Optional("handle", &Slider::_handle);
}

void Slider::SetValue(float value) {
    const float previous = _value;
    SetValueWithoutNotify(value);
    if (_value != previous)
        OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // Callers divide progress by a goal that may be 0.
    _value = std::isnan(value) ? _min : std::max(_min, std::min(value, _max));
    if (_wholeNumbers)
        _value = std::round(_value);
    OnFieldsChanged();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // The old value is clamped to the new range, and the visuals move even if it stays: 5 goes
    // from halfway to a quarter when 0 to 10 becomes 0 to 20, with no event.
    SetValue(_value);
}

void Slider::OnDrag(const PointerEventPtr& event) {
    if (!IsUsable())
        return;
    const Node& track = _handle ? *_handle->Parent() : GetNode();
    const Rect rect = track.LocalRect();
    // On a track from -50 to 50, a pointer at 25 gives 0.75, or 7.5 in a range of 0 to 10.
    SetValue(Lerp(_min, _max, InverseLerp(rect.min.x, rect.max.x, track.WorldToLocal(event->position).x)));
}

void Slider::OnFieldsChanged() {
    const float amount = NormalisedValue();
    if (_fill)
        _fill->SetFillAmount(amount);
    if (_handle)
        _handle->SetAnchors({amount, _handle->AnchorMin().y}, {amount, _handle->AnchorMax().y});
}

} // namespace engine
