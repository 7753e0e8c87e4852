#pragma once

#include "engine/animation/Tween.h"
#include "game/shell/scenes/ChildSceneController.h"

#include <span>

namespace engine {
class Canvas;
class CanvasGroup;
class Collider;
class Image;
class Label;
} // namespace engine

namespace game {

class DecorSlotEntityPool;
class EggSlotEntityPool;
class KeyGuidanceController;

class CameraController;
struct SoftGuidanceSettings;

/// One idle hint: a short text that bounces beside its target, with an arrow for a part of the HUD, and
/// for a thing of the pond that has left the screen an arrow at the edge that points the way to it.
class SoftGuidanceView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<SoftGuidanceView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    /// Follows a thing of the pond, every frame.
    void SetSoftGuidancePositionFromWorld(const Ref<Node>& target);
    /// Stays at a point of the screen: the place of a part of the HUD.
    void SetSoftGuidancePositionFromCanvas(Vec2 position);
    /// Points the arrow at a button of the HUD, from whichever side of it stands clear of its neighbours,
    /// their badges and the guide's panel: its left, else above it, else its right, else below it. Where no
    /// side is clear the hint waits unseen. `anchor` lies on the button, which keeps clear of floating
    /// things.
    void SetSoftGuidanceButtonFromCanvas(const Ref<Node>& anchor);
    void SetSoftGuidanceText(std::string text);
    /// Shows nothing until the hint is placed again: what it told of where it stands is no longer what it
    /// asks for.
    void StandAside();
    /// The other things that the hint tells of besides its target, such as the hungry fish that food is to
    /// be dragged to: its words keep clear of them too.
    void SetThingsAbout(std::vector<Ref<Node>> things);
    const std::vector<Ref<Node>>& ThingsAbout() const { return _thingsAbout; }
    /// The thing of the pond that the hint follows; none for a part of the HUD.
    Ref<Node> Target() const { return _shouldFollowPos ? _currentBondTransform : Ref<Node>(); }
    /// Whether it tells of a button of the HUD, with its arrow beside the button: its words then stand among
    /// the HUD's buttons, beyond the arrow, rather than over the pond.
    bool PointsAtButton() const;
    void ShowUIArrow(bool active);
    /// A HUD target has the text to its left; a thing of the pond has it centred.
    void SetSoftGuidanceTextAlignmentUI(bool isUI);
    void SetVisibility(bool visible);
    /// A menu over the pond hides the hint until it asks for it again; following does not undo that.
    void SetHiddenByCaller(bool hidden);
    void StartBounceAnimation();
    void StopBounceAnimation();
    /// The point of the screen that the hint is about while it shows: its thing of the pond, wherever that
    /// has swum to, or its part of the HUD. The text stands clear of it, so this is not where the text is.
    std::optional<Vec2> AimPoint() const;
    /// Where in the pond the thing lies that the hint is about while it shows; none for a part of the HUD.
    std::optional<Vec2> AimWorldPoint() const;
    /// The thing of the pond that the hint is about, shown or not; none for a part of the HUD.
    Ref<Node> ThingAbout() const { return _shouldFollowPos ? _currentBondTransform : Ref<Node>(); }
    /// Whether the arrow at the edge shows the way to the thing, which is out of sight or behind the HUD:
    /// there is then nothing at the hint's point to press, and `AimPoint` is none.
    bool ShowsTheWay() const;

    /// Where a ray from `origin` leaves the rectangle: the nearest crossing of its edges, or the origin
    /// when there is none.
    static Vec2 GetRayRectIntersection(Vec2 origin, Vec2 direction, const Rect& rect);
    /// How far along a ray from `origin` it enters the rectangle; none where it misses it, or starts inside.
    static std::optional<float> GetRayRectEntry(Vec2 origin, Vec2 direction, const Rect& rect);

    /// Where a bubble's tail stands to point at `aim`: on the side of the bubble that faces it, kept
    /// `cornerInset` from the corners, and the way from there to the aim.
    struct TailPlacement {
        Vec2 base;
        Vec2 direction;
    };
    static TailPlacement PlaceTail(const Rect& bubble, Vec2 aim, float cornerInset);
    /// Words of two sentences or more, with a line break after the first in place of the blank that
    /// follows it; the same words where there is no second sentence.
    static std::string BrokenAfterFirstSentence(std::string text);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void LateUpdate() override;
    /// Shows the arrow at the edge while the thing lies out of sight, or behind `interface`.
    /// Where `mayStandAtOpenEdge` is false, the arrow stands short of what lies across its way even for a
    /// thing beyond the edge, rather than at the nearest stretch of the edge left open.
    void UpdateOffScreenArrow(Vec2 screenPoint, std::span<const Rect> interface,
                              bool mayStandAtOpenEdge = true);
    /// Whether the words of a hint that shows the way stand within `most` units of the design of their arrow,
    /// at their rest.
    bool WordsStandByArrow(float most) const;
    /// Places the words within `most` of the arrow at the edge where the first place found for them was
    /// farther from it, and moves the arrow for them where need be. False where they find no clear place
    /// that near it.
    bool PlaceByArrow(Vec2 screenPoint, float most);
    /// Where the words find no place near the arrow at the edge, moves the arrow along that edge to stand by
    /// the place first found for them, pointing out across it as before. False where it finds none clear.
    bool BringArrowToWords(Vec2 screenPoint);
    /// Stands the arrow at the edge, pointing out across it, at the place of the edge of `rect` (the safe
    /// area, in its own units) nearest `edgePoint` where the whole of it stands clear of `over`; false where
    /// there is none.
    /// Where `facing` is given, only a place where the arrow turns less than 45 degrees from that rotation
    /// will do.
    bool StandAtOpenEdge(Vec2 edgePoint, const Rect& rect, std::span<const Rect> over,
                         std::optional<float> facing = std::nullopt);
    /// Moves the arrow at the edge, as `StandAtOpenEdge` stands it, off a thing of the pond that takes a
    /// press and that it lies over, where a place clear of it and of `over` is left along the edge.
    void StepOffThings(Vec2 edgePoint, const Rect& rect, std::vector<Rect> over);
    /// An area of the screen in the units of the safe area, in which the arrow at the edge is laid out.
    Rect InSafeArea(const Rect& screenArea) const;
    /// Shows the arrow at the edge where it stands, or leaves it there unseen, and not made way for.
    void SeeArrow(bool seen);
    /// False where its words find no place clear of the HUD and the guide's panel.
    bool PlaceAt(Vec2 screenPoint);
    /// How far the words keep clear below their rest and above it, on the screen, for their bounce: the
    /// whole punch both ways, or `asItGoes`, the whole punch the way that it goes and only what it swings
    /// back past the rest the other way.
    std::pair<float, float> BounceReach(bool asItGoes) const;
    /// Whether a point lies under the panel of a hub that is open, as the pot's, or most of a fingertip's
    /// presses about it land on that panel's frame.
    bool LiesUnderOpenPanel(Vec2 screenPoint) const;
    /// Whether what a press reaches is part of the panel of a hub, not of a tip or a bubble that floats.
    static bool OnOpenPanel(const Node& hit);
    /// Whether a popup with a dimmer of its own is laid over the hint's screen.
    bool UnderPopup() const;
    /// Whether the arrow at the edge, where it shows, stands clear of the HUD, the guide's panel and the
    /// panel of a hub that is open.
    bool ArrowStandsClear() const;
    /// What stands over the pond along the screen's edges: the HUD's buttons and counters, the guide's
    /// panel, a menu at the foot.
    std::vector<Rect> Interface() const;
    /// The same, with the panel of a hub that the player has open, as the pot's, wherever it stands: what a
    /// hint of the pond leaves uncovered, its arrow at the edge as its words.
    std::vector<Rect> Covering() const;
    /// The same, with the guide's panel taken with its frame: where the hint aims at its thing, or finds it
    /// in the open, a tap there reaches the thing.
    std::vector<Rect> CoveringWhereAimed() const;
    /// For each hub's panel that the player has open, where the thing that it follows is drawn and pressed,
    /// and where the panel stands.
    std::vector<std::pair<Rect, Rect>> OpenPanelThings() const;
    /// The part of the screen that lies beyond `area` as seen from `from`, up to the edge of `screen`, across
    /// the area's width or height; none from its middle.
    static std::optional<Rect> FarSide(const Rect& area, Vec2 from, const Rect& screen);
    /// Where on the screen a thing of the pond whose point is out of sight or behind `over` can still be
    /// pressed, in the open: the place of its press area nearest that point that a fingertip can reach
    /// clear of `over`, in the world. None where no part of it shows in the open.
    std::optional<Vec2> OpenPartOf(const Node& thing, Vec2 screenPoint, std::span<const Rect> over) const;
    /// Where the entity of a thing of the pond is pressed; none for a thing that is no entity's.
    static Ref<Collider> PressedArea(const Node& thing);
    /// Whether a point of the screen lies within the safe area and clear of `over`.
    bool InTheOpen(Vec2 screenPoint, std::span<const Rect> over) const;

public:
    /// Whether a thing of the pond shows in the open, where a hint would point at it rather than show the
    /// way: its point, or a part of it that a fingertip reaches, within the safe area and clear of the HUD,
    /// the guide's panel and an open panel.
    bool ShowsInTheOpen(const Node& thing) const;
    /// Whether the whole of a thing of the pond lies within the safe area, and a press at the middle of
    /// where it is pressed reaches it: though something that lets the press through lies over it, as a
    /// toast that passes, the player reaches it where it is, and no way leads to it. Not under an open panel.
    bool LiesInReach(const Node& thing) const;

private:
    /// Whether the arrow at the edge shows the way to a thing that swims about, which lies behind what stands
    /// over the pond: its point within the safe area but covered, or beyond the edge with the arrow standing
    /// short of what lies across its way. It comes out into the open by itself.
    bool SwimsOutOfCover(const Node& thing, Vec2 screenPoint) const;
    /// Turns the bubble's tail towards what the hint is about, from wherever the bubble has gone.
    void PointTail(Vec2 screenPoint);
    /// Where on the screen the tail would be drawn for the bubble standing at `bubble`, pointing at `aim`;
    /// none where it does not show, as while an arrow does the pointing.
    std::optional<Rect> TailArea(const Rect& bubble, Vec2 aim) const;
    /// Stands the arrow of a hint about a button on the first side of it that is clear, with the words
    /// beyond the arrow; false where no side is.
    bool PlaceButtonArrow();
    /// Where the words rest, beyond the arrow of a HUD hint as it stands now.
    Vec2 RestBeyondArrow() const;
    /// The bubble of the text.
    Ref<Node> TextBox() const;
    /// Where on the screen the target lies, which the text keeps clear of.
    Rect TargetArea(Vec2 screenPoint) const;
    /// Where on the screen the things of the pond that take presses, but for the fish, are pressed.
    std::vector<Rect> PressableThings() const;
    /// What a thing of the pond draws, on the screen.
    std::optional<Rect> DrawnArea(const Node& thing) const;
    /// Through the pond's camera; the main camera where there is no pond, as on a test's stage.
    Vec2 ToScreen(Vec2 worldPoint) const;

    Ref<Node> _posParent;
    Ref<Node> _animationObj;
    Ref<Label> _softGuidanceText;
    Ref<Image> _uiArrow;
    Ref<Node> _offScreenArrow;
    /// Fades the arrow at the edge out while its words wait unseen.
    Ref<CanvasGroup> _arrowGroup;
    Ref<Node> _safeBoundary;
    /// Where the text of a hint may stand: clear of the HUD's counters and buttons. The safe area without it.
    Ref<Node> _textBoundary;
    float _offScreenInset = 8;
    /// Whether the arrow at the edge stands at the nearest stretch of the edge left open, rather than on
    /// its way to the thing.
    bool _arrowAtOpenEdge = false;
    /// Whether the arrow at the edge, for a thing beyond it, stands short of what lies across its way there,
    /// as a counter, with no stretch of the edge left open for it.
    bool _arrowBeforeCover = false;
    /// Whether the words start their search above or below an arrow at a side of the screen, or beside
    /// one at the top or the foot, rather than the other way round.
    bool _wordsTurned = false;
    /// Whether the words leave only the middles of the things to press uncovered, rather than the whole of
    /// each, to find room beside their arrow at the edge.
    bool _middlesOnly = false;

    /// Absent outside the pond.
    Ref<CameraController> _cameraController;
    /// Absent without the HUD; its key pointer, while shown, keeps the hints away.
    Ref<KeyGuidanceController> _keyGuidanceController;
    /// Absent outside the pond; the eggs that raise their arrows, which the words keep clear of.
    Ref<EggSlotEntityPool> _eggSlots;
    /// Absent outside the pond; the decorations whose ready yields the words keep clear of.
    Ref<DecorSlotEntityPool> _decorSlots;
    std::shared_ptr<SoftGuidanceSettings> _softGuidanceSettings;

    Ref<Node> _currentBondTransform;
    /// Where in the pond the hint points at its thing: the thing's own point, or the part of it that shows
    /// in the open while that point lies behind the HUD. None until it is first placed.
    std::optional<Vec2> _aimWorld;
    std::vector<Ref<Node>> _thingsAbout;
    bool _shouldFollowPos = false;
    /// Where a HUD hint points.
    std::optional<Vec2> _canvasPosition;
    /// The button that a HUD hint with an arrow is about, which the arrow finds a side of.
    Ref<Node> _button;
    /// Whether the words of a HUD hint rest beyond its arrow rather than centred above the point.
    bool _besideArrow = false;
    /// The side of the button that the arrow stands on, of left, above, right and below; -1 before any.
    int _arrowSide = -1;
    /// Where on the screen that arrow stands, which the words making room for themselves do not move.
    std::optional<Vec2> _arrowAt;
    /// How far the arrow's middle stands out from what it points at, in units of the design.
    float _arrowOffset = 70;
    /// Where the bounce rests above a target of the pond, and where it rests now.
    Vec2 _bounceRest{};
    Vec2 _restPosition{};
    bool _hiddenByCaller = false;
    Tween _bounceTween;
    Tween _fadeTween;
};

/// Loads the hint's screen for the idle hints, and passes their commands on while it is loaded.
class SoftGuidanceViewController final : public ChildSceneControllerBase<SoftGuidanceView> {
public:
    std::string SceneName() const override { return "SoftGuidanceView"; }
    bool ShouldHideMenu() const override { return false; }

    Task<> ShowSoftGuidanceFromWorldAsync(Ref<Node> target, std::string guidanceText,
                                          CancellationToken token);
    Task<> ShowSoftGuidanceFromCanvasAsync(Vec2 targetPosition, std::string guidanceText,
                                           CancellationToken token);
    /// A hint about a button of the HUD, with an arrow at it from a side that is clear.
    Task<> ShowSoftGuidanceAtButtonAsync(Ref<Node> anchor, std::string guidanceText, CancellationToken token);
    /// Unloads the screen without waiting.
    void HideSoftGuidance();
    /// As the view has it, while one is loaded.
    void StandAside();
    void SetVisibility(bool visible);
    void SetSoftGuidanceTextAlignmentUI(bool isUI);
    void ShowUIArrow(bool active);
    void SetThingsAbout(std::vector<Ref<Node>> things);
    /// Where in the pond the thing lies that the shown hint is about, if it is one.
    std::optional<Vec2> PointedWorldPoint() const;
    /// The thing of the pond that the hint is about, whether it shows or waits unseen; none for a hint at the
    /// HUD, or where no hint is loaded.
    Ref<Node> HintedThing() const;
    /// Whether the shown hint's thing is out of sight or behind the HUD, with the arrow at the edge showing
    /// the way to it.
    bool ShowsTheWay() const;
    /// As the view has it; false while no view is loaded.
    bool ShowsInTheOpen(const Node& thing) const;
    /// As the view has it; false while no view is loaded.
    bool LiesInReach(const Node& thing) const;

private:
    /// Whether the arrow at the edge shows the way to a thing that swims about, which lies behind what stands
    /// over the pond: its point within the safe area but covered, or beyond the edge with the arrow standing
    /// short of what lies across its way. It comes out into the open by itself.
    bool SwimsOutOfCover(const Node& thing, Vec2 screenPoint) const;
    /// The screen, loaded if it was not, and kept hidden if the caller has hidden the hints; none if it could
    /// not be loaded.
    Task<Ref<SoftGuidanceView>> ReadyView(CancellationToken token);

    /// Kept across hints, which each load the screen anew.
    bool _hiddenByCaller = false;
};

} // namespace game
