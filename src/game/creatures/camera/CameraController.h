#pragma once

#include "engine/animation/Tween.h"
#include "foundation/audio/ICameraPosition.h"
#include "game/Prelude.h"
#include "game/creatures/camera/LookTicket.h"

#include <span>

namespace engine {
class Camera;
}

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class CameraInputHandler;
class GlobalEntitySpawner;
class RaisedArrow;
class WorldBounds;

/// Moves the camera that looks at the pond: by the player's hand, after something, or in a scripted
/// sequence. Zoom is a multiple of the initial size, so a larger zoom shows more.
class CameraController final : public Component, public ICameraPosition {
public:
    /// Blocks the player's input for as long as it lives.
    class [[nodiscard]] PlayerInputBlockerScope {
    public:
        PlayerInputBlockerScope(Ref<CameraController> cameraController, Ref<Object> blockingObject);
        PlayerInputBlockerScope(const PlayerInputBlockerScope&) = delete;
        PlayerInputBlockerScope& operator=(const PlayerInputBlockerScope&) = delete;
        ~PlayerInputBlockerScope();

    private:
        Ref<CameraController> _cameraController;
        Ref<Object> _blockingObject;
    };

    /// As the end zoom of a pan: whatever the zoom is now.
    static constexpr float KEEP_ZOOM = -1;
    /// How far the view may still have to go, in screen pixels, for a finger to find what it was shown
    /// where it is: the camera is at rest.
    static constexpr float AT_REST_PIXELS = 4;
    /// Seconds in which the glide closes most of the way to its target.
    static constexpr float DEFAULT_CAMERA_DAMPING = 0.05f;

    static void Describe(Fields<CameraController>& fields);

    /// Nothing that keeps to the bounds works before this.
    void Setup(Ref<WorldBounds> worldBounds, Vec2 position, float zoom, float orthographicSize);

    const Ref<Camera>& MainCamera() const { return _mainCamera; }
    const Ref<CameraInputHandler>& GetCameraInputHandler() const { return _cameraInputHandler; }
    const Ref<WorldBounds>& CameraBounds() const { return _cameraBounds; }

    Vec2 Position() const;
    Vec2 RelativePosition() const override;
    float CurrentZoom() const { return _currentZoom; }
    void SetCurrentZoom(float zoom) { _currentZoom = zoom; }
    /// The zoom of the latest request, for which the goal of a pan is kept within the bounds.
    float EndZoom() const { return _endZoom; }
    void SetEndZoom(float zoom) { _endZoom = zoom; }
    float MinZoom() const { return _minZoom; }
    /// A little above its resting value while the player pinches past it.
    float MaxZoom() const { return _maxZoom; }
    float InitialOrthographicSize() const { return _initialOrthographicSize; }
    /// 0 at the initial size, and negative when closer.
    float NormalisedZoom() const;
    bool HasReachedTargetPoint() const;
    bool HasReachedZoomSize() const;

    /// The right edge of the screen counts as in view, and the top edge does not.
    bool IsInView(Vec2 worldPosition) const;
    Vec2 WorldToScreenPoint(Vec2 point) const;
    Vec2 ScreenToWorldPoint(Vec2 point) const;
    Vec2 WorldToViewportPoint(Vec2 point) const;

    bool DialogPanelOnDisplay() const { return _dialogPanelOnDisplay; }
    /// Where the dialogue panel that shows stands, the guide's or a character's, in screen pixels, though it
    /// is still on its way there.
    std::optional<Rect> DialogPanelArea() const;
    float InvertedOffsetWhenDialogPanelOnDisplay() const { return -_offsetWhenDialogPanelOnDisplay; }
    /// Where to look so that a dialogue panel, if one shows, does not cover the position: at least the
    /// configured offset lower, and more where the tutorial's panel stands higher at the foot, as on a
    /// narrow screen, so that the position shows in the middle of the room above it.
    Vec2 CalculateYOffset(Vec2 endPosition, float endZoom) const;

    // The player's hand.
    /// Counts the pans and zooms of the player's hand, so that a watcher can tell a move of theirs from one
    /// that the camera made on its own.
    int HandMoves() const { return _handMoves; }
    /// Whether the view rests where the player's own pan left it, or the drag of a creature that the view
    /// followed: nothing has moved it since, neither a zoom nor the camera on its own. What lies under the
    /// HUD then was taken there by the player.
    bool IsWherePanLeftIt() const { return _wherePanLeftIt; }
    /// What stands along the edges of the screen has changed under the view, as when a menu comes up at its
    /// foot: once it has come to rest, the things in view that raise their arrow are brought clear of it, as
    /// after a zoom of the player's hand. Not while the camera moves on its own, which frames what it looks
    /// at.
    void LookAgainAtRaisedArrows();
    void PanByDelta(Vec2 delta, bool interruptAuto);
    /// Lets the view spring back into the bounds.
    void ReleaseFromMoving();
    void ZoomByScalar(float zoomScalar);
    /// Once no finger is down, eases a zoom past the limit back by one step.
    void ReleaseFromZooming();
    void OptimizeCameraSizeAfterZoom();
    Task<> OptimizeCameraSizeAfterFrameDelayAsync(int frameCount);
    void SetMaxZoomValue();
    void ResetOrthographicSize();

    void AddPlayerInputBlocker(Ref<Object> blockingObject);
    /// Throws when the object is not blocking.
    void RemovePlayerInputBlocker(Ref<Object> blockingObject);
    PlayerInputBlockerScope CreatePlayerInputBlockerScope(Ref<Object> blockingObject);
    bool IsPlayerInputBlocked() const { return !_playerInputBlockers.empty(); }

    /// Where to look, rather than from `endPosition`, so that `subject`, the thing of the pond that the look
    /// is about, shows whole on the screen and clear of what stands over the pond there: the HUD's buttons
    /// and counters, an open panel, the guide's panel. The panels that follow things of the pond make way
    /// themselves and are left out. Where it can, the look also keeps clear the floor of the subject's room
    /// below it, where the pots, the eggs and the chests stand, but never at the cost of the subject. Where
    /// nothing is in the way, `endPosition` itself.
    /// `subjectArea`, in world units, is all of the subject where it is larger than a thing of the pond
    /// usually is, as a grown fish that is followed; `searchOn`, as for what is followed, searches on from
    /// the best place found, as for the things of the floor.
    Vec2 FramedClear(Vec2 endPosition, Vec2 subject, float endZoom,
                     std::optional<Rect> subjectArea = std::nullopt, bool searchOn = false) const;

    // Sequences. A pan takes the place of the one that is playing, unless a lock is set: then it is refused.
    // Each keeps what it looks at, its `subject` (the middle of the view where none is given), clear of the
    // interface over the pond, both as it sets out and for a few seconds after it ends, while what stands
    // over the pond may still move, as the guide's panel does to the top; the player's own pan ends that. A
    // dialogue panel that comes up or moves later, as the guide's does when she speaks after the look, has
    // the subject of the last look framed again, unless the player has moved the view since, or a thing in
    // view raises its arrow, which is then brought clear in its place.
    void AutoPanSequence(Vec2 endPosition, float duration, Ease ease = Ease::Linear,
                         float endZoom = KEEP_ZOOM, std::optional<Vec2> subject = std::nullopt);
    void AutoPanDeltaSequence(Vec2 moveDelta, float duration, Ease ease);
    void AutoPanSpeedSequence(Vec2 endPosition, float speed, Ease ease);
    void AutoPanDeltaSpeedSequence(Vec2 moveDelta, float speed, Ease ease);
    /// True when the sequence was interrupted.
    Task<bool> AutoPanSequenceAsync(Vec2 endPosition, float duration, Ease ease = Ease::Linear,
                                    float endZoom = KEEP_ZOOM);
    /// Throws while another sequence plays.
    void AutoZoomSequence(float endZoom, float duration, Ease ease, std::function<void()> onFinish = {});
    /// `mayWiden`, for a look whose zoom is a matter of the scene's taste rather than the thing's own, lets
    /// it show a little more of the pond past a dialogue panel, within the camera's limits, where the room
    /// left open is too low for the subject and the floor below it; the zoom back after it keeps that.
    void AutoPanZoomSequence(Vec2 endPosition, float endZoom, float duration, Ease ease,
                             std::optional<Vec2> subject = std::nullopt, bool mayWiden = false);
    /// Focuses on something. The locks stay until `ResetPanAndZoomCamera`. A request that is refused
    /// changes nothing, neither the locks nor the zoom of the look that plays.
    LookTicket AutoPanZoomSequence(Vec2 entityPosition, float zoom, float zoomDuration, bool isCameraLock,
                                   bool isZoomLock, std::optional<Vec2> subject = std::nullopt,
                                   bool mayWiden = false);
    /// Zooms back after a focus; the player may already pan meanwhile. Asked while a move is held for a
    /// press, it waits for that move to end. Where the view already has that zoom, it ends at once. What the
    /// look keeps framed is kept clear of the interface all the while, as the view narrows.
    /// With the ticket of the look, only that look is zoomed back: nothing happens where it was refused,
    /// nor where another look with its locks has been taken since, while that one, or its zoom back,
    /// plays, or until its own zoom back has come. Where a look without locks has been taken since and
    /// plays, the zoom back waits for it to end.
    void ResetPanAndZoomCamera(LookTicket look, float zoomLevel, float zoomDuration, bool isCameraLock,
                               bool isZoomLock);
    /// Whatever look plays.
    void ResetPanAndZoomCamera(float zoomLevel, float zoomDuration, bool isCameraLock, bool isZoomLock);
    void InterruptAutoSequence();
    bool IsAutoSequencePlaying() const { return _autoSequence.IsActive(); }
    bool IsResetSequencePlaying() const { return _isResetSequencePlaying; }
    /// Once a zoom of the player's hand has come to rest, the things in view that raise their arrow to ask
    /// for a tap, such as a chest or an egg that is ready, are kept clear of the interface for a few seconds,
    /// as the subject of a look is: a zoom out about the middle of the view would leave those by its edges
    /// under the HUD. The player's own pan leaves things where it takes them.
    /// Whether the camera moved in the last frame to keep what it last looked at clear of the interface.
    bool IsKeepingFramed() const { return _keptFramedMoving; }
    /// Whether it moves on its own: a sequence, the zoom back after one, or keeping what it looked at clear.
    bool IsMovingOnItsOwn() const {
        return IsAutoSequencePlaying() || IsResetSequencePlaying() || IsKeepingFramed();
    }
    /// Brings a thing of the pond, with the floor below it, clear of the interface as a look does, before
    /// something asks the player to press it: not while the camera moves, follows or is held, nor where the
    /// player's own pan left the view, nor while the tutorial's pointers show or another thing in view raises
    /// its arrow, which the player may be reaching for. True where it moves the view; the asker then waits
    /// for `IsAtRest`.
    bool BringClear(Vec2 subject);
    /// Brings a thing of the pond into the open, as `BringClear` does, where less than half of `area`, all of
    /// it in world units, shows on the screen clear of the interface: a panel that opens for a thing barely
    /// in view, as a chest by the edge of the screen, shows it first. Where the player's own pan left the
    /// view too, as the panel answers their press; not while the camera moves, follows or is held, nor while
    /// the tutorial's pointers show. True where it moves the view.
    bool BringIntoOpen(const Rect& area);
    /// While a dialogue panel shows, a thing of the pond that the tutorial's pointers are on, which lies a
    /// third or more under that panel or the HUD along the edges, is brought into the part of the screen that
    /// the panel and the interface leave open, with the floor below it, as a look does: what she asks for is
    /// where the player can press it, though the pointer already shows, as a ready egg under her panel, which
    /// a tap there did not reach, or a gift behind a counter, where a tap opened the shop. Not where the
    /// player's own pan left the view, nor while the camera moves, follows or is held. Looked at a few times
    /// a second. True where it moves the view.
    bool BringPointedIntoOpen();
    /// Whether the moves that the camera makes on its own have less than `pixels` left to go on the screen,
    /// with what its zoom has left to change, and that of a zoom back still waiting for its turn: what asks
    /// the player to press something waits for this, so that the view does not move under a finger that
    /// reaches for it. Following is left out.
    bool IsAtRest(float pixels) const;
    /// Until the camera is at rest within `AT_REST_PIXELS`, though a few seconds at most: a camera that keeps
    /// something framed as the panels about it move may go on a while. What asks for a press awaits it.
    Task<> UntilAtRest(CancellationToken token);
    /// Ends with the playing sequence: true when that was interrupted. False at once when there is none.
    Task<bool> GetAutoSequenceTask();

    void TeleportTo(Vec2 position);
    void TeleportToUnconstrained(Vec2 position);
    void SetPosition(Vec2 position);
    /// `clearOfDialogPanel` keeps it above a dialogue panel, as the target of a pan is kept.
    void FollowCamera(Ref<Node> target, bool clearOfDialogPanel = false);
    /// The camera stays where it is.
    void StopFollowCamera();
    /// Where the view will come to rest as it follows `thing`, at the goal that it glides to now: a panel
    /// of the thing stands where the thing will show then, rather than glide with it. None unless the camera
    /// follows that thing on its own, not as a finger drags it.
    std::optional<Vec2> FollowGoalFor(const Node& thing) const;

    /// Whether a finger or the mouse button is down.
    static bool IsPressHeld();
    /// Whether a press is down that has not moved yet: a tap, or the start of a drag. Meanwhile no sequence
    /// moves the camera, nor does following, unless the press itself began it, as a drag of a fish does:
    /// what the player pressed stays under the finger until it lifts. A press that moves on is the player's
    /// own pan, or a drag, and lets them go on.
    bool IsPressHeldStill();
    /// Whether a sequence waits for a press to end.
    bool IsHeldForPress() const { return _heldForPress; }

    /// Stops panning with one finger, and the glide.
    bool LockCamera = false;
    /// Stops the pinch and the wheel.
    bool LockZoom = false;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

    void OnDialogPanelDisplayed(const Ref<Node>& panel) {
        _dialogPanelOnDisplay = true;
        _dialogPanel = panel;
    }
    void OnDialogPanelHidden(const Ref<Node>&) { _dialogPanelOnDisplay = false; }

    const WorldBounds& RequireBounds(std::string_view operation) const;
    /// A part of the world that a look keeps clear of the interface, and how much it weighs against others;
    /// how much of what lies of it beyond the edges of the screen counts, as a share of what lies under the
    /// interface; and whether it is a thing that stands on the floor, which may rather leave the view than
    /// lie half under a button, and which, beyond the view as the search sets out, counts only where a place
    /// brings it in.
    struct Wanted {
        Rect world;
        float weight = 1;
        float outside = 1;
        bool floor = false;
    };
    /// Where to look, rather than from `endPosition`, so that the wanted parts show clear of the interface
    /// and inside the screen: where the least of them, by weight, is covered; `endPosition` where nothing
    /// does better. With `panelMargin`, as for what a look is about, they are kept a margin from the guide's
    /// panel where they can be.
    /// `stillCovered`, where given, is how much of them that place leaves covered, by weight, in square
    /// pixels; `hiddenThere` how much of those that must show, as the subject and what asks for a press,
    /// stays under the interface or beyond the screen's edge there, in square pixels, whatever they weigh.
    /// Among the things of the floor, or with `searchOn`, the search sets out again from the best place that
    /// it has found.
    Vec2 ClearPlace(Vec2 endPosition, std::span<const Wanted> wanted, float endZoom, bool panelMargin = false,
                    float* stillCovered = nullptr, float* hiddenThere = nullptr, bool searchOn = false) const;
    /// The zoom for a look at `subject` from `endPosition` at `endZoom`, or for keeping it framed: where no
    /// place at that zoom shows the subject, what the pointers are on and what raises its arrow there clear
    /// of the interface, with the floor below the subject past a dialogue panel, the least wider view, up to
    /// `most` and within the camera's limits, that does; else `endZoom`. `fromLook` where `endPosition` is
    /// where a look was asked to go, which a dialogue panel moves as at each zoom.
    float RoomyZoom(Vec2 endPosition, Vec2 subject, float endZoom, float most, bool fromLook) const;
    /// Along the floor of the room in which `point` lies, below it and within `view`: where what a player
    /// presses in a room stands. Nothing outside the rooms.
    std::optional<Rect> FloorBelow(Vec2 point, const Rect& view) const;
    struct OpenWater;
    /// Where the open rooms' water lies, worked out again where rooms have opened or the bounds grown since;
    /// none where the rooms are unknown.
    const OpenWater* OpenRoomsWater() const;
    /// How much of `view`, in world units, lies beyond the open rooms of `water`: the rock about the pond and
    /// the rooms still veiled.
    static float BeyondOpenRooms(const OpenWater& water, const Rect& view);
    /// Adds what raises its arrow beyond `view`, near enough to come into it as the view moves, other than
    /// what `subject` raises: it counts where a place brings it in under the interface, and not out of view.
    static void WithRaisedNearby(std::vector<Wanted>& wanted, const Rect& view, std::optional<Vec2> subject);
    /// Adds the things of the open rooms that are framed with the floor, as the pots, the eggs, the chests
    /// and the decorations, which lie in `view` or near enough to come into it as the view moves.
    void WithFloorThings(std::vector<Wanted>& wanted, const Rect& view) const;
    /// `evenUnderPointer` for what the pointers are on, which the player cannot reach where it lies.
    bool Bring(Vec2 subject, std::optional<Rect> area, bool evenWherePanned, bool evenUnderPointer = false);
    /// The things in view that raise their arrow, once a zoom of the player's hand has come to rest; with the
    /// things of the floor about the view, once following has ended.
    void LookAtRaisedArrows();
    /// Weighs the parts far above the things of the floor about the view, which join them.
    void WithFloor(std::vector<Wanted>& wanted) const;
    /// The wanted parts of a look at `subject` from `endPosition`: the subject with its arrow, the things of
    /// the pond in view there that the tutorial points at or that raise their arrow, `withThings` the things
    /// that stand on the floor about the view, and the floor below the subject, last.
    std::vector<Wanted> WantedAt(Vec2 endPosition, Vec2 subject, float endZoom,
                                 std::optional<Rect> subjectArea, bool withThings = true) const;
    /// The half extents of the view as it is now, and at a zoom.
    Vec2 CameraSize() const;
    Vec2 ViewAt(float zoom) const;
    void ApplyZoomLimits();
    /// The zoom of the look, which `mayWiden` lets it widen to show the floor below its subject; none when
    /// the request is refused.
    std::optional<float> BeginPan(Vec2 endPosition, float duration, Ease ease, float endZoom,
                                  std::optional<Vec2> subject, bool mayWiden);

    /// A pan with its zoom; false where it was refused.
    bool BeginPanZoom(Vec2 endPosition, float endZoom, float duration, Ease ease, std::optional<Vec2> subject,
                      bool mayWiden);

    /// Keeps the subject of the last look clear of the interface for a while after the look.
    void KeepFramed();
    /// Frames the last look's subject again where a dialogue panel has come up or moved since the last frame,
    /// or has been gone for a moment.
    void FrameAgainForPanel();
    /// Once the dialogue panel has gone, frames the last look's subject again in the room that it leaves,
    /// with the floor below, which the look had taken down among the buttons at the foot to make room
    /// above the panel.
    void FrameWithoutPanel();
    /// Moves the view to `_sequenceEnd`, which `AimLookAgain` may change on the way.
    Tween PanTween(Vec2 endPosition, float duration, Ease ease);
    /// Seeks the place of the look that plays again where a thing has begun to raise its arrow since it was
    /// last sought: the eggs that an opened chest brings out come one after another, and the looks that
    /// those after the first ask for are refused while its look plays.
    void AimLookAgain();
    Tween ZoomTween(float endZoom, float duration, Ease ease, std::function<void()> onFinish);
    /// Pauses the sequence while a press is held, plays it on once the press ends, and then the reset that
    /// was asked for meanwhile.
    void HoldForPress();
    /// Whether the zoom back that names `look` is its own to play now.
    bool OwnsZoomBack(LookTicket look) const;
    /// The zoom back, of the look that `look` names where given.
    void ZoomBack(std::optional<LookTicket> look, float zoomLevel, float zoomDuration, bool isCameraLock,
                  bool isZoomLock);

    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    /// The tutorial's pointers, whose things of the pond a look keeps clear with its subject.
    Ref<guidance::GuidanceTargetController> _pointers;
    Ref<Camera> _mainCamera;
    Ref<CameraInputHandler> _cameraInputHandler;
    Ref<WorldBounds> _cameraBounds;

    float _actualMinZoom = 0.5f;
    float _actualMaxZoom = 2;
    /// Whether a drag may pull the view past the bounds, and how far.
    bool _cameraStretchy = true;
    float _edgeStretchDistance = 2;
    Vec2 _followOffset{};
    /// The share of the remaining way that following covers in a frame.
    float _cameraFollowSpeed = 0.05f;
    float _damping = DEFAULT_CAMERA_DAMPING;
    float _offsetWhenDialogPanelOnDisplay = -2.5f;

    float _minZoom = 0;
    float _maxZoom = 0;
    float _currentZoom = 0;
    float _endZoom = 0;
    float _initialOrthographicSize = 0;
    Vec2 _targetPoint{};
    Vec2 _currentVelocity{};
    bool _isCameraFollow = false;
    bool _followClearOfDialogPanel = false;
    Ref<Node> _followed;
    /// Where following took the view to in the last frame that it moved it, before the share of a frame.
    std::optional<Vec2> _followGoal;
    Tween _autoSequence;
    bool _isResetSequencePlaying = false;
    std::vector<Ref<Object>> _playerInputBlockers;
    bool _dialogPanelOnDisplay = false;
    /// The panel that shows, whose height the look past it follows where it stands higher than usual.
    Ref<Node> _dialogPanel;
    bool _heldForPress = false;
    int _handMoves = 0;
    bool _wherePanLeftIt = false;
    /// Where the press that is down began, and whether it has moved on since.
    std::optional<Vec2> _pressedAt;
    bool _pressMoved = false;
    /// Following began while the press that is down now was, as the drag of what is followed.
    bool _followStartedByPress = false;
    struct PendingReset {
        std::optional<LookTicket> look;
        float zoomLevel;
        float zoomDuration;
    };
    std::optional<PendingReset> _pendingReset;
    /// The count of the looks taken, the number among them of the last that was asked for with its locks,
    /// and whether its zoom back has begun.
    int _looksTaken = 0;
    int _lockedLook = 0;
    bool _lockedLookZoomedBack = false;
    /// The zoom that the last look was asked for, the wider one that it took to show the floor below what it
    /// was about, and the count of the player's moves then.
    struct Widened {
        float asked;
        float zoom;
        int handMoves;
    };
    std::optional<Widened> _widened;

    /// What the last look was about, and for how many seconds more after its end it is kept clear; the
    /// count of the player's moves when it began, which a move of theirs since ends.
    std::optional<Vec2> _framedSubject;
    /// Or the things that raise their arrow, which the last zoom of the player's hand left in view.
    std::vector<Wanted> _framedArrows;
    float _framedSeconds = 0;
    /// What the last look was about, for as long as nothing but the camera's own framing has moved the view
    /// since, and the count of the player's moves at the look.
    std::optional<Vec2> _lastSubject;
    int _lastSubjectHandMoves = 0;
    /// Where the dialogue panel stood at the last frame, and for how many seconds it has been gone, where it
    /// was there before and nothing has framed the view again since; negative otherwise.
    std::optional<Rect> _panelArea;
    float _panelGoneSeconds = -1;
    /// Seconds since the player's hand last zoomed, or the edges changed; negative once the things in view
    /// were looked at.
    float _sinceHandZoom = -1;
    bool _keptFramedMoving = false;
    /// Where the view stood as keeping the subject framed first moved it, which the clear place is sought
    /// from; none until then.
    std::optional<Vec2> _framedFrom;
    /// Whether it set out while the view zoomed back after a look.
    bool _framedFromZoomBack = false;
    /// The zoom that keeping it framed takes from there, which may be wider where what must show does not
    /// fit; and the zoom that widening starts from, that of the last look asked for or of the player's hand.
    float _framedZoom = 0;
    float _widenFrom = 1;
    /// How far keeping it clear had left to go at the last frame, in world units, and how far it will go
    /// once the zoom back after a look has ended.
    float _keptFramedLeft = 0;
    float _framingAhead = 0;
    /// Where the playing sequence takes the view, and the size it zooms to.
    std::optional<Vec2> _sequenceEnd;
    std::optional<float> _sequenceSize;
    /// What the look that plays was asked for, which its place is sought again from: where it was to look,
    /// about what, at which zoom, and the arrows that were raised when its place was last sought.
    struct Look {
        Vec2 asked;
        Vec2 subject;
        float zoom;
        std::vector<Ref<RaisedArrow>> arrows;
    };
    std::optional<Look> _look;
    /// Where the pan of the look set out from, or where it stood as its place last changed, with the share of
    /// its time, eased, that had gone by then and that has gone by now.
    struct Pan {
        Vec2 from;
        float fromShare;
        float share;
    };
    std::optional<Pan> _panFrom;
    /// Whether following has just ended, and the things of the floor about the view are to be brought clear
    /// with the things that raise their arrow there.
    bool _floorToo = false;
    int _framedHandMoves = 0;
    /// Seconds until the things that the pointers are on are looked at again while a dialogue panel shows.
    float _untilPointedLook = 0;
    /// Where the open rooms' water lies over the bounds, a cell at a time: the count of cells of water below
    /// and to the left of each corner of the cells, which gives how much of a view is water at a few looks.
    /// Worked out again as rooms open or the bounds grow.
    struct OpenWater {
        std::vector<Ref<Collider>> rooms;
        Rect area;
        Vec2 cell{};
        int columns = 0;
        int rows = 0;
        std::vector<float> below;
    };
    mutable OpenWater _openWater;
};

} // namespace game
