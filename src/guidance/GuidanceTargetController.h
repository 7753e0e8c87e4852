#pragma once

#include "guidance/GuidanceItemConfig.h"

namespace guidance {

class GuidanceTargetView;

/// Where the game asks for pointer hints.
class GuidanceTargetController final : public Object {
public:
    explicit GuidanceTargetController(Template<GuidanceTargetView> view) : _template(std::move(view)) {}

    /// The instructions in order of preference; they stand until the next call, and none clears the hint.
    /// A button that one list has hidden stays so until another shows it.
    void SetGuidanceTargets(std::vector<GuidanceItemConfig> guidanceTasks = {});
    bool IsViewLoaded() const { return static_cast<bool>(_view); }
    /// Where the shown hint's targets on screens lie, in screen pixels; empty without a view or a hint.
    std::vector<Rect> PointedScreenAreas() const;
    /// Where the hint that shows is drawn and its targets lie, in screen pixels; empty without one.
    std::vector<Rect> ShownScreenAreas() const;
    /// Where the shown hint's targets in the world lie, in world units; empty without a view or a hint.
    std::vector<Vec2> PointedWorldPoints() const;
    /// Whether the instructions point at a target that is there now, at or below `node`.
    bool PointsWithin(const Node& node) const;
    /// Whether the hint that shows now is on a target at or below `node`.
    bool ShowsOn(const Node& node) const;
    std::string GetCurrentTargetsDebugString() const;

private:
    void OnCreated() override;

    Template<GuidanceTargetView> _template;
    Ref<GuidanceTargetView> _view;
};

} // namespace guidance
