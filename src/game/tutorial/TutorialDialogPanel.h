#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/DisplayList.h"
#include "game/hud/PopupLimiter.h"

namespace guidance {
class GuidanceTargetController;
}

namespace engine {
class Camera;
class ClipPlayer;
class Image;
class Label;
} // namespace engine

namespace game {

class CameraController;
class EggSlotEntityPool;
class GiftEntityPool;
class GuideSpot;
class SoftGuidanceViewController;

/// The one panel through which every tutorial step speaks: who talks, what they say, and what to do. It
/// shows only while the popup limiter lets it, and holds the tutorial panel's place for as long as it shows.
///
/// It stands at the foot of the screen, where its scene puts it, but never narrower than its least width,
/// and clear of the row of buttons that the HUD shows at the foot beside it, however many there are: on a
/// screen wide enough for its margins it narrows a little for them. Where the foot is too narrow for it
/// between those buttons, it stands higher, above them, and reaches to the right edge; with no buttons
/// there, it reaches over its margins instead, and without a height to rise by, over the buttons beside
/// it. While it would hide what the player is asked to press, a button or card that the tutorial points at
/// or a thing of the pond that its pointers or an idle hint are about, or an egg that raises its arrow, it
/// stands at the top of the screen instead, below what the HUD shows along the top edge there, and stays
/// there while that thing lies near its place at the foot, so that it does not go to and fro as the camera
/// brings that thing clear. Where both places would hide something asked for, it takes the one that hides
/// only things of the pond, which the camera then brings clear of it, over one that hides a button or card.
/// The thing that an idle hint is about sends it to the top while the foot would hide it, but keeps it there
/// only while the top leaves that thing in sight. She comes down from the top for it only where the foot
/// hides no more of what a press reaches than the top does, and then stays down while the hint is about
/// that thing, unless the foot hides what the steps ask for.
/// At the top it never hides a button or counter of the HUD: it stands between the columns that hang below
/// the HUD's row at either side, taller where it is narrower there, and where that leaves too little room for
/// its words it does not go to the top. Risen across the middle of the pond, it weighs as it comes in the
/// gifts to be opened first, where they land. Where the view later brings a pot under it, at the foot or
/// across the middle, it goes to the top where the top hides nothing, or else rises a little above the pot
/// where it hides nothing more there, or else goes to the top where that hides less, though an idle hint's
/// thing lies there.
/// Over a screen that keeps a place for her, as a species' page does, she stands in that place instead,
/// whatever is pointed at: the screen makes the room.
class TutorialDialogPanel final : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<TutorialDialogPanel>& fields);
    TutorialDialogPanel();
    ~TutorialDialogPanel() override;

    /// Hides the panel at once.
    Task<bool> Startup(CancellationToken token);
    /// The texts are localised already. While the panel shows, only its texts change. A `withheld` panel
    /// takes its place, and so counts for what keeps clear of it, as the camera's framing, but stands there
    /// unseen and takes no press until it is shown again without: then it comes in whole, her name and her
    /// words together, rather than show an empty speech panel while the view moves on its own before she
    /// speaks. Withheld once it has come in, it goes at once.
    Task<> ShowDialog(std::string character, std::string instruction, std::string dialog,
                      SpritePtr characterSprite, CancellationToken token, bool withheld = false);
    void HideDialog(bool animate = true);
    void Cleanup() { HideDialog(true); }

    bool IsVisible() const { return _isVisible; }
    /// Whether it shows where the player can read it: come in, and neither withheld nor on its way in.
    bool HasComeIn() const { return _isVisible && _cameIn; }
    bool IsWithheld() const { return _isVisible && _withheld; }
    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const override { return this; }
    /// Whether the panel covers that point of the screen where it shows, shown or not.
    bool CoversWhenShown(Vec2 screenPoint) const { return _shownRect.Contains(screenPoint); }
    bool IsAtTop() const { return _atTop; }
    /// Where the panel stands while it shows, at the foot or at the top, in screen pixels.
    Rect StandingRect() const { return _atTop ? TopRect() : _shownRect; }
    /// The same with its frame, whose shadow reaches past the panel's rectangle and takes presses as the rest
    /// of it does.
    Rect CoveringRect() const { return WithFrame(StandingRect()); }
    /// How many things of the pond that a press reaches lie a third or more under `place`, in screen pixels.
    int PressableUnder(const Rect& place) const;
    /// How many of the HUD's buttons and counters that take a press, beneath the panel, lie a third or more
    /// under `place`, as the news button or the offer's icon with its timer below the row along the top.
    int HudUnder(const Rect& place) const;
    /// How many gifts not yet opening lie a third or more under `place` where they land, in screen pixels.
    int GiftsUnder(const Rect& place) const;
    /// Whether a gift is still thrown out of its chest, or glides on to a free place.
    bool GiftOnItsWay() const;
    /// Whether a pot lies a tenth or more under `place`, in screen pixels.
    bool PotUnder(const Rect& place) const;
    /// Decides where it stands this frame, once a frame: what makes way for it asks first, before it reads
    /// that place, so that it never makes way for where she stood a frame ago. Nothing before the panel's
    /// first frame.
    void Settle();

private:
    void Inject(Injector& inject) override;
    void LateUpdate() override;
    /// Keeps the panel clear of the buttons at the foot, and widens it when the screen is too narrow for
    /// its margins: above those buttons, to the right edge; else first over the left margin.
    void FitWidth();
    /// Finds how far in from the right edge, and how high, the HUD's buttons stand at the foot beside it.
    void MeasureFoot();
    void PlaceAtTop(bool atTop);
    /// The highest top of the pots that lie a tenth or more under `place`, in screen pixels; none where none
    /// does.
    std::optional<float> PotTopUnder(const Rect& place) const;
    /// Where on the screen each pot is pressed.
    std::vector<Rect> PotAreas() const;
    /// How much she would hide at `place`: the things of the pond that a press reaches, a pot from a tenth
    /// under, and the HUD's buttons and counters beneath her.
    int HiddenUnder(const Rect& place) const;
    /// Into sight where it stands: up from below the screen at the foot, at once at the top; risen over the
    /// buttons at the foot, it rises unseen and shows only where it stands, growing from unseen to whole.
    void ComeIn();
    /// Out of sight in its place, where it stands at rest.
    void Withhold();

    /// Takes the place that a screen shown now keeps for her, or gives back the one that she had.
    void StandInSpot();
    /// Those that the scene gave, at the foot raised by the rise, or mirrored at the top.
    void SetAnchors(bool atTop);
    /// Where the panel would stand at the top of the screen.
    Rect TopRect() const;
    /// Finds where at the top she hides none of the HUD's buttons and counters: between the columns that
    /// hang below its row at either side, where her words fit there with the panel grown taller, and below
    /// what its row shows above that stretch.
    void WeighTop();
    /// The HUD's buttons and counters that take a press beneath her, each once, in screen pixels: not a page
    /// that fills much of the screen behind her, nor what is drawn over her.
    std::vector<Rect> HudBeneath() const;
    /// How much taller the panel must be for its words to fit at `width`, in the units of the design; none
    /// where they fit already.
    float GrowthFor(float width) const;
    /// How far above the foot of the screen the scene puts the panel, before any rise, in screen pixels;
    /// at the top it stands as far below the top edge.
    float FootGap() const;
    /// How far below the top edge the HUD's row along it reaches, above where the panel stands at the top,
    /// in screen pixels.
    float HudDepthAtTop(float left, float right) const;
    /// Something that the player is asked to press, where it lies on the screen, and whether it is a thing
    /// of the pond, which the camera can bring clear of the panel, rather than a button or card that stays.
    struct Asked {
        Rect area;
        bool ofPond = false;
    };
    /// Where on the screen lies what the player is asked to press: the targets of the tutorial's pointers,
    /// the things of the pond that raise their own arrows, each from its foot up to its arrow, each at least
    /// a fingertip across.
    std::vector<Asked> PointedAreas() const;
    /// Where a pot lies under her place, rises once a showing until her frame stands above the highest such
    /// pot, where that hides no other pot and `RoomToRise` allows it; whether she rose now. `top` is her
    /// place at the top, with its frame, in screen pixels.
    bool RiseAbovePot(const std::vector<Asked>& asked, const Rect& top);
    /// Whether she may stand at `to`, risen from `from` for a pot below: by no more than half her height,
    /// below her place at the top, hiding no gift, nothing asked for or hinted at and none of the HUD, with
    /// nothing that a press reaches in the room that she rises into. All with her frame, in screen pixels.
    bool RoomToRise(const Rect& from, const Rect& to, const std::vector<Asked>& asked, const Rect& top) const;
    /// Half a fingertip about where an idle hint aims at its thing of the pond, if one shows.
    std::optional<Rect> HintedArea() const;
    Ref<Camera> PondCamera() const;
    static Rect Fingertip(const Camera& camera, Vec2 worldPoint);
    /// What the panel covers where its own rectangle would be `rect`: its frame reaches past it.
    Rect WithFrame(const Rect& rect) const;

    Ref<Node> _baseTransform;
    Ref<ClipPlayer> _panelAnimation;
    Ref<Image> _characterImage;
    Ref<Label> _characterName;
    Ref<Label> _headerText;
    Ref<Label> _descriptionText;
    Ref<PopupLimiter> _popupLimiter;
    Ref<GuidanceTargetController> _targetController;
    /// Absent outside the pond, as are the things of the pond that it keeps clear of.
    Ref<CameraController> _cameraController;
    Ref<SoftGuidanceViewController> _idleHint;
    Ref<EggSlotEntityPool> _eggSlots;
    Ref<GiftEntityPool> _gifts;
    PopupLimiter::Request _request;
    Ref<GuideSpot> _spot;
    /// Where she may stand in it, in screen pixels.
    std::optional<Rect> _spotRoom;
    /// In the units of the design.
    float _minWidth = 0;
    /// How much higher it stands where the foot of the screen is too narrow for it.
    float _narrowRise = 0;
    /// How far in from the right edge the buttons beside it at the foot reach, with room beside them, and
    /// how high their tops stand; 0 where there are none. In the units of the design.
    float _footReach = 0;
    float _footTop = 0;
    /// For how many frames they have stood back from there.
    int _framesFootLower = 0;
    /// Its foot's height above where the scene put it, as a share of the screen's.
    float _risen = 0;
    /// How far below its place at the top it stands, clear of the HUD, in screen pixels.
    float _topClearance = 0;
    /// Its sides at the top, between the HUD's columns there, in screen pixels; none until weighed.
    std::optional<std::pair<float, float>> _topSides;
    /// How much taller it stands at the top, where it is narrower, in the units of the design.
    float _topGrowth = 0;
    /// Whether its place at the top would hide a button or counter of the HUD all the same, so that it does
    /// not go there.
    bool _topHidesHud = false;
    /// As the scene set it, in the units of the design.
    float _height = 0;
    /// As the scene set them.
    float _leftMargin = 0;
    float _rightMargin = 0;
    float _restingY = 0;
    Vec2 _anchorMin{};
    Vec2 _anchorMax{};
    Vec2 _pivot{};
    bool _atTop = false;
    /// Sent to the top as it came in, where it hid more of the pond at the foot than it would there, with the
    /// HUD's buttons that it would hide there.
    bool _topForRoom = false;
    /// Sent to the top for a pot under it at the foot, where it had not risen over the buttons there.
    bool _topForPot = false;
    /// How much higher it stands to leave a pot below it in sight, in the units of the design.
    float _potRise = 0;
    /// Whether it has risen for a pot since it came in, or gone to the top for one: it does each once.
    bool _roseForPot = false;
    bool _wentUpForPot = false;
    /// Whether it has risen over the buttons at the foot, leaving aside a rise for a pot.
    bool _overRow = false;
    /// Whether it has weighed, since it came in, what its place at the foot hides of the pond against the
    /// top.
    bool _judgedRoom = false;
    /// The thing of the pond that an idle hint is about, which it came down from the top for, there for room.
    Ref<Node> _downForHint;
    /// Taken where the scene put it, before the first hide.
    Rect _shownRect;
    /// Unseen in its place until it is shown again with its words.
    bool _withheld = false;
    /// The frame that it last settled in; none yet.
    int64_t _settledFrame = -1;
    /// Set once it has shown, readable, for a frame since it last came in.
    bool _cameIn = false;
    /// How far it has grown in where it stands, from unseen to whole, when it comes in risen over the buttons
    /// at the foot; unseen while it rises there.
    float _fadedIn = 1;
    // So that the first hide runs in full.
    bool _isVisible = true;
};

} // namespace game
