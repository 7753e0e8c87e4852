#include "engine/ui/KeepClear.h"

#include "engine/math/RectGrid.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shade.h"

#include <bit>

namespace engine {
namespace {

const RegisterComponent<KeepClear> REGISTERED;

uint64_t nextSerial = 0;

using Shown = KeepClear::Shown;

/// The areas as they were when they were last looked at, once a frame, and where the floating ones among them
/// have gone since. Never freed, as areas may outlive the program's statics.
struct Looked {
    std::vector<Shown> shown;
    /// For each of `shown`: where it stands now, as `StandsNow` has it.
    std::vector<Rect> standing;
    /// The same, laid on cells of the screen, once they are many.
    RectGrid grid;
    bool onGrid = false;
    /// The floating ones that may have moved since `standing` was last brought up to date.
    std::vector<uint32_t> moved;
    /// Counts the looks, so that an area can tell whether it is among those of the last.
    uint64_t look = 0;
    /// Taken anew at each look, and whenever an area of it goes or comes to float or stops.
    uint64_t stamp = 0;
    int64_t frame = -1;
    /// Kept from one search to the next, as many floating things look in a frame; only the main thread looks.
    std::vector<uint32_t> found;
    /// The last floating area found on or below a node, which a floating thing asks for several times a frame
    /// as it searches and checks its place: kept while the look, its stamp and the tree are all as they were.
    struct Own {
        const Node* self = nullptr;
        uint64_t look = 0;
        uint64_t stamp = 0;
        uint64_t tree = ~uint64_t{0};
        const KeepClear* area = nullptr;
    } own;
};

Looked& TheLook() {
    static auto* looked = new Looked;
    return *looked;
}

/// The grid's cells, as a share of the screen's longer side; it reaches a screen beyond each edge.
constexpr float CELLS_ACROSS_SCREEN = 16;
/// Fewer areas than this are looked at one by one, which is quicker than the grid.
constexpr size_t GRID_FROM = 64;

/// Calls `take` with the index of every area of the look that may cover some of `rect`, in the order of the
/// look: all of them, or those on the grid's cells around it.
template <class Take>
void ForEachNear(Looked& looked, const Rect& rect, const Take& take) {
    if (looked.onGrid) {
        looked.grid.Near(rect, looked.found);
        for (const uint32_t index : looked.found)
            take(index);
    } else {
        for (uint32_t index = 0; index < looked.shown.size(); ++index)
            if (looked.shown[index].area)
                take(index);
    }
}

/// How much of one rectangle another covers, as an area; touching edges cover nothing.
float Covered(const Rect& rect, const Rect& area) {
    const Vec2 size = glm::max(glm::min(rect.max, area.max) - glm::max(rect.min, area.min), Vec2{});
    return size.x * size.y;
}

/// The shifts along one axis that would take `low`..`high` just past either edge of an area.
void AddEdges(std::vector<float>& shifts, float low, float high, float areaLow, float areaHigh) {
    shifts.push_back(areaLow - high);
    shifts.push_back(areaHigh - low);
}

/// The shift that brings `rect` into the bounds, as far as it fits in them.
Vec2 IntoBounds(const Rect& rect, const Rect& bounds) {
    Vec2 inside{};
    for (int axis = 0; axis < 2; ++axis) {
        if (rect.min[axis] < bounds.min[axis])
            inside[axis] = bounds.min[axis] - rect.min[axis];
        else if (rect.max[axis] > bounds.max[axis])
            inside[axis] = std::max(bounds.max[axis] - rect.max[axis], bounds.min[axis] - rect.min[axis]);
    }
    return inside;
}

/// How far around `rect` the search for a place looks for edges: near it first, then a little farther.
constexpr float NEAR = 1;
constexpr float FARTHER = 3;

Rect Around(const Rect& rect, float reach) {
    return rect.Expanded(rect.Size() * reach);
}

/// The box of every place that `rect` takes, moved by each pair of the shifts. An area that covers nothing of
/// the box covers nothing of any of those places either.
Rect Reach(const Rect& rect, const std::vector<float>& xs, const std::vector<float>& ys) {
    const auto [left, right] = std::ranges::minmax(xs);
    const auto [down, up] = std::ranges::minmax(ys);
    return {rect.min + Vec2(left, down), rect.max + Vec2(right, up)};
}

/// The box of every place that `ShiftsToTry` would give, as `Reach` has it, without listing them: the least
/// and the greatest shift on each axis, the first of the least and the last of the greatest.
Rect ReachOfEdges(const Rect& rect, Vec2 inside, const Rect& near, std::span<const Rect> areas) {
    Vec2 least = inside;
    Vec2 greatest = inside;
    const auto take = [&](int axis, float shift) {
        if (shift < least[axis])
            least[axis] = shift;
        if (!(shift < greatest[axis]))
            greatest[axis] = shift;
    };
    for (const Rect& area : areas)
        if (Covered(near, area) > 0)
            for (int axis = 0; axis < 2; ++axis) {
                take(axis, area.min[axis] - rect.max[axis]);
                take(axis, area.max[axis] - rect.min[axis]);
            }
    return {rect.min + least, rect.max + greatest};
}

/// The edges of the areas that overlap `near`, and the shift already found, as the shifts worth trying.
void ShiftsToTry(const Rect& rect, Vec2 inside, const Rect& near, std::span<const Rect> areas,
                 std::vector<float>& xs, std::vector<float>& ys) {
    xs.assign(1, inside.x);
    ys.assign(1, inside.y);
    for (const Rect& area : areas)
        if (Covered(near, area) > 0) {
            AddEdges(xs, rect.min.x, rect.max.x, area.min.x, area.max.x);
            AddEdges(ys, rect.min.y, rect.max.y, area.min.y, area.max.y);
        }
}

} // namespace

void KeepClear::Describe(Fields<KeepClear>& fields) {
    fields.Optional("floats", &KeepClear::_floats);
    fields.Optional("margin", &KeepClear::_margin);
    fields.Optional("leads", &KeepClear::_leads);
    fields.Optional("passes", &KeepClear::_passes);
}

KeepClear::KeepClear() : _serial(nextSerial++) {
    InstanceList<KeepClear>::Add(this);
    // A new area is looked at again even within the frame of the last look, as on a stage that starts over.
    TheLook().frame = -1;
}

KeepClear::~KeepClear() {
    InstanceList<KeepClear>::Remove(this);
    if (IsAmongLooked()) {
        Looked& looked = TheLook();
        looked.shown[_shownIndex].area = nullptr;
        ++looked.stamp;
        if (looked.onGrid)
            looked.grid.Remove(_shownIndex);
    }
}

void KeepClear::OnEnable() {
    // One that comes into view is kept clear of from that moment, not from the next frame: a toast that came
    // in over a tip lay over it until the tip looked again.
    TheLook().frame = -1;
}

void KeepClear::SetFloats(bool floats) {
    if (std::exchange(_floats, floats) != floats) {
        if (IsAmongLooked())
            ++TheLook().stamp;
        NoteMove();
    }
}

void KeepClear::SetPasses(bool passes) {
    if (std::exchange(_passes, passes) != passes && IsAmongLooked())
        ++TheLook().stamp;
}

bool KeepClear::IsAmongLooked() const {
    const Looked& looked = TheLook();
    return _look == looked.look && _shownIndex < looked.shown.size() &&
           looked.shown[_shownIndex].area == this;
}

void KeepClear::OnMoved() {
    if (_floats)
        NoteMove();
}

void KeepClear::NoteMove() {
    // Where it stands is worked out again at the next search, once however often it moves before then.
    if (!_hasMoved && IsAmongLooked()) {
        _hasMoved = true;
        TheLook().moved.push_back(_shownIndex);
    }
}

bool KeepClear::IsShown() const {
    if (!IsActiveAndEnabled() || _standsAside)
        return false;
    // Many ask every frame, and which canvas is above it, and which is outermost above that, change only with
    // the tree.
    if (const uint64_t tree = Node::StructureChanges(); std::exchange(_canvasTree, tree) != tree) {
        _canvas = GetNode().GetInParents<Canvas>();
        _outermost = _canvas ? _canvas->Root() : Ref<Canvas>();
    }
    return _canvas && _canvas->IsActiveAndEnabled() && _outermost->IsActiveAndEnabled();
}

Rect KeepClear::Area() const {
    const Rect rect = WithWhatReachesOut(GetNode().WorldRect(), _floats);
    return rect.Expanded(Vec2(_margin * Canvas::DefaultScale()));
}

void KeepClear::ListReached() const {
    // What lies below it changes only with the tree; whether each part is active is asked as it is walked.
    _reached.clear();
    const auto list = [this](const auto& list, const Node& below, int depth) -> void {
        for (const auto& child : below.ChildSpan()) {
            const Ref<Image> image = child->Get<Image>();
            _reached.push_back({child.get(), &below, image ? &*image : nullptr,
                                static_cast<bool>(child->Get<KeepClear>()), depth});
            if (depth < REACHED_DEPTH)
                list(list, *child, depth + 1);
        }
    };
    list(list, GetNode(), 1);
    _reachedTree = Node::StructureChanges();
}

Rect KeepClear::WithWhatReachesOut(const Rect& own, bool withFace) const {
    // A picture just below it that reaches out beyond it counts with it, as the clock of an offer's timer
    // below the pill, or the star at the end of a bar: a tip kept clear of the node alone came to lie under
    // them. A picture behind the whole node, as a frame with its shadow, is its own face; one that turns, as
    // rays do, draws less than its rectangle across the corners; and a part marked to be kept clear of is an
    // area of its own. Only the children and theirs are looked at, as every area shown is, once a frame.
    // What floats is small, and what it draws is all of it: the frame that stretches with it, as a tip's card
    // or the puffs of a thought bubble, whose rim and trail reach past its rectangle, counts too. Held to its
    // rectangle alone, a bubble's puffs were cut by the edge of the screen, and two tips' frames lay against
    // each other. A picture behind it that does not stretch with it, as sparkles that turn, does not.
    if (_reachedTree != Node::StructureChanges())
        ListReached();
    const auto isFace = [&own](const Node& child, const Rect& drawn) {
        return child.AnchorMin() == Vec2(0, 0) && child.AnchorMax() == Vec2(1, 1) &&
               drawn.Contains(own.min) && drawn.Contains(own.max);
    };
    Rect whole = own;
    // The turn of the node above each part, summed over every node above it, once for all of its children:
    // one for the children of the node, and one for the children of the child walked last.
    std::optional<float> turns[REACHED_DEPTH];
    // The parts below a child that is left out, with its own area or inactive, are left out with it.
    bool childLeftOut = false;
    for (const Reached& reached : _reached) {
        const Node& child = *reached.node;
        const Node& below = *reached.below;
        const bool leftOut = !child.IsActive() || reached.ownArea;
        if (reached.depth == 1) {
            turns[1].reset();
            childLeftOut = leftOut;
        } else if (childLeftOut) {
            continue;
        }
        if (leftOut)
            continue;
        std::optional<float>& belowTurn = turns[reached.depth - 1];
        // Upright within half a degree; the turn is asked only of a picture, and summed as `Rotation` sums
        // it.
        const auto upright = [&child, &below, &belowTurn] {
            if (!belowTurn)
                belowTurn = below.Rotation();
            const float turn =
                below.ToWorld().Determinant() < 0 ? -child.LocalRotation() : child.LocalRotation();
            const float turned = std::fmod(std::abs(*belowTurn + turn), 90.0f);
            return std::min(turned, 90 - turned) < 0.5f;
        };
        if (const Image* image = reached.image; image && image->IsActiveAndEnabled() && upright() &&
                                                !image->DrawnRect(child.LocalRect()).IsEmpty()) {
            const Rect drawn = child.WorldRect();
            if (!drawn.IsEmpty() &&
                (!(drawn.Contains(own.min) && drawn.Contains(own.max)) ||
                 (withFace && isFace(child, drawn))) &&
                !(own.Contains(drawn.min) && own.Contains(drawn.max)))
                whole = whole.Including(drawn.min).Including(drawn.max);
        }
    }
    return whole;
}

std::vector<Rect> KeepClear::AreasToAvoid(const Node* self) {
    return AreasToAvoid(self, nullptr);
}

void KeepClear::LookAtShown() {
    // Many floating things ask in a frame; the areas are looked at once a frame, and what moves later in it
    // is seen in the next, but for the floating things themselves: each says when it moves, and is seen
    // where it stands now.
    Looked& looked = TheLook();
    if (const int64_t frame = Time::FrameCount(); std::exchange(looked.frame, frame) != frame) {
        ++looked.look;
        ++looked.stamp;
        looked.shown.clear();
        looked.standing.clear();
        looked.moved.clear();
        for (KeepClear* area : InstanceList<KeepClear>::All())
            if (area->IsShown())
                if (const Rect rect = area->Area(); !rect.IsEmpty()) {
                    area->_look = looked.look;
                    area->_shownIndex = static_cast<uint32_t>(looked.shown.size());
                    area->_hasMoved = false;
                    // Its transform has just been worked out, so from here on it hears of every move.
                    if (area->_floats)
                        area->GetNode().ReportMoves();
                    looked.shown.push_back({area, rect});
                    looked.standing.push_back(rect);
                }
        looked.onGrid = looked.shown.size() >= GRID_FROM;
        if (looked.onGrid) {
            const Vec2 screen = glm::max(Screen::Size(), Vec2(1));
            looked.grid.Reset(Rect{-screen, 2.0f * screen},
                              std::max(screen.x, screen.y) / CELLS_ACROSS_SCREEN);
            for (const Rect& rect : looked.standing)
                looked.grid.Add(rect);
        }
    }
    for (const uint32_t index : looked.moved)
        if (KeepClear* area = looked.shown[index].area) {
            area->_hasMoved = false;
            if (area->_floats)
                area->GetNode().ReportMoves();
            looked.standing[index] = StandsNow(looked.shown[index]);
            if (looked.onGrid)
                looked.grid.Move(index, looked.standing[index]);
        }
    looked.moved.clear();
}

uint64_t KeepClear::ShownStamp() {
    LookAtShown();
    return TheLook().stamp;
}

std::vector<Rect> KeepClear::FixedAreas(const std::function<bool(const KeepClear&)>& skip) {
    LookAtShown();
    std::vector<Rect> areas;
    for (const Shown& entry : TheLook().shown)
        if (entry.area && !entry.area->Floats() && (!skip || !skip(*entry.area)))
            areas.push_back(entry.rect);
    return areas;
}

bool KeepClear::StandsAlongEdge(const Rect& area, const Rect& screen) {
    // Within this share of the screen's smaller side of an edge, and over no more than half of it.
    constexpr float EDGE_BAND_SHARE = 0.1f;
    const Rect inner = screen.Expanded(-Vec2(std::min(screen.Width(), screen.Height()) * EDGE_BAND_SHARE));
    const bool alongEdge = area.min.x < inner.min.x || area.min.y < inner.min.y || area.max.x > inner.max.x ||
                           area.max.y > inner.max.y;
    return alongEdge && area.Width() * area.Height() <= screen.Width() * screen.Height() / 2;
}

std::vector<Rect> KeepClear::EdgeAreas(const Rect& screen,
                                       const std::function<bool(const KeepClear&)>& skip) {
    // What hangs from a row or a column along the edge stands with it, as a festival's strip below the
    // experience bar does, or a timer below its offer: an area that comes within this share of the screen's
    // smaller side of one that stands along the edge, and itself covers no more than half the screen. Not a
    // popup over the middle of the screen with a dimmer of its own, as a discovery's card, whose top comes
    // close under the counters on a wide screen: it is a screen of its own all the same, and taken for the
    // HUD, it sent the view off across the rock to bring what the view was about clear of it.
    constexpr float HANGING_GAP_SHARE = 0.03f;
    const float gap = std::min(screen.Width(), screen.Height()) * HANGING_GAP_SHARE;
    std::vector<Rect> along;
    std::vector<Rect> rest;
    LookAtShown();
    for (const Shown& entry : TheLook().shown) {
        if (!entry.area || entry.area->Floats() || (skip && skip(*entry.area)))
            continue;
        const Rect& area = entry.rect;
        if (StandsAlongEdge(area, screen))
            along.push_back(area);
        else if (area.Width() * area.Height() <= screen.Width() * screen.Height() / 2 &&
                 !(area.Contains(screen.Centre()) && Shade::ShadesScreenOf(entry.area->GetNode())))
            rest.push_back(area);
    }
    for (bool found = true; found;) {
        found = false;
        for (auto hanging = rest.begin(); hanging != rest.end();) {
            const Rect near = hanging->Expanded(Vec2(gap));
            if (std::ranges::any_of(along, [&](const Rect& area) { return Covered(near, area) > 0; })) {
                along.push_back(*hanging);
                hanging = rest.erase(hanging);
                found = true;
            } else {
                ++hanging;
            }
        }
    }
    return along;
}

const KeepClear* KeepClear::OwnArea(const Node* self) {
    // Which areas are of the last look, and their places in it, change only with a new look or as one of
    // them goes or comes to float or stops, which the stamp hears of; what lies below `self` only with the
    // tree, and a node that goes changes the tree before another can take its place in memory.
    Looked::Own& kept = TheLook().own;
    if (const uint64_t tree = Node::StructureChanges(); kept.self != self || kept.look != TheLook().look ||
                                                        kept.stamp != TheLook().stamp || kept.tree != tree)
        kept = {self, TheLook().look, TheLook().stamp, tree, FindOwnArea(self)};
    return kept.area;
}

const KeepClear* KeepClear::FindOwnArea(const Node* self) {
    // Found by walking down from `self`, which costs what it holds rather than what the screen shows.
    // Destroyed and inactive nodes are walked too: what was shown counts until the frame ends.
    const KeepClear* own = nullptr;
    const auto visit = [&own](const auto& visit, const Node& node) -> void {
        for (const auto& component : node.ComponentSpan())
            if (const auto* area = dynamic_cast<const KeepClear*>(component.get());
                area && area->Floats() && area->IsAmongLooked() &&
                (!own || area->_shownIndex > own->_shownIndex))
                own = area;
        for (const auto& child : node.ChildSpan())
            visit(visit, *child);
    };
    if (self)
        visit(visit, *self);
    return own;
}

Rect KeepClear::StandsNow(const Shown& entry) {
    // A floating thing may have made way already in this frame: where it stands now, not where it stood when
    // the frame began, or two that make way for it at once would take the same place.
    return entry.area->Floats() ? entry.area->Area() : entry.rect;
}

bool KeepClear::IsAvoidedBy(const KeepClear& area, const Node* self, const KeepClear* own) {
    if (own && area.Floats()) {
        // One that leads is made way for whenever it came, and makes way for none that does not lead.
        if (area._leads != own->_leads)
            return area._leads;
        if (area._serial > own->_serial)
            return false;
    }
    const Node& node = area.GetNode();
    return !self || (!node.IsWithin(*self) && !self->IsWithin(node));
}

std::vector<Rect> KeepClear::AreasToAvoid(const Node* self, const Rect* near) {
    LookAtShown();
    Looked& looked = TheLook();
    const KeepClear* own = OwnArea(self);
    std::vector<Rect> areas;
    const auto consider = [&](uint32_t index) {
        const Shown& entry = looked.shown[index];
        const Rect& rect = looked.standing[index];
        // Asked about one part of the screen, the areas elsewhere are passed over before the tree is climbed.
        if (entry.area && (!near || Covered(*near, rect) > 0) && IsAvoidedBy(*entry.area, self, own))
            areas.push_back(rect);
    };
    if (near) {
        ForEachNear(looked, *near, consider);
    } else {
        for (uint32_t index = 0; index < looked.shown.size(); ++index)
            consider(index);
    }
    return areas;
}

Vec2 KeepClear::FindPlace(const Rect& rect, const Node* self, std::span<const Rect> alsoAvoid,
                          const Rect& bounds, bool* clear) {
    LookAtShown();
    Looked& looked = TheLook();
    // Only the areas around the rectangle, and around the places that their edges lead to, can cover it
    // wherever the search takes it: the others are left out, which changes nothing of what it finds. That
    // reach is taken from every area around it, those that it need not keep clear of among them, and so may
    // be wider than it need be, but never narrower. The grid gives both in the order in which they were
    // looked at, which is the order of the sums; of those given, the ones beyond are left out as well, and
    // the rest keep their order. Every place that the search may take lies within that reach, so what it
    // finds clear of these is clear of all, and what it finds covered is covered by one of them.
    const Vec2 inside = IntoBounds(rect, bounds);
    const Rect farther = Around(rect, FARTHER);
    static std::vector<Rect> around;
    around.clear();
    ForEachNear(looked, farther, [&](uint32_t index) {
        if (const Rect& standing = looked.standing[index]; Covered(farther, standing) > 0)
            around.push_back(standing);
    });
    for (const Rect& given : alsoAvoid)
        if (Covered(farther, given) > 0)
            around.push_back(given);
    const Rect reach = ReachOfEdges(rect, inside, farther, around);
    const Rect both{glm::min(farther.min, reach.min), glm::max(farther.max, reach.max)};
    const KeepClear* own = OwnArea(self);
    static std::vector<Rect> areas;
    areas.clear();
    ForEachNear(looked, both, [&](uint32_t index) {
        if (const Rect& standing = looked.standing[index];
            Covered(both, standing) > 0 && IsAvoidedBy(*looked.shown[index].area, self, own))
            areas.push_back(standing);
    });
    for (const Rect& given : alsoAvoid)
        if (Covered(both, given) > 0)
            areas.push_back(given);
    return ShiftClear(rect, areas, bounds, clear);
}

bool KeepClear::IsClear(const Rect& rect, const Node* self, std::span<const Rect> alsoAvoid) {
    if (!IsClearOf(rect, alsoAvoid))
        return false;
    // As `AreasToAvoid` about `rect`, without the list: an area that covers some of it and is kept clear of.
    LookAtShown();
    Looked& looked = TheLook();
    const KeepClear* own = OwnArea(self);
    bool clear = true;
    ForEachNear(looked, rect, [&](uint32_t index) {
        if (clear && Covered(rect, looked.standing[index]) > 0 &&
            IsAvoidedBy(*looked.shown[index].area, self, own))
            clear = false;
    });
    return clear;
}

bool KeepClear::IsClearOf(const Rect& rect, std::span<const Rect> areas) {
    return std::ranges::all_of(areas, [&rect](const Rect& area) { return Covered(rect, area) <= 0; });
}

Vec2 KeepClear::ShiftClear(const Rect& rect, std::span<const Rect> areas, const Rect& bounds, bool* clear) {
    // Into the bounds first, as far as the rectangle fits in them.
    const Vec2 inside = IntoBounds(rect, bounds);
    const Rect placed{rect.min + inside, rect.max + inside};
    // What each area covers is never less than nothing, so the rectangle is clear there when none covers any.
    const bool clearInside =
        std::ranges::all_of(areas, [&](const Rect& area) { return Covered(placed, area) <= 0; });
    if (clear)
        *clear = clearInside;
    if (clearInside)
        return inside;

    // The places worth trying lie just past an edge of some area, on either axis or both, or where the
    // rectangle already is; of those inside the bounds, the least covered wins, and of those the nearest.
    // Only the edges of the areas close by are tried, and those a little farther off where they leave it
    // covered: a place much farther away would no longer say what it is beside.
    const auto fitsAlong = [&](int axis, float shift) {
        constexpr float SLACK = 0.5f;
        return rect.min[axis] + shift >= bounds.min[axis] - SLACK &&
               rect.max[axis] + shift <= bounds.max[axis] + SLACK;
    };
    std::optional<Vec2> best;
    float bestCovered = std::numeric_limits<float>::max();
    // Kept from one search to the next, so that a search allocates little; only the main thread searches.
    static std::vector<Rect> nearby;
    static std::vector<uint64_t> alongX;
    static std::vector<uint64_t> alongY;
    static std::vector<char> madeX;
    static std::vector<char> madeY;
    static std::vector<float> xs;
    static std::vector<float> ys;
    static std::vector<char> fitsAcross;
    const auto search = [&](const Rect& near) {
        ShiftsToTry(rect, inside, near, areas, xs, ys);
        // The areas that cover none of the places tried add nothing to any sum, and are left out of them.
        const Rect reach = Reach(rect, xs, ys);
        nearby.clear();
        for (const Rect& area : areas)
            if (Covered(reach, area) > 0)
                nearby.push_back(area);
        // For each shift along an axis, a bit for each of those that the moved rectangle overlaps along that
        // axis. A place is covered only by those that it overlaps along both, and the others add nothing to
        // its sum, so it is summed over those alone, in the same order, to the same bits. A shift's bits are
        // made the first time that a place along it is summed, as many places are passed over or given up
        // before their sum begins.
        const size_t words = (nearby.size() + 63) / 64;
        const auto prepare = [&](std::vector<uint64_t>& bits, std::vector<char>& made, size_t shifts) {
            bits.resize(shifts * words);
            made.assign(shifts, 0);
        };
        const auto overlaps = [&](std::vector<uint64_t>& bits, std::vector<char>& made,
                                  const std::vector<float>& shifts, int axis, size_t i) {
            uint64_t* row = &bits[i * words];
            if (!std::exchange(made[i], 1)) {
                std::fill(row, row + words, 0);
                const float low = rect.min[axis] + shifts[i];
                const float high = rect.max[axis] + shifts[i];
                for (size_t j = 0; j < nearby.size(); ++j)
                    if (std::min(high, nearby[j].max[axis]) - std::max(low, nearby[j].min[axis]) > 0)
                        row[j / 64] |= uint64_t{1} << (j % 64);
            }
            return row;
        };
        prepare(alongX, madeX, xs.size());
        prepare(alongY, madeY, ys.size());
        // Whether each shift up or down fits is the same in every column.
        fitsAcross.resize(ys.size());
        for (size_t j = 0; j < ys.size(); ++j)
            fitsAcross[j] = fitsAlong(1, ys[j]);
        float bestDistance = std::numeric_limits<float>::max();
        constexpr float ALIKE = 0.5f;
        // Farther than the best along one axis is at least as far in all, but for the roundings of a length.
        const auto fartherAlong = [&](float shift) { return std::abs(shift) > bestDistance * (1 + 1e-5f); };
        for (size_t i = 0; i < xs.size(); ++i) {
            // A column of places that do not fit across, or, once the best is so little covered that only a
            // nearer place can win, of places all farther, is passed over: nothing in it could have won.
            if (!fitsAlong(0, xs[i]) || (bestCovered - ALIKE <= 0 && fartherAlong(xs[i])))
                continue;
            for (size_t j = 0; j < ys.size(); ++j) {
                const Vec2 shift{xs[i], ys[j]};
                if (!fitsAcross[j] || (bestCovered - ALIKE <= 0 && fartherAlong(ys[j])))
                    continue;
                const float distance = glm::length(shift);
                // A place that is no nearer wins only when it is covered clearly less, and one that is nearer
                // when about as little. As the sum only grows, it is given up as soon as it can no longer
                // win, which changes nothing of what is found.
                const bool nearer = distance < bestDistance;
                const auto loses = [&](float sum) {
                    return nearer ? sum > bestCovered + ALIKE : sum >= bestCovered - ALIKE;
                };
                const Rect moved{rect.min + shift, rect.max + shift};
                float covered = 0;
                bool lost = loses(covered);
                const uint64_t* acrossX = lost ? nullptr : overlaps(alongX, madeX, xs, 0, i);
                const uint64_t* acrossY = lost ? nullptr : overlaps(alongY, madeY, ys, 1, j);
                for (size_t word = 0; word < words && !lost; ++word)
                    for (uint64_t both = acrossX[word] & acrossY[word]; both && !lost; both &= both - 1) {
                        covered += Covered(moved, nearby[word * 64 + std::countr_zero(both)]);
                        lost = loses(covered);
                    }
                if (!lost && (covered < bestCovered - ALIKE || (covered <= bestCovered + ALIKE && nearer))) {
                    best = shift;
                    bestCovered = covered;
                    bestDistance = distance;
                }
            }
        }
    };
    search(Around(rect, NEAR));
    if (bestCovered > 0)
        search(Around(rect, FARTHER));
    // The sum of what covers a place is nothing only where each area covers nothing of it, as the areas that
    // it does not overlap along both axes cover nothing either. The best was summed whole.
    if (clear)
        *clear = best && bestCovered <= 0;
    return best.value_or(inside);
}

Rect KeepClear::OutsideHudRows(const Rect& bounds, const Rect& screen, std::span<const Rect> hud, float gap) {
    // A row stands within this share of the screen's smaller side of the edge, and reaches no farther in
    // than twice that: the counters, the level bar and the buttons beside them, not the guide's panel nor a
    // menu at the foot, which reach farther in.
    constexpr float ROW_SHARE = 0.1f;
    const float band = std::min(screen.Width(), screen.Height()) * ROW_SHARE;
    Rect inside = bounds;
    for (const Rect& area : hud) {
        if (area.max.y >= screen.max.y - band && area.min.y >= screen.max.y - 2 * band)
            inside.max.y = std::min(inside.max.y, area.min.y - gap);
        if (area.min.y <= screen.min.y + band && area.max.y <= screen.min.y + 2 * band)
            inside.min.y = std::max(inside.min.y, area.max.y + gap);
    }
    return inside.max.y > inside.min.y ? inside : Rect{bounds.min, {bounds.max.x, bounds.min.y}};
}

} // namespace engine
