#include "foundation/scenes/UIViewBase.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace foundation {
namespace {

/// An upright screen whose width is more than this share of its height counts as square.
constexpr float SQUARE_RATIO = 0.65f;

} // namespace

void UIViewBase::Describe(Fields<UIViewBase>& fields) {
    fields.Optional("rootContainer", &UIViewBase::_rootContainer);
    fields.Optional("blocker", &UIViewBase::_blocker);
    fields.Optional("canvasScaler", &UIViewBase::_canvasScaler);
}

float UIViewBase::MatchFor(Vec2 screenSize) {
    return screenSize.x / screenSize.y > SQUARE_RATIO ? 1 : 0;
}

void UIViewBase::OnResized() {
    if (!_rootContainer)
        return;
    if (!_canvasScaler)
        _canvasScaler = GetNode().Get<Canvas>();
    if (_canvasScaler)
        _canvasScaler->SetMatch(MatchFor(Screen::Size()));
}

} // namespace foundation
