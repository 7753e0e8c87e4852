#include "driver/View.h"

#include "driver/ContentCheck.h"
#include "driver/Script.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/input/PointerRouter.h"
#include "engine/io/Text.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextOverlaps.h"
#include "game/tutorial/SoftGuidanceView.h"

#include <limits>

namespace driver {
namespace {

constexpr float FAINTEST_ALPHA = 0.02f;
/// Across a target, in the order in which they are tried for a press.
constexpr std::array PROBES{0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.08f, 0.92f};
/// A list of all that can be pressed tries fewer, as it tries everything: three across and three down.
constexpr size_t LOOK_PROBES = 3;
/// Across the point at which an idle hint stands, in pixels: enough to touch a button that the point lies
/// on the edge of.
constexpr float IDLE_HINT_POINT = 4;
/// What covers more than this share of the screen is a dimmer or a blocker, which lies at every point: it is
/// never what an idle hint or a trail points at, though it lies where they point.
constexpr float WIDEST_POINTED_SHARE = 0.5f;

/// A press at a whole point lands in the middle of that pixel, half a point right and down. A point is only
/// chosen when what lies there is what the press will reach: on the edge of a fish, the half point can
/// already be inside the one behind it.
Vec2 Landing(Vec2 point) {
    return point + Vec2{0.5f, -0.5f};
}

void Walk(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    for (const Ref<Node>& child : node.Children())
        Walk(*child, visit);
}

/// The newest scene comes first, as it is usually on top.
void WalkStage(const std::function<void(Node&)>& visit) {
    const auto scenes = Stage::Current().Scenes();
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
        for (const Ref<Node>& root : (*scene)->Roots())
            Walk(*root, visit);
}

bool NameMatches(const std::string& name, std::string_view pattern) {
    return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
}

bool PathMatches(const Node& node, const std::vector<std::string>& path) {
    if (!NameMatches(node.Name(), path.back()))
        return false;
    auto wanted = path.rbegin() + 1;
    for (Ref<Node> above = node.Parent(); above && wanted != path.rend(); above = above->Parent())
        wanted += NameMatches(above->Name(), *wanted);
    return wanted == path.rend();
}

/// The size of a label's letters in interface units, the pixels of a screen of 1920 x 1080, when it is
/// below the smallest that the house style allows.
std::optional<float> SizeIfTooSmall(Label& label) {
    const Ref<Canvas> canvas = label.GetNode().GetInParents<Canvas>();
    const float perUnit = canvas ? canvas->Root()->ScaleFactor() : 1;
    const float size = label.GetTextLayout().FittedSize() * label.GetNode().WorldScale().y / perUnit;
    return size < ContentCheck::SMALLEST_TEXT - 0.5f ? std::optional(size) : std::nullopt;
}

bool TakesPresses(const Node& node) {
    return node.Get<IPointerDownHandler>() || node.Get<IPointerClickHandler>() || node.Get<IDragHandler>();
}

/// A control that catches a press and ignores it, as a greyed button or one whose popup is still coming in
/// does, while one that takes presses lies at or above what the press lands on.
Ref<Node> IgnoringControl(Ref<Node> hit) {
    while (hit && !TakesPresses(*hit))
        hit = hit->Parent();
    const Ref<Control> control = hit ? hit->Get<Control>() : nullptr;
    return control && !control->IsUsable() ? hit : nullptr;
}

} // namespace

View::View() {
    AddCanvases();
    for (const Ref<Scene>& scene : Stage::Current().Scenes())
        for (const Ref<Node>& root : scene->Roots())
            AddWorld(*root);
}

bool View::ShowsBesides(const std::string& target, const Node* besides) const {
    return std::ranges::any_of(
        Find(target), [besides](const Ref<Node>& node) { return !besides || !node->IsWithin(*besides); });
}

bool View::ShowsText(std::string_view text) const {
    return std::ranges::any_of(_shown,
                               [text](const auto& entry) { return Text::Contains(entry.second.text, text); });
}

std::string View::ExplainHidden(const std::string& target) {
    if (IsQuoted(target))
        return "no text on the screen has " + target;
    const auto path = Text::Split(target.substr(0, target.find('[')), '/');
    std::string reason = "there is no node " + target;
    WalkStage([&](Node& node) {
        if (!PathMatches(node, path))
            return;
        Ref<Node> inactive = &node;
        while (inactive && inactive->IsActive())
            inactive = inactive->Parent();
        reason = inactive ? fmt::format("{} is hidden: {} is inactive", node.Path(), inactive->Name())
                          : node.Path() + " draws nothing on the screen, or too few like it do";
    });
    return reason;
}

std::optional<std::string> View::WhyNotPictured(const std::string& target, const std::string& picture) const {
    const auto nodes = Find(target);
    if (nodes.empty())
        return ExplainHidden(target);
    std::vector<std::string> drawn;
    for (const Ref<Node>& node : nodes) {
        bool found = false;
        Walk(*node, [&](Node& below) {
            const auto shown = _shown.find(&below);
            if (shown == _shown.end() || shown->second.picture.empty())
                return;
            found = found || NameMatches(shown->second.picture, picture);
            drawn.push_back(shown->second.picture);
        });
        if (found)
            return std::nullopt;
    }
    return target + (drawn.empty() ? " draws no picture" : " draws " + Text::Join(drawn, ", "));
}

std::optional<std::string> View::WhyNotFitting(const std::string& target) const {
    const auto nodes = Find(target);
    if (nodes.empty())
        return ExplainHidden(target);
    std::vector<std::string> overflowing, overlapping;
    for (const Ref<Node>& node : nodes)
        Walk(*node, [&](Node& below) {
            const auto shown = _shown.find(&below);
            if (shown != _shown.end() && shown->second.overflows)
                overflowing.push_back(below.Path() + " \"" + shown->second.text + "\"");
            if (shown != _shown.end() && !shown->second.overlaps.empty())
                overlapping.push_back(below.Path() + " \"" + shown->second.text + "\" runs over " +
                                      shown->second.overlaps);
        });
    std::vector<std::string> reasons;
    if (!overflowing.empty())
        reasons.push_back("these texts do not fit their boxes: " + Text::Join(overflowing, ", "));
    if (!overlapping.empty())
        reasons.push_back("these texts run over what is beside them: " + Text::Join(overlapping, ", "));
    if (reasons.empty())
        return std::nullopt;
    return Text::Join(reasons, "; ");
}

std::optional<std::string> View::WhyCovered(const std::string& target) const {
    const Ref<Node> node = Require(target);
    const auto isOwn = [&](Node* item) {
        for (Ref<Node> at = item; at; at = at->Parent())
            if (&*at == &*node)
                return true;
        return false;
    };
    const auto drawn = [](const DisplayItem& item) -> std::optional<Rect> {
        const auto* label = dynamic_cast<const Label*>(item.graphic);
        if (!item.graphic || item.state.tint.a < FAINTEST_ALPHA || (label && label->Text().empty()))
            return std::nullopt;
        const Rect rect =
            item.transform.Bounds(item.rect).Intersection(item.state.clip.value_or(Screen::Bounds()));
        return rect.IsEmpty() ? std::nullopt : std::optional(rect);
    };
    const auto& items = _interface.Items();
    bool drawsAny = false;
    for (size_t own = 0; own < items.size(); ++own) {
        const auto ownRect = isOwn(items[own].node) ? drawn(items[own]) : std::nullopt;
        if (!ownRect)
            continue;
        drawsAny = true;
        for (size_t other = 0; other < items.size(); ++other) {
            const DisplayItem& over = items[other];
            const bool isAbove = over.state.sorting > items[own].state.sorting ||
                                 (over.state.sorting == items[own].state.sorting && other > own);
            if (!isAbove || isOwn(over.node))
                continue;
            // A touch along an edge is not a cover.
            const auto overRect = drawn(over);
            const Rect both = overRect ? overRect->Intersection(*ownRect) : Rect{};
            if (!both.IsEmpty() && both.Width() > 2 && both.Height() > 2)
                return fmt::format("{} is covered by {}", items[own].node->Path(), over.node->Path());
        }
    }
    return drawsAny ? std::nullopt : std::optional(target + " draws nothing on the screen's canvases");
}

Ref<Node> View::Require(const std::string& target, size_t turn) const {
    const auto nodes = Find(target);
    if (nodes.empty())
        throw Failure(ExplainHidden(target));
    return nodes[turn % nodes.size()];
}

std::optional<Vec2> View::CentreOf(const Ref<Node>& node) const {
    const auto shown = node ? _shown.find(&*node) : _shown.end();
    return shown == _shown.end() ? std::nullopt
                                 : std::optional(shown->second.shape.value_or(shown->second.rect).Centre());
}

Vec2 View::PressPoint(const std::string& target, Ref<Node>* pressed) const {
    if (const auto point = ParsePoint(target))
        return *point;
    const Ref<Node> first = Require(target);
    std::optional<std::string> ignoring;
    for (const Ref<Node>& node : Find(target))
        if (const auto point = ReachPoint(node)) {
            const Ref<Node> control = IgnoringControl(PointerRouter::HitAt(Landing(*point), _interface));
            if (!control) {
                if (pressed)
                    *pressed = node;
                return *point;
            }
            ignoring = ignoring.value_or(control->Path() + " does not answer presses now");
        }
    if (ignoring)
        throw Failure(*ignoring);
    const Ref<Node> cover = PointerRouter::HitAt(*CentreOf(first), _interface);
    throw Failure(first->Path() + (cover ? " is covered by " + cover->Path() : " does not take presses"));
}

std::optional<Vec2> View::ReachPoint(const Ref<Node>& node, size_t probes) const {
    const Shown& shown = _shown.at(&*node);
    const Rect rect = shown.shape.value_or(shown.rect);
    // A point reaches the node where a press there lands on it, or, for a label, on the button that it lies
    // on or that lies behind it in that button. Where some points land on the node itself, only those count:
    // a button still coming in, small within its popup, is not pressed through the popup around it.
    const auto landsOn = [&](Vec2 point) {
        Ref<Node> hit = PointerRouter::HitAt(Landing(point), _interface);
        if (hit && hit->IsWithin(*node))
            return 2;
        while (hit && !TakesPresses(*hit))
            hit = hit->Parent();
        return hit && node->IsWithin(*hit) ? 1 : 0;
    };
    std::vector<std::pair<Vec2, int>> probed;
    int bestLanding = 0;
    for (const float y : std::span(PROBES).first(probes))
        for (const float x : std::span(PROBES).first(probes)) {
            const Vec2 point = glm::floor(rect.min + rect.Size() * Vec2{x, y});
            probed.emplace_back(point, landsOn(point));
            bestLanding = std::max(bestLanding, probed.back().second);
        }
    if (bestLanding == 0)
        return std::nullopt;
    std::vector<Vec2> open;
    std::vector<Vec2> shut;
    for (const auto& [point, landing] : probed)
        (landing == bestLanding ? open : shut).push_back(point);
    // As a person aims at the middle of what shows of a thing, well clear of what lies over the rest of it
    // (a fish that bobs in front of a pot may cover by the next moment a point at its edge): of the points
    // that reach it, the one farthest from any that does not; of equally far ones, the first tried, which is
    // the middle of a thing that nothing covers.
    const auto clearance = [&](Vec2 point) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const Vec2 other : shut)
            nearest = std::min(nearest, glm::distance(point, other));
        return nearest;
    };
    std::optional<Vec2> best;
    float bestClearance = -1;
    for (const Vec2 point : open)
        if (const float clear = clearance(point); clear > bestClearance) {
            best = point;
            bestClearance = clear;
        }
    return best;
}

std::vector<View::Pointer> View::Pointers() const {
    std::vector<Pointer> pointers;
    WalkStage([&](Node& node) {
        // An idle hint is about a thing of the pond or a button of the HUD, and its text stands clear of it:
        // while the text shows, the hint points at what lies at that point.
        if (const Ref<game::SoftGuidanceView> hint = node.Get<game::SoftGuidanceView>()) {
            const Ref<Node> text = node.FindDescendant("Text");
            if (const auto aim = hint->AimPoint(); aim && text && _shown.contains(&*text))
                pointers.push_back({"IdleHint", Rect::FromCentre(*aim, Vec2(IDLE_HINT_POINT)), true});
            return;
        }
        const bool isTrail = node.Name() == "DragToHint";
        if ((!isTrail && node.Name() != "TapHint" && node.Name() != "DragHint") || !_shown.contains(&node))
            return;
        const Ref<Node> ring = node.FindDescendant("Ring");
        const auto shownRing = ring ? _shown.find(&*ring) : _shown.end();
        pointers.push_back({node.Name(),
                            shownRing != _shown.end() ? shownRing->second.rect : _shown.at(&node).rect,
                            isTrail});
    });
    return pointers;
}

bool View::IsPointedAt(const Node& node) const {
    return ShowsOwnArrow(node) || std::ranges::any_of(Pointers(), [&](const Pointer& pointer) {
               return IsPointedAt(node, pointer);
           });
}

bool View::ShowsOwnArrow(const Node& node) const {
    // A thing of the pond that asks for a tap, such as an egg that is ready, raises an arrow of its own
    // over itself, in place of a hint's ring.
    if (!TakesPresses(node) || node.GetInParents<Canvas>())
        return false;
    bool shows = false;
    for (const auto& child : node.ChildSpan())
        Walk(*child,
             [&](Node& below) { shows = shows || (below.Name() == "Pointer" && _shown.contains(&below)); });
    return shows;
}

bool View::IsPointedAt(const Node& node, const Pointer& pointer) const {
    const Rect area = _shown.at(&node).rect;
    if (!pointer.isTrail)
        return area.Contains(pointer.rect.Centre());
    const Rect screen = Screen::Bounds();
    return area.Width() * area.Height() <= screen.Width() * screen.Height() * WIDEST_POINTED_SHARE &&
           !pointer.rect.Intersection(area).IsEmpty();
}

std::optional<std::string> View::WhyNotPointedAt(const std::string& target) const {
    const std::vector<Ref<Node>> nodes = Find(target);
    if (nodes.empty())
        return ExplainHidden(target);
    if (std::ranges::any_of(nodes, [this](const Ref<Node>& node) { return IsPointedAt(*node); }))
        return std::nullopt;
    std::vector<std::string> seen;
    for (const Pointer& pointer : Pointers())
        seen.push_back(fmt::format("{} at {:.0f},{:.0f}", pointer.name, pointer.rect.Centre().x,
                                   Screen::Size().y - pointer.rect.Centre().y));
    const Rect area = _shown.at(&*nodes.front()).rect;
    return fmt::format("no pointer is on {} ({:.0f},{:.0f} {:.0f}x{:.0f}){}", target, area.min.x,
                       Screen::Size().y - area.max.y, area.Width(), area.Height(),
                       seen.empty() ? ": none shows" : ": " + Text::Join(seen, ", "));
}

std::optional<Vec2> View::ParsePoint(const std::string& target) {
    const auto numbers = Text::Split(target, ',');
    const auto x = Text::TryParseFloat(numbers.front()), y = Text::TryParseFloat(numbers.back());
    return numbers.size() == 2 && x && y ? std::optional(Vec2{*x, Screen::Size().y - *y}) : std::nullopt;
}

std::vector<Vec2> View::Pressables() const {
    std::vector<Vec2> points;
    WalkStage([&](Node& node) {
        if (const auto centre = CentreOf(&node); centre && TakesPresses(node))
            if (const Ref<Node> hit = PointerRouter::HitAt(*centre, _interface); hit && hit->IsWithin(node))
                points.push_back(*centre);
    });
    return points;
}

std::optional<Vec2> View::PlaceInWorld(const std::string& target) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || IsQuoted(target))
        return std::nullopt;
    const auto path = Text::Split(target.substr(0, target.find('[')), '/');
    const Affine toScreen = camera->WorldToScreen();
    std::optional<Rect> place;
    WalkStage([&](Node& node) {
        if (place || !node.IsActiveInHierarchy() || !PathMatches(node, path))
            return;
        Walk(node, [&](Node& below) {
            if (!below.IsActiveInHierarchy() || below.Get<Canvas>())
                return;
            for (const Ref<Renderer>& renderer : below.GetAll<Renderer>())
                if (renderer->IsEnabled()) {
                    const Rect rect = toScreen.Bounds(renderer->Bounds());
                    place = place ? place->Including(rect) : rect;
                }
        });
    });
    return place ? std::optional(place->Centre()) : std::nullopt;
}

std::vector<Vec2> View::OpenWater() const {
    // A grid over the screen; the HUD's buttons take what they cover.
    constexpr int ACROSS = 13, DOWN = 8;
    const Vec2 size = Screen::Size();
    const std::vector<Vec2> taken = Pressables();
    std::vector<std::pair<float, Vec2>> open;
    for (int column = 0; column < ACROSS; ++column)
        for (int row = 0; row < DOWN; ++row) {
            const Vec2 point = glm::floor(
                size * Vec2{0.04f + 0.92f * column / (ACROSS - 1), 0.08f + 0.84f * row / (DOWN - 1)});
            // What takes hold of the view draws nothing itself, unlike all that lies on the water.
            if (const Ref<Node> hit = PointerRouter::HitAt(Landing(point), _interface);
                hit && _shown.contains(&*hit))
                continue;
            float nearest = std::numeric_limits<float>::max();
            for (const Vec2 other : taken)
                nearest = std::min(nearest, glm::distance(point, other));
            open.emplace_back(nearest, point);
        }
    std::ranges::sort(open, std::greater{}, &std::pair<float, Vec2>::first);
    std::vector<Vec2> points;
    for (const auto& [distance, point] : open)
        points.push_back(point);
    return points;
}

std::string View::Look() const {
    std::string out;
    std::unordered_map<std::string, std::vector<Ref<Node>>> sameNames;
    const std::vector<Pointer> pointers = Pointers();
    // Only a name that shows more than once needs the number of its target.
    std::unordered_map<std::string, int> nameCounts;
    for (const auto& [node, shown] : _shown)
        ++nameCounts[node->Name()];
    WalkStage([&](Node& node) {
        if (!_shown.contains(&node) || !TakesPresses(node))
            return;
        const auto point = ReachPoint(&node, LOOK_PROBES);
        if (!point)
            return;
        std::string text;
        Json::Array shows;
        Walk(node, [&](Node& below) {
            const auto shown = _shown.find(&below);
            if (shown == _shown.end() || &below == &node)
                return;
            if (text.empty())
                text = shown->second.text;
            if (!below.Name().empty() && std::ranges::find(shows, Json(below.Name())) == shows.end())
                shows.emplace_back(below.Name());
        });
        std::vector<std::string> names;
        for (Ref<Node> above = &node; above; above = above->Parent())
            if (!above->Name().empty())
                names.insert(names.begin(), above->Name());
        Json line = Json::MakeObject();
        line["path"] = Text::Join(names, "/");
        // The target that names this one among those with the same path, as long as they all show.
        auto [found, isNew] = sameNames.try_emplace(line["path"].AsString());
        if (isNew && nameCounts[node.Name()] > 1)
            found->second = Find(found->first);
        const std::vector<Ref<Node>>& same = found->second;
        if (same.size() > 1)
            line["target"] = fmt::format("{}[{}]", line["path"].AsString(),
                                         std::ranges::find(same, Ref<Node>(&node)) - same.begin() + 1);
        line["at"] = fmt::format("{:.0f},{:.0f}", point->x, Screen::Size().y - point->y);
        if (!text.empty())
            line["text"] = text;
        if (!shows.empty())
            line["shows"] = std::move(shows);
        Json::Array pointedBy;
        for (const Pointer& pointer : pointers)
            if (IsPointedAt(node, pointer))
                pointedBy.emplace_back(pointer.name);
        if (!pointedBy.empty())
            line["pointed"] = std::move(pointedBy);
        out += line.Dump() + "\n";
    });
    return out;
}

std::string View::Tree(const std::string& target) const {
    std::unordered_set<const Node*> moving;
    WalkStage([&](Node& node) {
        for (const Ref<ClipPlayer>& player : node.GetAll<ClipPlayer>())
            if (player->IsActiveAndEnabled())
                for (const Ref<Node>& carried : player->NodesOnTheirWay())
                    moving.insert(&*carried);
    });
    std::string out;
    if (!target.empty()) {
        const Ref<Node> node = Require(target);
        bool carried = false;
        for (Ref<Node> above = node->Parent(); above && !carried; above = above->Parent())
            carried = moving.contains(&*above);
        Print(*node, 0, moving, carried, out);
    } else
        for (const Ref<Scene>& scene : Stage::Current().Scenes())
            for (const Ref<Node>& root : scene->Roots())
                Print(*root, 0, moving, false, out);
    return out;
}

std::string View::Outline() const {
    std::string out;
    for (const Ref<Scene>& scene : Stage::Current().Scenes())
        for (const Ref<Node>& root : scene->Roots())
            PrintAll(*root, 0, out);
    return out;
}

void View::AddCanvases() {
    for (const DisplayItem& item : _interface.Items()) {
        const Rect rect =
            item.transform.Bounds(item.rect).Intersection(item.state.clip.value_or(Screen::Bounds()));
        const Ref<Label> label = Ref(item.graphic).As<Label>();
        if (item.state.tint.a < FAINTEST_ALPHA || (label && label->Text().empty()))
            continue;
        Add(*item.node, rect);
        if (label && _shown.contains(item.node)) {
            // A line break reads as the blank it stands in for: a script finds words by what they say,
            // wherever their lines break.
            std::string text = label->PlainText();
            std::ranges::replace(text, '\n', ' ');
            _shown.at(item.node).text = std::move(text);
            _shown.at(item.node).overflows = label->GetTextLayout().Overflows();
            _shown.at(item.node).tooSmall = SizeIfTooSmall(*label);
        }
        if (const Ref<Image> image = Ref(item.graphic).As<Image>();
            image && image->GetSprite() && _shown.contains(item.node))
            _shown.at(item.node).picture = image->GetSprite()->Key();
    }
    for (const TextOverlap& overlap : FindTextOverlaps(_interface))
        if (const auto shown = _shown.find(&*overlap.text);
            shown != _shown.end() && shown->second.overlaps.empty())
            shown->second.overlaps =
                overlap.other->Name().empty() ? overlap.other->Path() : overlap.other->Name();
}

void View::AddWorld(Node& node) {
    if (!node.IsActiveInHierarchy() || node.Get<Canvas>())
        return;
    const Ref<Camera> camera = Camera::Main();
    const Affine toScreen = camera ? camera->WorldToScreen() : Camera::Projection({}, Camera::DEFAULT_SIZE);
    for (const Ref<Renderer>& renderer : node.GetAll<Renderer>()) {
        if (!renderer->IsEnabled())
            continue;
        Add(node, toScreen.Bounds(renderer->Bounds()));
        const Ref<SpriteRenderer> sprite = renderer.As<SpriteRenderer>();
        if (sprite && sprite->GetSprite() && _shown.contains(&node))
            _shown.at(&node).picture = sprite->GetSprite()->Key();
    }
    for (const Ref<Collider>& collider : node.GetAll<Collider>())
        if (collider->IsEnabled())
            Add(node, toScreen.Bounds(collider->Bounds()), true);
    if (const Ref<WorldText> text = node.Get<WorldText>(); text && _shown.contains(&node))
        _shown.at(&node).text = text->PlainText();
    for (const auto& child : node.ChildSpan())
        AddWorld(*child);
}

void View::Add(Node& node, Rect rect, bool isShape) {
    rect = rect.Intersection(Screen::Bounds());
    if (rect.IsEmpty())
        return;
    for (Ref<Node> holder = &node; holder; holder = holder->Parent()) {
        Shown& shown = _shown.try_emplace(&*holder, rect).first->second;
        shown.rect = shown.rect.Including(rect);
        if (isShape)
            shown.shape = shown.shape.value_or(rect).Including(rect);
        else if (holder == &node)
            shown.drawn = shown.drawn.value_or(rect).Including(rect);
    }
}

std::vector<Ref<Node>> View::Find(const std::string& target) const {
    // Alternatives, in the order given: a press goes to the first of them that takes it. A bar inside a
    // quoted text is part of the text.
    size_t bar = target.npos;
    for (size_t at = 0, quotes = 0; at < target.size() && bar == target.npos; ++at)
        if (target[at] == '"')
            ++quotes;
        else if (target[at] == '|' && quotes % 2 == 0)
            bar = at;
    if (bar != target.npos) {
        std::vector<Ref<Node>> found = FindOne(target.substr(0, bar));
        for (const Ref<Node>& node : Find(target.substr(bar + 1)))
            if (std::ranges::find(found, node) == found.end())
                found.push_back(node);
        return found;
    }
    return FindOne(target);
}

std::vector<Ref<Node>> View::FindOne(const std::string& target) const {
    const size_t bracket = target.ends_with(']') ? target.rfind('[') : target.npos;
    const std::string pattern = target.substr(0, bracket);
    const auto path = Text::Split(pattern, '/');

    // A label that reads exactly so comes before one that merely has the words in it.
    std::vector<Ref<Node>> found, partly;
    WalkStage([&](Node& node) {
        const auto shown = _shown.find(&node);
        if (shown == _shown.end())
            return;
        if (IsQuoted(pattern) ? shown->second.text == Unquoted(pattern) : PathMatches(node, path))
            found.emplace_back(&node);
        else if (IsQuoted(pattern) && Text::Contains(shown->second.text, Unquoted(pattern)))
            partly.emplace_back(&node);
    });
    found.insert(found.end(), partly.begin(), partly.end());

    if (bracket == target.npos)
        return found;
    if (target.substr(bracket) == "[pointed]") {
        // The smallest first: the thing itself rather than a group that holds it.
        std::erase_if(found, [this](const Ref<Node>& node) { return !IsPointedAt(*node); });
        std::ranges::stable_sort(found, {}, [this](const Ref<Node>& node) {
            const Vec2 size = _shown.at(&*node).rect.Size();
            return size.x * size.y;
        });
        return found;
    }
    const int number = Text::ParseInt(target.substr(bracket + 1, target.size() - bracket - 2));
    return number >= 1 && number <= std::ssize(found) ? std::vector{found[number - 1]}
                                                      : std::vector<Ref<Node>>();
}

void View::Print(const Node& node, int depth, const std::unordered_set<const Node*>& moving, bool carried,
                 std::string& out) const {
    const auto shown = _shown.find(&node);
    if (shown == _shown.end())
        return;
    carried = carried || moving.contains(&node);
    const Rect& rect = shown->second.rect;
    const std::string& text = shown->second.text;
    const bool isListed = IsListed(node);
    if (isListed) {
        const auto place = [](const Rect& area) {
            return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", area.min.x, Screen::Size().y - area.max.y,
                               area.Width(), area.Height());
        };
        std::optional<Rect> drawn = shown->second.drawn;
        bool lists = false;
        AddUnlisted(node, drawn, lists);
        out += fmt::format(
            "{:{}}{} {}{}{}{}{}{}{}{}\n", "", 2 * depth, node.Name(), place(rect),
            lists && drawn ? " (draws " + place(*drawn) + ")" : "", TakesPresses(node) ? " (pressable)" : "",
            carried ? " (moving)" : "", text.empty() ? "" : " " + Json(text).Dump(),
            shown->second.overflows ? " (does not fit)" : "",
            shown->second.tooSmall ? fmt::format(" (shrunk to {:.0f})", *shown->second.tooSmall) : "",
            shown->second.overlaps.empty() ? "" : " (overlaps " + shown->second.overlaps + ")");
    }
    for (const auto& child : node.ChildSpan())
        Print(*child, depth + isListed, moving, carried, out);
}

bool View::IsListed(const Node& node) const {
    // Nameless nodes are scenery, and there are many of them.
    const auto shown = _shown.find(&node);
    return shown != _shown.end() && (!node.Name().empty() || !shown->second.text.empty());
}

void View::AddUnlisted(const Node& node, std::optional<Rect>& drawn, bool& lists) const {
    for (const auto& child : node.ChildSpan()) {
        const auto shown = _shown.find(&*child);
        if (shown == _shown.end())
            continue;
        if (IsListed(*child)) {
            lists = true;
            continue;
        }
        if (shown->second.drawn)
            drawn = drawn ? drawn->Including(*shown->second.drawn) : *shown->second.drawn;
        AddUnlisted(*child, drawn, lists);
    }
}

void View::PrintAll(const Node& node, int depth, std::string& out) const {
    const auto shown = _shown.find(&node);
    if (shown == _shown.end())
        return;
    const Rect& rect = shown->second.rect;
    out += fmt::format("{} {} {} {} {} {} {}\n", depth, node.Name(), Json(shown->second.text).Dump(),
                       RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.max.x),
                       RoundToInt(rect.max.y));
    for (const auto& child : node.ChildSpan())
        PrintAll(*child, depth + 1, out);
}

} // namespace driver
