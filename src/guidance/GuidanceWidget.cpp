#include "guidance/GuidanceWidget.h"

#include "engine/input/FingertipArea.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"
#include "guidance/GuidanceTarget.h"

namespace guidance {
namespace {

const RegisterComponent<GuidanceWidget, GuidanceWidgetDragTo, GuidanceWidgetOffscreen> REGISTERED;

constexpr double DRAG_LAP_SECONDS = 1.8;
const Vec2 DEFAULT_WIDGET_SIZE{100, 100};
const Vec2 OUT_SCREEN_POS{10000, 10000};

} // namespace

void GuidanceWidget::Describe(Fields<GuidanceWidget>& fields) {
    fields.Add("image", &GuidanceWidget::_image);
    fields.Optional("scaleMode", &GuidanceWidget::_scaleMode);
    fields.Optional("rotateMode", &GuidanceWidget::_rotateMode);
    fields.Optional("originalRotation", &GuidanceWidget::_originalRotation);
}

void GuidanceWidget::FollowTarget(GuidanceItemConfig config, Ref<GuidanceTarget> guidanceTarget) {
    GetNode().SetPosition(OUT_SCREEN_POS);
    _config = std::move(config);
    _target = std::move(guidanceTarget);
    GetNode().SetActive(true);
}

void GuidanceWidget::ResetWidget() {
    _target = {};
    _isOffscreen = false;
    _isCovered = false;
    GetNode().SetActive(false);
}

void GuidanceWidget::Follow() {
    if (_target && _target->GetNode().IsActiveInHierarchy())
        Following();
    else
        ResetWidget();
}

Vec2 GuidanceWidget::ShownPoint(const Rect& bounds) {
    // A target whose middle lies beyond the edge, but enough of which shows to be pressed, is pointed at in
    // the middle of what shows.
    const Rect screen = Screen::Bounds();
    if (screen.Contains(bounds.Centre()))
        return bounds.Centre();
    const Rect shown = bounds.Intersection(screen);
    return shown.IsEmpty() ? bounds.Centre() : shown.Centre();
}

void GuidanceWidget::Following() {
    const Rect bounds = _target->GetScreenSpaceBounds();
    Node& node = GetNode();
    node.SetPosition(ShownPoint(bounds));
    node.SetRotation(_rotateMode == GuidanceRotateModes::RotateWithTarget
                         ? _originalRotation + _target->GetRotation()
                         : 0);
    node.SetSize(SizeFor(bounds));
    node.SetLocalScale(_config.sizeMode == GuidanceSizeMode::Manual ? _config.widgetScale : 1);
    _isOffscreen = LiesOffscreen(bounds);
    _isCovered = !_isOffscreen && CoveredAt(bounds);
    ShowImage(!_isOffscreen && !_isCovered);
}

bool GuidanceWidget::CoveredAt(const Rect& bounds) const {
    // Only a target on a screen: one in the pond that lies under a panel is for the panel and the camera to
    // bring clear, and the hint stays to say where it is.
    if (_target->IsWorldSpace() || !_target->HasScreenSpaceBounds())
        return false;
    const Ref<Node> hit = PointerRouter::HitAt(ShownPoint(bounds));
    const Node& target = _target->GetNode();
    if (!hit || hit->IsWithin(target) || target.IsWithin(*hit))
        return false;
    // Only another screen, sorted over the target's: within its own, what a press lands on first may be a
    // part of the same card.
    Ref<Canvas> over = hit->GetInParents<Canvas>();
    Ref<Canvas> under = target.GetInParents<Canvas>();
    over = over ? over->Root() : over;
    under = under ? under->Root() : under;
    return over && under && over != under && over->GetSorting() > under->GetSorting();
}

bool GuidanceWidget::LiesOffscreen(const Rect& bounds) {
    // Out of sight once too little of it shows for a fingertip to press it: a pot half beyond the edge is in
    // view, and the arrow at the edge would only lie over it.
    const Rect screen = Screen::Bounds();
    if (screen.Contains(bounds.Centre()))
        return false;
    const Rect shown = bounds.Intersection(screen);
    const float reach = FingertipArea::FingertipPixels() / 2;
    return shown.IsEmpty() || shown.Width() < std::min(reach, bounds.Width()) ||
           shown.Height() < std::min(reach, bounds.Height());
}

float GuidanceWidget::CanvasScale() const {
    return GetNode().GetInParents<Canvas>()->ScaleFactor();
}

void GuidanceWidget::OnCreated() {
    _originalSize = GetNode().Size();
    ResetWidget();
}

Vec2 GuidanceWidget::SizeFor(const Rect& bounds) const {
    if (_config.sizeMode != GuidanceSizeMode::Dynamic)
        return DEFAULT_WIDGET_SIZE;
    const Vec2 size = bounds.Size() / CanvasScale();
    if (_scaleMode == GuidanceScaleMode::KeepRatio)
        return _originalSize * std::max(size.x / _originalSize.x, size.y / _originalSize.y);
    return _scaleMode == GuidanceScaleMode::FrozenY ? Vec2{size.x, _originalSize.y} : _originalSize;
}

void GuidanceWidgetDragTo::Describe(Fields<GuidanceWidgetDragTo>& fields) {
    fields.Include<GuidanceWidget>();
    fields.Add("hand", &GuidanceWidgetDragTo::_hand);
}

void GuidanceWidgetDragTo::FollowTargets(GuidanceItemConfig config, Ref<GuidanceTarget> guidanceTarget,
                                         Ref<GuidanceTarget> guidanceToTarget) {
    FollowTarget(std::move(config), std::move(guidanceTarget));
    _destinationTarget = std::move(guidanceToTarget);
}

void GuidanceWidgetDragTo::Following() {
    if (!_destinationTarget)
        return ResetWidget();
    GuidanceWidget::Following();
    const Rect destination = _destinationTarget->GetScreenSpaceBounds();
    ShowImage(!LiesOffscreen(destination));
    _isOffscreen = _isOffscreen && LiesOffscreen(destination);
    if (_isOffscreen || !_target->HasScreenSpaceBounds())
        return;

    Node& node = GetNode();
    const Vec2 span = ShownPoint(destination) - node.Position();
    node.SetSize(_originalSize / _originalSize.x * glm::length(span) / CanvasScale());
    node.SetLocalScale(1);
    node.SetRotation(AngleOf(span));

    const auto lap = static_cast<float>(std::fmod(Time::Now() / DRAG_LAP_SECONDS, 1));
    _hand->SetPosition(node.Position() + span * glm::smoothstep(0.15f, 0.8f, lap));
    _hand->SetRotation(0);
}

void GuidanceWidgetOffscreen::Following() {
    const Rect bounds = _target->GetScreenSpaceBounds();
    // A target that is still settling is not out of sight, only not placed yet.
    _isOffscreen = _target->HasScreenSpaceBounds() && LiesOffscreen(bounds);
    ShowImage(_isOffscreen);
    const Rect screen = Screen::Bounds();
    const Vec2 nearest = screen.ClosestPoint(bounds.Centre());
    Node& node = GetNode();
    const bool side = nearest.x <= screen.min.x || nearest.x >= screen.max.x;
    // Into the screen, straight from the edge that it stands at.
    const Vec2 inwards = side ? Vec2{nearest.x <= screen.min.x ? 1.0f : -1.0f, 0}
                              : Vec2{0, nearest.y <= screen.min.y ? 1.0f : -1.0f};
    // Each time it shows it starts again from the nearest point.
    if (_asideFor != _target || !_isOffscreen) {
        _asideFor = _target;
        _aside = 0;
        _inwards = 0;
        _reach.reset();
    }
    const Affine toLocal = node.ToWorld().Inverse();
    const auto visit = [&](const auto& visit, const Node& below) -> void {
        for (const auto& child : below.ChildSpan()) {
            if (!child->IsActiveInHierarchy())
                continue;
            if (const Rect rect = (toLocal * child->ToWorld()).Bounds(child->LocalRect());
                rect.Width() > 0 && rect.Height() > 0)
                _reach = _reach ? _reach->Including(rect.min).Including(rect.max) : rect;
            visit(visit, *child);
        }
    };
    visit(visit, node);
    const auto placeAt = [&](float aside, float in) {
        const Vec2 place = nearest + (side ? Vec2{0, aside} : Vec2{aside, 0}) + inwards * in;
        node.SetPosition(place);
        node.SetRotation(AngleOf(bounds.Centre() - (aside == 0 && in == 0 ? screen.Centre() : place)) + 90);
        // Turned at the edge, some of it lay beyond the edge, and at a corner most of it: it stands within
        // the screen by as much as any part of it, at any point of its bounce, would lie beyond.
        if (_reach) {
            const Rect drawn = node.ToWorld().Bounds(*_reach);
            const auto into = [](float low, float high, float least, float most) {
                return low < least ? least - low : high > most ? most - high : 0.0f;
            };
            node.SetPosition(place + Vec2{into(drawn.min.x, drawn.max.x, screen.min.x, screen.max.x),
                                          into(drawn.min.y, drawn.max.y, screen.min.y, screen.max.y)});
        }
        return side ? node.Position().y : node.Position().x;
    };
    placeAt(_aside, _inwards);
    if (!_isOffscreen || !LiesOverWhatShows())
        return;
    // Over a thing in view, or the HUD, it steps along the edge, a little at a time to either side, to the
    // nearest place where it lies over none, and keeps that place while it stays clear.
    constexpr int STEPS = 12;
    const float step = FingertipArea::FingertipPixels() / 2;
    const float low = side ? screen.min.y : screen.min.x;
    const float high = side ? screen.max.y : screen.max.x;
    for (int tried = 1; tried <= 2 * STEPS; ++tried) {
        const float aside = (tried % 2 ? 1.0f : -1.0f) * step * static_cast<float>((tried + 1) / 2);
        const float along = placeAt(aside, 0);
        if (along < low + step || along > high - step)
            continue;
        if (!LiesOverWhatShows()) {
            _aside = aside;
            _inwards = 0;
            return;
        }
    }
    // Where the HUD fills that stretch of the edge, as its row of counters along the top of a narrow screen
    // does, it stands just within it, clear of what it would lie over at the edge.
    for (int tried = 1; tried <= STEPS; ++tried) {
        placeAt(0, step * static_cast<float>(tried));
        if (!LiesOverWhatShows()) {
            _aside = 0;
            _inwards = step * static_cast<float>(tried);
            return;
        }
    }
    placeAt(_aside, _inwards);
}

bool GuidanceWidgetOffscreen::LiesOverWhatShows() const {
    std::optional<Rect> drawn;
    const auto visit = [&](const auto& visit, const Node& node) -> void {
        for (const auto& child : node.ChildSpan()) {
            if (!child->IsActiveInHierarchy())
                continue;
            if (const Rect rect = child->WorldRect(); rect.Width() > 0 && rect.Height() > 0)
                drawn = drawn ? drawn->Including(rect.min).Including(rect.max) : rect;
            visit(visit, *child);
        }
    };
    visit(visit, GetNode());
    if (!drawn)
        return false;
    // Nor over the HUD's buttons and counters, the guide's panel or an open panel: a step clear of a pot
    // took it onto the offer's timer. A dimmer or a screen that fills the screen is not among them.
    const Rect screen = Screen::Bounds();
    const Rect inset = drawn->Expanded(-drawn->Size() * 0.05f);
    for (const Rect& area : KeepClear::FixedAreas())
        if (area.Width() * area.Height() <= screen.Width() * screen.Height() / 2 && area.Overlaps(inset))
            return true;
    // Its middle and a point just within each corner: a thing of the pond beneath any of them shows through.
    const Vec2 half = drawn->Size() * 0.45f;
    const Vec2 middle = drawn->Centre();
    // What takes a press anywhere in the water, as the camera's rig for a pan, is not a thing that shows: a
    // thing has a shape of its own, and one smaller than half the screen.
    const Ref<Camera> camera = Camera::Main();
    const auto isAThing = [&](const Node& hit) {
        if (hit.GetInParents<Canvas>())
            return false;
        const Ref<Collider> shape = hit.GetInParents<Collider>();
        if (!shape || !camera)
            return false;
        const Rect shown = camera->WorldToScreen().Bounds(shape->Bounds());
        return shown.Width() * shown.Height() <= screen.Width() * screen.Height() / 2;
    };
    for (const Vec2 point : {middle, middle + half, middle - half, middle + Vec2{half.x, -half.y},
                             middle + Vec2{-half.x, half.y}})
        if (const Ref<Node> hit = PointerRouter::HitAt(point); hit && isAThing(*hit))
            return true;
    return false;
}

} // namespace guidance
