#pragma once

#include "engine/ui/Control.h"

namespace engine {

class Image;

/// A value between two limits, shown from left to right. One that is not interactable is a progress bar.
class Slider final : public Control, public IPointerDownHandler, public IDragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    float Value() const { return _value; }
    /// Clamps the value, and raises `OnValueChanged` if that is a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// From 0 at the minimum to 1 at the maximum.
    float NormalisedValue() const { return InverseLerp(_min, _max, _value); }
    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEventPtr& event) override { OnDrag(event); }
    bool AcceptsDrag(const PointerEvent&) const override { return IsUsable(); }
    void OnDrag(const PointerEventPtr& event) override;
    bool CatchesPointer() const override { return IsInteractable(); }
    void OnFieldsChanged() override;

    Event<float> OnValueChanged;

private:
    void OnCreated() override { OnFieldsChanged(); }

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    Ref<Image> _fill;
    /// Travels the width of its parent.
    Ref<Node> _handle;
};

} // namespace engine
