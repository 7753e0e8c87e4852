#include "game/hud/hubs/FitRotatedRectToParent.h"

namespace game {

const RegisterComponent<FitRotatedRectToParent> REGISTERED;

void FitRotatedRectToParent::Fit() {
    if (!_rectangle)
        _rectangle = &GetNode();
    const Ref<Node> parent = _rectangle->Parent();
    // A parent without a size, such as a thing in the world, has nothing to cover.
    if (!parent || parent->Size().x <= 0 || parent->Size().y <= 0)
        return;
    const float a = parent->Size().x / parent->Size().y;
    _rectangle->SetAnchors({0.5f - 1 / (2 * a), 0.5f - a / 2}, {0.5f + 1 / (2 * a), 0.5f + a / 2});
    _rectangle->SetAnchoredPosition({0, 0});
    _rectangle->SetOffsets({0, 0}, {0, 0});
}

} // namespace game
