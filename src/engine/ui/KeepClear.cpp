#include "engine/ui/KeepClear.h"

#include "engine/scene/InstanceList.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RegisterComponent<KeepClear> REGISTERED;

uint64_t nextSerial = 0;

using Shown = KeepClear::Shown;

/// Never freed, as areas may outlive the program's statics.
std::vector<Shown>& AllShown() {
    static auto* shown = new std::vector<Shown>;
    return *shown;
}
int64_t shownFrame = -1;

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

/// The edges of the areas that overlap `near`, and the shift already found, as the shifts worth trying.
std::pair<std::vector<float>, std::vector<float>> ShiftsToTry(const Rect& rect, Vec2 inside, const Rect& near,
                                                              std::span<const Rect> areas) {
    std::vector<float> xs{inside.x};
    std::vector<float> ys{inside.y};
    for (const Rect& area : areas)
        if (Covered(near, area) > 0) {
            AddEdges(xs, rect.min.x, rect.max.x, area.min.x, area.max.x);
            AddEdges(ys, rect.min.y, rect.max.y, area.min.y, area.max.y);
        }
    return {std::move(xs), std::move(ys)};
}

} // namespace

void KeepClear::Describe(Fields<KeepClear>& fields) {
    fields.Optional("floats", &KeepClear::_floats);
    fields.Optional("margin", &KeepClear::_margin);
}

KeepClear::KeepClear() : _serial(nextSerial++) {
    InstanceList<KeepClear>::Add(this);
    // A new area is looked at again even within the frame of the last look, as on a stage that starts over.
    shownFrame = -1;
}

KeepClear::~KeepClear() {
    InstanceList<KeepClear>::Remove(this);
    std::erase_if(AllShown(), [this](const Shown& entry) { return entry.area == this; });
}

bool KeepClear::IsShown() const {
    if (!IsActiveAndEnabled() || _standsAside)
        return false;
    const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() && canvas->Root()->IsActiveAndEnabled();
}

Rect KeepClear::Area() const {
    const Rect rect = GetNode().WorldRect();
    return rect.Expanded(Vec2(_margin * Canvas::DefaultScale()));
}

std::vector<Rect> KeepClear::AreasToAvoid(const Node* self) {
    return AreasToAvoid(self, nullptr);
}

void KeepClear::LookAtShown() {
    // Many floating things ask in a frame; the areas are looked at once a frame, and what moves later in it
    // is seen in the next.
    if (const int64_t frame = Time::FrameCount(); std::exchange(shownFrame, frame) != frame) {
        std::vector<Shown>& shown = AllShown();
        shown.clear();
        for (const KeepClear* area : InstanceList<KeepClear>::All())
            if (area->IsShown())
                if (const Rect rect = area->Area(); !rect.IsEmpty())
                    shown.push_back({area, rect});
    }
}

std::vector<Rect> KeepClear::FixedAreas(const std::function<bool(const KeepClear&)>& skip) {
    LookAtShown();
    std::vector<Rect> areas;
    for (const Shown& entry : AllShown())
        if (!entry.area->Floats() && (!skip || !skip(*entry.area)))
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
    // smaller side of one that stands along the edge, and itself covers no more than half the screen.
    constexpr float HANGING_GAP_SHARE = 0.03f;
    const float gap = std::min(screen.Width(), screen.Height()) * HANGING_GAP_SHARE;
    std::vector<Rect> along;
    std::vector<Rect> rest;
    for (const Rect& area : FixedAreas(skip)) {
        if (StandsAlongEdge(area, screen))
            along.push_back(area);
        else if (area.Width() * area.Height() <= screen.Width() * screen.Height() / 2)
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
    const KeepClear* own = nullptr;
    if (self)
        for (const Shown& entry : AllShown())
            if (entry.area->Floats() && entry.area->GetNode().IsWithin(*self))
                own = entry.area;
    return own;
}

Rect KeepClear::StandsNow(const Shown& entry) {
    // A floating thing may have made way already in this frame: where it stands now, not where it stood when
    // the frame began, or two that make way for it at once would take the same place.
    return entry.area->Floats() ? entry.area->Area() : entry.rect;
}

bool KeepClear::IsAvoidedBy(const KeepClear& area, const Node* self, const KeepClear* own) {
    if (own && area.Floats() && area._serial > own->_serial)
        return false;
    const Node& node = area.GetNode();
    return !self || (!node.IsWithin(*self) && !self->IsWithin(node));
}

std::vector<Rect> KeepClear::AreasToAvoid(const Node* self, const Rect* near) {
    LookAtShown();
    const KeepClear* own = OwnArea(self);
    std::vector<Rect> areas;
    for (const Shown& entry : AllShown()) {
        const Rect rect = StandsNow(entry);
        // Asked about one part of the screen, the areas elsewhere are passed over before the tree is climbed.
        if ((!near || Covered(*near, rect) > 0) && IsAvoidedBy(*entry.area, self, own))
            areas.push_back(rect);
    }
    return areas;
}

Vec2 KeepClear::FindPlace(const Rect& rect, const Node* self, std::span<const Rect> alsoAvoid,
                          const Rect& bounds) {
    LookAtShown();
    const std::vector<Shown>& shown = AllShown();
    // Only the areas around the rectangle, and around the places that their edges lead to, can cover it
    // wherever the search takes it: the others are left out, which changes nothing of what it finds. That
    // reach is taken from every area around it, those that it need not keep clear of among them, and so may
    // be wider than it need be, but never narrower.
    const Vec2 inside = IntoBounds(rect, bounds);
    const Rect farther = Around(rect, FARTHER);
    // Kept from one search to the next, as many floating things look in a frame; only the main thread looks.
    static std::vector<Rect> standing;
    static std::vector<Rect> around;
    standing.resize(shown.size());
    around.clear();
    for (size_t i = 0; i < shown.size(); ++i)
        if (standing[i] = StandsNow(shown[i]); Covered(farther, standing[i]) > 0)
            around.push_back(standing[i]);
    around.insert(around.end(), alsoAvoid.begin(), alsoAvoid.end());
    const auto [xs, ys] = ShiftsToTry(rect, inside, farther, around);
    const Rect reach = Reach(rect, xs, ys);
    const Rect both{glm::min(farther.min, reach.min), glm::max(farther.max, reach.max)};
    const KeepClear* own = OwnArea(self);
    std::vector<Rect> areas;
    for (size_t i = 0; i < shown.size(); ++i)
        if (Covered(both, standing[i]) > 0 && IsAvoidedBy(*shown[i].area, self, own))
            areas.push_back(standing[i]);
    areas.insert(areas.end(), alsoAvoid.begin(), alsoAvoid.end());
    return ShiftClear(rect, areas, bounds);
}

bool KeepClear::IsClear(const Rect& rect, const Node* self, std::span<const Rect> alsoAvoid) {
    const auto clearOf = [&rect](const Rect& area) { return Covered(rect, area) <= 0; };
    return std::ranges::all_of(AreasToAvoid(self, &rect), clearOf) && std::ranges::all_of(alsoAvoid, clearOf);
}

bool KeepClear::IsClearOf(const Rect& rect, std::span<const Rect> areas) {
    return std::ranges::all_of(areas, [&rect](const Rect& area) { return Covered(rect, area) <= 0; });
}

Vec2 KeepClear::ShiftClear(const Rect& rect, std::span<const Rect> areas, const Rect& bounds) {
    // Into the bounds first, as far as the rectangle fits in them.
    const Vec2 inside = IntoBounds(rect, bounds);
    const auto coveredAt = [&rect](Vec2 shift, std::span<const Rect> by) {
        const Rect moved{rect.min + shift, rect.max + shift};
        float covered = 0;
        for (const Rect& area : by)
            covered += Covered(moved, area);
        return covered;
    };
    if (coveredAt(inside, areas) <= 0)
        return inside;

    // The places worth trying lie just past an edge of some area, on either axis or both, or where the
    // rectangle already is; of those inside the bounds, the least covered wins, and of those the nearest.
    // Only the edges of the areas close by are tried, and those a little farther off where they leave it
    // covered: a place much farther away would no longer say what it is beside.
    const auto fits = [&](Vec2 shift) {
        constexpr float SLACK = 0.5f;
        return rect.min.x + shift.x >= bounds.min.x - SLACK && rect.max.x + shift.x <= bounds.max.x + SLACK &&
               rect.min.y + shift.y >= bounds.min.y - SLACK && rect.max.y + shift.y <= bounds.max.y + SLACK;
    };
    std::optional<Vec2> best;
    float bestCovered = std::numeric_limits<float>::max();
    // Kept between the two searches, so that the second allocates little.
    std::vector<Rect> nearby;
    const auto search = [&](const Rect& near) {
        const auto [xs, ys] = ShiftsToTry(rect, inside, near, areas);
        // The areas that cover none of the places tried add nothing to any sum, and are left out of them.
        const Rect reach = Reach(rect, xs, ys);
        nearby.clear();
        for (const Rect& area : areas)
            if (Covered(reach, area) > 0)
                nearby.push_back(area);
        float bestDistance = std::numeric_limits<float>::max();
        for (const float x : xs)
            for (const float y : ys) {
                const Vec2 shift{x, y};
                if (!fits(shift))
                    continue;
                const float covered = coveredAt(shift, nearby);
                const float distance = glm::length(shift);
                constexpr float ALIKE = 0.5f;
                if (covered < bestCovered - ALIKE ||
                    (covered <= bestCovered + ALIKE && distance < bestDistance)) {
                    best = shift;
                    bestCovered = covered;
                    bestDistance = distance;
                }
            }
    };
    search(Around(rect, NEAR));
    if (bestCovered > 0)
        search(Around(rect, FARTHER));
    return best.value_or(inside);
}

} // namespace engine
