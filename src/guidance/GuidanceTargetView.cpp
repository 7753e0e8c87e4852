#include "guidance/GuidanceTargetView.h"

#include "engine/ui/Canvas.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceWidget.h"

namespace guidance {
namespace {

const RegisterComponent<GuidanceTargetView> REGISTERED;

/// A hint in the world lies just under the place that the view's scene gives it, and one on a screen
/// just over it, so that where the hints lie among the screens is for that scene to say.
constexpr int SORT_ORDER_IN_SCENE = -2;
constexpr int SORT_ORDER_IN_UI = 1;
/// A list that hides and shows the same target would otherwise never settle.
constexpr int MAX_PASSES = 8;

} // namespace

void GuidanceTargetView::Describe(Fields<GuidanceTargetView>& fields) {
    fields.Add("tap", &GuidanceTargetView::_tapWidget);
    fields.Add("drag", &GuidanceTargetView::_dragWidget);
    fields.Add("dragTo", &GuidanceTargetView::_dragToWidget);
    fields.Add("arrow", &GuidanceTargetView::_arrowWidget);
    fields.Add("offscreen", &GuidanceTargetView::_offscreenWidget);
}

void GuidanceTargetView::SetGuidanceTargets(std::vector<GuidanceItemConfig> guidanceTasks) {
    _guidanceTasks = std::move(guidanceTasks);
    Reevaluate();
}

void GuidanceTargetView::Inject(Injector& inject) {
    inject(_guidanceTargetRegistry);
}

void GuidanceTargetView::OnCreated() {
    _sceneSorting = GetNode().Get<Canvas>()->GetSorting();
    _guidanceTargetRegistry->OnRegistryChanged.Add(this, &GuidanceTargetView::Reevaluate);
}

void GuidanceTargetView::LateUpdate() {
    if (_activeWidget)
        _activeWidget->Follow();
    if (_activeWidget && _activeWidget->IsOffscreen())
        _offscreenWidget->FollowTarget(_currentConfig, _activeTarget);
    else
        _offscreenWidget->ResetWidget();
    _offscreenWidget->Follow();
}

std::vector<Ref<GuidanceTarget>> GuidanceTargetView::ShownTargets() const {
    std::vector<Ref<GuidanceTarget>> targets;
    if (!_activeWidget)
        return targets;
    targets.push_back(_activeTarget);
    if (_activeWidget == Ref<GuidanceWidget>(_dragToWidget))
        targets.push_back(_dragToWidget->DestinationTarget());
    return targets;
}

bool GuidanceTargetView::ShowsOn(const Node& node) const {
    if (!_activeWidget || _activeWidget->IsOffscreen() || _activeWidget->IsCovered())
        return false;
    return std::ranges::any_of(ShownTargets(), [&](const Ref<GuidanceTarget>& target) {
        return target && target->GetNode().IsWithin(node);
    });
}

std::vector<Ref<Node>> GuidanceTargetView::ShownTargetNodes() const {
    std::vector<Ref<Node>> nodes;
    if (!_activeWidget || _activeWidget->IsOffscreen() || _activeWidget->IsCovered())
        return nodes;
    for (const Ref<GuidanceTarget>& target : ShownTargets())
        if (target)
            nodes.emplace_back(&target->GetNode());
    return nodes;
}

std::vector<Rect> GuidanceTargetView::PointedScreenAreas() const {
    std::vector<Rect> areas;
    for (const Ref<GuidanceTarget>& target : ShownTargets())
        if (target && !target->IsWorldSpace() && target->HasScreenSpaceBounds())
            areas.push_back(target->GetScreenSpaceBounds());
    return areas;
}

std::vector<Rect> GuidanceTargetView::ShownScreenAreas() const {
    std::vector<Rect> areas;
    if (!_activeWidget || _activeWidget->IsOffscreen() || _activeWidget->IsCovered())
        return areas;
    for (const Ref<GuidanceTarget>& target : ShownTargets())
        if (target && target->HasScreenSpaceBounds())
            areas.push_back(target->GetScreenSpaceBounds());
    // What the widget draws: the hand and its ring on a target. The hand of a drag to a target travels the
    // way between the two, and is counted where it starts and where it ends, which hold still.
    const bool travels = _activeWidget == Ref<GuidanceWidget>(_dragToWidget);
    const std::vector<Rect> ends = areas;
    const auto visit = [&](const auto& visit, const Node& node) -> void {
        for (const auto& child : node.ChildSpan()) {
            if (!child->IsActiveInHierarchy())
                continue;
            const Rect drawn = child->WorldRect();
            if (drawn.Width() > 0 && drawn.Height() > 0) {
                if (!travels)
                    areas.push_back(drawn);
                else if (child->Name() == "Hand")
                    for (const Rect& end : ends)
                        areas.push_back({drawn.min - child->Position() + end.Centre(),
                                         drawn.max - child->Position() + end.Centre()});
            }
            visit(visit, *child);
        }
    };
    visit(visit, _activeWidget->GetNode());
    return areas;
}

std::vector<Vec2> GuidanceTargetView::PointedWorldPoints() const {
    std::vector<Vec2> points;
    for (const Ref<GuidanceTarget>& target : ShownTargets())
        if (target && target->IsWorldSpace())
            points.push_back(target->GetNode().Position());
    return points;
}

bool GuidanceTargetView::PointsWithin(const Node& node) const {
    const auto isWithin = [&](const std::string& id) {
        const Ref<GuidanceTarget> target = _guidanceTargetRegistry->TryGetGuidanceTarget(id);
        return target && target->GetNode().IsWithin(node);
    };
    return std::ranges::any_of(_guidanceTasks, [&](const GuidanceItemConfig& config) {
        switch (config.type) {
        case GuidanceType::Tap:
        case GuidanceType::Drag:
        case GuidanceType::Arrow: return isWithin(config.targetID);
        case GuidanceType::DragTo: return isWithin(config.targetID) || isWithin(config.toID);
        default: return false;
        }
    });
}

void GuidanceTargetView::Reevaluate() {
    // Hiding a button changes the registry in the middle of a pass, which then runs again.
    _isStale = true;
    if (std::exchange(_isSelecting, true))
        return;
    const ScopeExit done([this] { _isSelecting = false; });
    const Ref<GuidanceWidget> before = _activeWidget;
    for (int pass = 0; pass < MAX_PASSES && std::exchange(_isStale, false); ++pass)
        Select();
    // A widget that is chosen again stays up, so that its animation does not start over.
    if (before && before != _activeWidget)
        before->ResetWidget();
    // What a tap, drag or arrow hint points at takes the press that it asks for, though a fish swims over it.
    if (_pointedTarget && _pointedTarget != _activeTarget)
        _pointedTarget->SetPointed(false);
    _pointedTarget = _activeWidget ? _activeTarget : Ref<GuidanceTarget>();
    if (_pointedTarget)
        _pointedTarget->SetPointed(true);
}

void GuidanceTargetView::Select() {
    _activeTarget = {};
    _activeWidget = {};
    for (const GuidanceItemConfig& config : std::vector(_guidanceTasks))
        if (const auto target = _guidanceTargetRegistry->TryGetGuidanceTarget(config.targetID))
            if (Apply(config, target))
                return;
}

bool GuidanceTargetView::Apply(const GuidanceItemConfig& config, const Ref<GuidanceTarget>& target) {
    _currentConfig = config;
    switch (config.type) {
    case GuidanceType::Tap: Activate(_tapWidget, target); return true;
    case GuidanceType::Drag: Activate(_dragWidget, target); return true;
    case GuidanceType::Arrow: Activate(_arrowWidget, target); return true;
    case GuidanceType::DragTo:
        if (const auto destination = _guidanceTargetRegistry->TryGetGuidanceTarget(config.toID)) {
            Activate(_dragToWidget, target);
            _dragToWidget->FollowTargets(config, target, destination);
            return true;
        }
        return false;
    case GuidanceType::DisableInteractive:
    case GuidanceType::EnableInteractive:
        target->SetInteractive(config.type == GuidanceType::EnableInteractive);
        return false;
    case GuidanceType::None: break;
    }
    return true;
}

void GuidanceTargetView::Activate(const Ref<GuidanceWidget>& widget, const Ref<GuidanceTarget>& target) {
    for (const auto& other : {_tapWidget, _dragWidget, _arrowWidget, Ref<GuidanceWidget>(_dragToWidget)})
        if (other != widget)
            other->ResetWidget();
    _activeWidget = widget;
    _activeTarget = target;
    widget->FollowTarget(_currentConfig, target);
    GetNode().Get<Canvas>()->SetSorting(
        {_sceneSorting.layer,
         _sceneSorting.order + (target->IsWorldSpace() ? SORT_ORDER_IN_SCENE : SORT_ORDER_IN_UI)});
}

} // namespace guidance
