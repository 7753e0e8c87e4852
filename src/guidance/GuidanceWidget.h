#pragma once

#include "guidance/GuidanceItemConfig.h"

namespace guidance {

class GuidanceTarget;

/// How a widget takes the size of its target.
enum class GuidanceScaleMode { KeepRatio, FrozenY, DontScale };
enum class GuidanceRotateModes { RotateWithTarget, Identity };

/// A hint that stays on a target. Its sizes are in the canvas's units, so it looks alike on every display.
class GuidanceWidget : public Component {
public:
    static void Describe(Fields<GuidanceWidget>& fields);

    void FollowTarget(GuidanceItemConfig config, Ref<GuidanceTarget> guidanceTarget);
    /// Forgets the target, and hides.
    void ResetWidget();
    /// Moves to where the target is now, or hides when that has gone. The view calls it each frame.
    void Follow();
    bool IsOffscreen() const { return _isOffscreen; }
    /// Whether it hides, for now, with a target that another screen covers.
    bool IsCovered() const { return _isCovered; }
    /// Whether too little of a target, in screen pixels, shows on the screen for it to be pressed.
    static bool LiesOffscreen(const Rect& bounds);
    /// Where on the screen a target is pointed at: its middle, or the middle of the part that shows.
    static Vec2 ShownPoint(const Rect& bounds);

protected:
    virtual void Following();

    /// Whether a screen that came up over the target, such as a letter over the page that the hint points
    /// into, hides it where a press would go: the hint hides with it, rather than show over that screen.
    bool CoveredAt(const Rect& bounds) const;
    void ShowImage(bool shown) { _image->SetActive(shown); }
    /// Screen pixels per unit of the canvas.
    float CanvasScale() const;

    Ref<GuidanceTarget> _target;
    Vec2 _originalSize{};
    bool _isOffscreen = false;
    bool _isCovered = false;

private:
    void OnCreated() override;
    Vec2 SizeFor(const Rect& bounds) const;

    GuidanceScaleMode _scaleMode = GuidanceScaleMode::KeepRatio;
    GuidanceRotateModes _rotateMode = GuidanceRotateModes::RotateWithTarget;
    float _originalRotation = 0;
    Ref<Node> _image;
    GuidanceItemConfig _config;
};

/// Stretches from one target to another. Its pivot is at its start.
class GuidanceWidgetDragTo final : public GuidanceWidget {
public:
    static void Describe(Fields<GuidanceWidgetDragTo>& fields);

    void FollowTargets(GuidanceItemConfig config, Ref<GuidanceTarget> guidanceTarget,
                       Ref<GuidanceTarget> guidanceToTarget);
    const Ref<GuidanceTarget>& DestinationTarget() const { return _destinationTarget; }

private:
    void Following() override;

    /// Travels the way again and again, upright.
    Ref<Node> _hand;
    Ref<GuidanceTarget> _destinationTarget;
};

/// Stands at the edge of the screen, with its underside towards a target that is out of sight, and along
/// that edge clear of the things of the pond that show there, as a pot half in view, and of the HUD.
class GuidanceWidgetOffscreen final : public GuidanceWidget {
    void Following() override;
    /// Whether what it draws, at its place now, lies over a thing of the pond that a press there would reach,
    /// or over what stands still over the screens, as the HUD's buttons and counters.
    bool LiesOverWhatShows() const;

    /// How far along the edge it stands aside from the point of the edge nearest its target, in screen
    /// pixels, and for which target.
    float _aside = 0;
    /// How far within the edge it stands, where the HUD fills the edge there, in screen pixels.
    float _inwards = 0;
    Ref<GuidanceTarget> _asideFor;
    /// What its pictures have covered, in its own units, since it last showed: with the bounce of its arrow,
    /// whose every place stands whole within the screen, by a corner too, where it turns across both edges.
    std::optional<Rect> _reach;
};

} // namespace guidance
