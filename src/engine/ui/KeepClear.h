#pragma once

#include "engine/scene/Node.h"

#include <span>

namespace engine {

class Canvas;
class Image;

/// Marks a part of a screen that what floats over the screens keeps clear of: a button of the HUD, an open
/// panel, a toast. A floating thing (a hint, a thought bubble) marks itself as one that `floats`, so that
/// floating things keep clear of each other too: of two, the one that came later makes way, unless one of
/// them `leads`, as an idle hint that tells the player what to do next does: the others make way for it. A
/// floating thing that finds no clear place at all stands aside, unseen, until room opens for it, rather than
/// lie over another.
///
/// Areas and places are in screen pixels, as the outermost canvases have them.
class KeepClear final : public Component {
public:
    static void Describe(Fields<KeepClear>& fields);
    KeepClear();
    ~KeepClear() override;

    /// Whether it is on the screen now: its node is active and its canvas drawn.
    bool IsShown() const;
    /// The node's rectangle with the pictures below it that reach out beyond it, grown by the margin; for one
    /// that floats, with the frame that stretches with it too.
    Rect Area() const;
    bool Floats() const { return _floats; }
    void SetFloats(bool floats);
    /// Whether it only passes over the screens, or itself follows the view, as an arrow at the edge that
    /// points at what lies beyond it. What floats keeps clear
    /// of it as of any other area; what moves the view leaves it out, or the view would chase it as it comes
    /// and goes.
    bool Passes() const { return _passes; }
    void SetPasses(bool passes);
    /// While it stands aside it is not shown, and the others need not keep clear of it.
    bool StandsAside() const { return _standsAside; }
    void SetStandsAside(bool standsAside) { _standsAside = standsAside; }

    /// The smallest shift that takes `rect` clear of every area that is shown, and of `alsoAvoid`, while
    /// keeping it inside `bounds`. Left out are the areas on or below `self`, or above it, and, when `self`
    /// floats, the floating areas that came after it, or that do not lead where it does. Where no shift
    /// clears them all, the one inside the bounds that leaves the least of `rect` covered, and no shift when
    /// nothing is in the way.
    /// Where `clear` is given, it is told whether the place found is clear, as `IsClear` would answer of it
    /// at once.
    static Vec2 FindPlace(const Rect& rect, const Node* self, std::span<const Rect> alsoAvoid,
                          const Rect& bounds, bool* clear = nullptr);
    /// Whether `rect` lies clear of all that `FindPlace` keeps it clear of.
    static bool IsClear(const Rect& rect, const Node* self, std::span<const Rect> alsoAvoid);
    /// What `FindPlace` keeps clear of, for `self`.
    static std::vector<Rect> AreasToAvoid(const Node* self);
    /// The areas shown that do not float, such as the HUD's buttons and the open panels: what stands still
    /// over the screens. Left out are those for which `skip` is true.
    static std::vector<Rect> FixedAreas(const std::function<bool(const KeepClear&)>& skip = {});
    /// Of those, the ones that stand along the edges of `screen`, as the HUD's rows and columns and a menu
    /// at the foot do, with what hangs from them, as a strip below a bar: not a popup in the middle, which is
    /// a screen of its own over what lies behind, nor what fills more than half of the screen.
    static std::vector<Rect> EdgeAreas(const Rect& screen,
                                       const std::function<bool(const KeepClear&)>& skip = {});
    /// Changes whenever what `FixedAreas` and `EdgeAreas` give may change, but for what their `skip` answers:
    /// at a new look at the areas shown, once a frame, when an area of it goes, and when one of them comes to
    /// float or to pass, or stops. A caller that asks many times a frame keeps their answer while it stays
    /// the same.
    static uint64_t ShownStamp();
    /// Whether an area stands along the edges of `screen` as `EdgeAreas` has them.
    static bool StandsAlongEdge(const Rect& area, const Rect& screen);
    /// Whether `rect` lies clear of each of `areas`; touching edges are clear.
    static bool IsClearOf(const Rect& rect, std::span<const Rect> areas);
    /// The shift that takes `rect` clear of `areas` within `bounds`, as `FindPlace` chooses it; where `clear`
    /// is given, it is told whether `rect` so moved is clear of them all.
    static Vec2 ShiftClear(const Rect& rect, std::span<const Rect> areas, const Rect& bounds,
                           bool* clear = nullptr);
    /// `bounds` without the rows of the HUD along the top and the foot of `screen`, nor `gap` beyond them:
    /// of `hud`, the areas that stand within a tenth of the screen's smaller side of that edge and reach no
    /// farther than a fifth in. What floats over the pond stays out of them, where it reads as a part of the
    /// HUD in a gap between two of its buttons. Empty where nothing of the bounds is left between the rows.
    static Rect OutsideHudRows(const Rect& bounds, const Rect& screen, std::span<const Rect> hud, float gap);

    /// An area shown in the frame in which they were last looked at, and where it stood then.
    struct Shown {
        /// Null once it has gone.
        KeepClear* area;
        Rect rect;
    };

private:
    void OnEnable() override;
    void OnMoved() override;
    /// Among the areas of the last look, it may stand elsewhere now.
    void NoteMove();
    bool IsAmongLooked() const;
    /// `own`, the node's rectangle, with what is drawn below it beyond that, but for the parts that are areas
    /// of their own; `withFace`, also with a frame behind the whole of it that stretches with it.
    Rect WithWhatReachesOut(const Rect& own, bool withFace) const;
    /// Lists what lies below the node as far as `WithWhatReachesOut` looks.
    void ListReached() const;
    /// Once a frame, which areas are shown.
    static void LookAtShown();
    /// The floating area on or below `self` that came last, if any.
    static const KeepClear* OwnArea(const Node* self);
    static const KeepClear* FindOwnArea(const Node* self);
    static Rect StandsNow(const Shown& entry);
    /// Whether `self`, whose own floating area is `own`, keeps clear of `area`.
    static bool IsAvoidedBy(const KeepClear& area, const Node* self, const KeepClear* own);
    /// As the public one; given `near`, only the areas that cover some of it.
    static std::vector<Rect> AreasToAvoid(const Node* self, const Rect* near);

    bool _floats = false;
    bool _passes = false;
    /// Of floating things, made way for by those that do not lead, whenever it came.
    bool _leads = false;
    bool _standsAside = false;
    /// In units of the design, on every side.
    float _margin = 8;
    /// Tells the older of two floating things from the newer.
    uint64_t _serial = 0;
    /// The look at the areas shown that it was among, and its place in it.
    uint64_t _look = 0;
    uint32_t _shownIndex = 0;
    bool _hasMoved = false;
    /// The canvas above it, and the outermost canvas above that, as they were when the tree last changed.
    mutable Ref<Canvas> _canvas;
    mutable Ref<Canvas> _outermost;
    mutable uint64_t _canvasTree = ~uint64_t{0};
    /// A part below the node, down to the children's children, as it was when the tree last changed: the
    /// picture on it, and whether it is an area of its own. Its parent's parts follow it.
    struct Reached {
        const Node* node;
        const Node* below;
        const Image* image;
        bool ownArea;
        int depth;
    };
    static constexpr int REACHED_DEPTH = 2;
    mutable std::vector<Reached> _reached;
    mutable uint64_t _reachedTree = ~uint64_t{0};
};

} // namespace engine
