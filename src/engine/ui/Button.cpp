/*
 * Turns pointer events into button events and an eased press effect. Down and up set `_pressed`;
 * Update eases `_depth` towards the value that `_pressed` and hovering call for, and Modify
 * applies it to the display state without altering the node. A click takes a separate path through
 * Click, which code can call as well.
 */
#include "engine/ui/Button.h"

#include "engine/input/Input.h"
#include "engine/task/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <utility>

namespace engine {
namespace {

const RegisterComponent<Button> REGISTERED;

constexpr Color DISABLED_OUTLINE{0.42f, 0.46f, 0.49f, 1};
constexpr float HOVER_DEPTH = -0.4f;
constexpr float DIP_SECONDS = 0.04f;

} // namespace

void Button::Describe(Fields<Button>& fields) {
    fields.Include<Control>();
    fields.Optional("disabledSprite", &Button::_disabledSprite);
    fields.Optional("greyedLabel", &Button::_greyedLabel);
    fields.Optional("sound", &Button::_sound);
    fields.Optional("dip", &Button::_dip);
}

Event<Ref<Button>>& Button::OnAnyClick() {
    static Event<Ref<Button>> event;
    return event;
}

void Button::Click() {
    if (!IsUsable())
        return;
    OnAnyClick().Raise(this);
    Activate();
    OnClick.Raise();
}

void Button::OnPointerDown(const PointerEventPtr&) {
    // A second press before the release raises nothing, and an unusable button is not marked as
    // pressed.
    if (IsUsable() && !std::exchange(_pressed, true))
        OnDown.Raise();
}

void Button::OnPointerUp(const PointerEventPtr&) {
    // Usability is not asked here, so a button that became unusable while held still raises its
    // `OnUp`.
    if (std::exchange(_pressed, false))
        OnUp.Raise();
}

void Button::OnPointerClick(const PointerEventPtr&) {
    Click();
}

void Button::Modify(DisplayState& state) const {
    if (_depth == 0)
        return;
    // With a dip of 0.1, a full press scales to 0.9 and hovering, at depth -0.4, to 1.04. The
    // shade ignores negative depth, so hovering does not brighten.
    state.ScaleAbout(state.toScreen.Point(GetNode().WorldRect().Centre()), 1 - _dip * _depth);
    const float shade = 1 - _dip * std::max(_depth, 0.0f);
    state.tint = state.tint * Color{shade, shade, shade, 1};
}

void Button::OnFieldsChanged() {
    if (_greyedLabel) {
        _greyedLabel->SetOverrideOutline(IsInteractable() ? std::nullopt : std::optional(DISABLED_OUTLINE));
    }
    // Without a disabled sprite the image's override is left alone.
    if (const Ref<Image> face = GetNode().Get<Image>(); face && _disabledSprite)
        face->SetOverrideSprite(IsInteractable() ? nullptr : _disabledSprite);
}

void Button::OnCreated() {
    OnFieldsChanged();
}

void Button::OnDisable() {
    _depth = _depthSpeed = 0;
}

void Button::Update() {
    const float target = _pressed ? 1 : IsHovered() && IsUsable() ? HOVER_DEPTH : 0;
    // Snapping the last hundredth brings the depth to exactly 0 at rest, where `Modify` returns
    // early.
    _depth = std::abs(_depth - target) < 0.01f
                 ? target
                 : SmoothDamp(_depth, target, _depthSpeed, DIP_SECONDS, Time::UnscaledDelta());
}

bool Button::IsHovered() const {
    const Ref<Node> hovered = Input::Hovered();
    // The nearest button above the hovered node must be this one, so a button nested inside does
    // not swell the outer one.
    return _dip > 0 && hovered && hovered->IsWithin(GetNode()) && hovered->GetInParents<Button>() == this;
}

} // namespace engine
