#pragma once

#include "engine/render/Sorting.h"
#include "guidance/GuidanceItemConfig.h"

namespace guidance {

class GuidanceTarget;
class GuidanceTargetRegistry;
class GuidanceWidget;
class GuidanceWidgetDragTo;

/// Shows the widget of the first instruction whose target is there, and chooses again whenever a
/// target comes or goes.
class GuidanceTargetView final : public Component {
public:
    static void Describe(Fields<GuidanceTargetView>& fields);

    void SetGuidanceTargets(std::vector<GuidanceItemConfig> guidanceTasks);
    const std::vector<GuidanceItemConfig>& CurrentGuidanceTargets() const { return _guidanceTasks; }
    /// The id of the last target that the choosing found.
    const std::string& DebugCurrentTargetID() const { return _currentConfig.targetID; }
    /// Where the shown hint's targets on screens lie, in screen pixels. Those in the world are left out:
    /// the camera decides where they appear.
    std::vector<Rect> PointedScreenAreas() const;
    /// Where the hint that shows now is drawn, its hand and ring, and where its targets lie, in the world and
    /// on screens, in screen pixels: what the tips over the pond leave uncovered. Empty while no hint shows
    /// on a target.
    std::vector<Rect> ShownScreenAreas() const;
    /// Where the shown hint's targets in the world lie, in world units.
    std::vector<Vec2> PointedWorldPoints() const;
    /// Whether an instruction points at a target that is there now, at or below `node`: whether the hints
    /// lead the player into that part of the screen, whichever of them shows.
    bool PointsWithin(const Node& node) const;
    /// Whether the hint that shows now, and not the offscreen arrow, is on a target at or below `node`: what
    /// a person sees pointed at and reaches for.
    bool ShowsOn(const Node& node) const;
    /// The targets that the hint shows on now, and not the offscreen arrow nor while another screen covers
    /// them: those of a drag-to hint are its start and its goal.
    std::vector<Ref<Node>> ShownTargetNodes() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void LateUpdate() override;
    /// The target of the shown hint, and the goal of a drag to one; none without a hint.
    std::vector<Ref<GuidanceTarget>> ShownTargets() const;

    void Reevaluate();
    void Select();
    /// False when the instruction leaves the choice to the next.
    bool Apply(const GuidanceItemConfig& config, const Ref<GuidanceTarget>& target);
    void Activate(const Ref<GuidanceWidget>& widget, const Ref<GuidanceTarget>& target);

    Ref<GuidanceWidget> _tapWidget;
    Ref<GuidanceWidget> _dragWidget;
    Ref<GuidanceWidgetDragTo> _dragToWidget;
    Ref<GuidanceWidget> _arrowWidget;
    Ref<GuidanceWidget> _offscreenWidget;
    Ref<GuidanceTargetRegistry> _guidanceTargetRegistry;

    std::vector<GuidanceItemConfig> _guidanceTasks;
    GuidanceItemConfig _currentConfig;
    Ref<GuidanceTarget> _activeTarget;
    Ref<GuidanceWidget> _activeWidget;
    /// The one that takes presses first, while the hint points at it.
    Ref<GuidanceTarget> _pointedTarget;
    /// As the view's scene set it.
    Sorting _sceneSorting;
    bool _isSelecting = false;
    bool _isStale = false;
};

} // namespace guidance
