#include "game/tutorial/MakesWayForGuide.h"

#include "engine/render/Screen.h"
#include "game/creatures/camera/CameraController.h"

namespace game {
namespace {

const RegisterComponent<MakesWayForGuide> REGISTERED;

/// Between the panel and the edge of the screen, as a share of the screen's height.
constexpr float EDGE_SHARE = 0.02f;

} // namespace

void MakesWayForGuide::Inject(Injector& inject) {
    inject.Optional(_cameraController);
}

void MakesWayForGuide::OnCreated() {
    _ownPlace = GetNode().AnchoredPosition();
}

void MakesWayForGuide::LateUpdate() {
    Node& node = GetNode();
    node.SetAnchoredPosition(_ownPlace);
    const std::optional<Rect> guide = _cameraController ? _cameraController->DialogPanelArea() : std::nullopt;
    const Rect own = node.WorldRect();
    if (!guide || own.IsEmpty() || !own.Overlaps(*guide))
        return;
    const Vec2 size = Screen::Size();
    const float edge = size.y * EDGE_SHARE;
    // The screen's y goes up: a guide above the middle is at the top.
    const float shift = guide->Centre().y > size.y / 2
                            ? std::max(guide->min.y - own.max.y, edge - own.min.y)
                            : std::min(guide->max.y - own.min.y, size.y - edge - own.max.y);
    if ((guide->Centre().y > size.y / 2) == (shift < 0) && shift != 0)
        node.SetPosition(node.Position() + Vec2(0, shift));
}

} // namespace game
