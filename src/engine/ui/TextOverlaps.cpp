#include "engine/ui/TextOverlaps.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

/// In pixels of a screen of 1920 x 1080, and never fewer on a smaller one: letters and pictures may touch,
/// and a picture's sprite has a little clear room round what it draws, which is not known here.
constexpr float SLACK = 8;
/// How many looks in a row an overlap must stand before it is a fault: half a second of frames.
constexpr int STANDING_LOOKS = 30;
/// What is fainter than this is on its way in or out.
constexpr float FAINTEST = 0.5f;

struct Drawn {
    Ref<Node> node;
    Rect rect;
    bool isText = false;
    /// The canvas that draws it, in whose order it is drawn.
    Ref<Canvas> canvas;
    /// Whether it is drawn upright. The upright rectangle round a turned one, as round the prizes of a
    /// wheel, holds much that it does not draw, and tells nothing of what it runs into.
    bool upright = true;
};

/// The overlaps that stood at the last look of each canvas, and for how many looks.
struct Standing {
    Ref<Node> text, other;
    int looks = 0;
};
std::vector<std::pair<Ref<Node>, std::vector<Standing>>> standing;

std::optional<Drawn> DrawnOnScreen(const DisplayItem& item) {
    if (!item.graphic || item.state.tint.a * item.graphic->Alpha() < FAINTEST)
        return {};
    Rect local = item.rect;
    bool isText = false;
    if (auto* label = dynamic_cast<Label*>(item.graphic)) {
        if (label->PlainText().empty())
            return {};
        local = label->GetTextLayout().InkBounds();
        isText = !label->IsOverlay();
    } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        local = image->DrawnRect(item.rect);
    }
    if (local.IsEmpty())
        return {};
    Rect rect = item.transform.Bounds(local);
    if (item.state.clip)
        rect = rect.Intersection(*item.state.clip);
    if (rect.IsEmpty())
        return {};
    constexpr float TURNED = 1e-3f;
    const bool upright = std::abs(item.transform.x.y) < TURNED && std::abs(item.transform.y.x) < TURNED;
    return Drawn{Ref<Node>(item.node), rect, isText, item.node->GetInParents<Canvas>(), upright};
}

/// The child of `parent` that holds `node`, or null when `node` is `parent` or lies elsewhere.
Node* ChildHolding(Node& parent, Node& node) {
    Node* below = &node;
    for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
        if (&*above == &parent)
            return below;
        below = &*above;
    }
    return nullptr;
}

float Slack() {
    const Vec2 size = Screen::Size();
    return SLACK * std::max(1.0f, std::min(size.x / 1920, size.y / 1080));
}

bool Covers(const Rect& outer, const Rect& inner, float slack) {
    return outer.Expanded(Vec2(slack)).Intersection(inner) == inner;
}

std::string Describe(const Node& node) {
    const Ref<Label> label = node.Get<Label>();
    return "'" + node.Path() + "'" + (label ? " (\"" + label->PlainText() + "\")" : "");
}

} // namespace

std::vector<TextOverlap> FindTextOverlaps(const DisplayList& list) {
    std::vector<Drawn> drawn;
    for (const DisplayItem& item : list.Items())
        if (std::optional<Drawn> shown = DrawnOnScreen(item))
            drawn.push_back(std::move(*shown));

    const float slack = Slack();
    std::vector<TextOverlap> found;
    for (size_t at = 0; at < drawn.size(); ++at) {
        const Drawn& text = drawn[at];
        const Ref<Node> parent = text.isText && text.upright ? text.node->Parent() : Ref<Node>();
        if (!parent)
            continue;
        for (size_t otherAt = 0; otherAt < drawn.size(); ++otherAt) {
            const Drawn& other = drawn[otherAt];
            // A picture behind the words is their backing, a glow or a badge; one drawn over them hides them,
            // and a text beside them mixes its letters with theirs. What a canvas of its own draws, such as a
            // bubble that pops up over a button, is a layer apart.
            if (otherAt == at || (!other.isText && otherAt < at) || other.canvas != text.canvas ||
                !other.upright)
                continue;
            const Rect both = text.rect.Intersection(other.rect);
            if (both.Width() <= slack || both.Height() <= slack || Covers(other.rect, text.rect, slack))
                continue;
            // A text is within its own node, and its parent's pictures are its backing.
            Node* holder = ChildHolding(*parent, *other.node);
            if (!holder || holder == &*text.node)
                continue;
            // Two texts side by side both see their overlap: it is counted once.
            if (other.isText && other.node->Parent() == parent && &*other.node < &*text.node)
                continue;
            const Ref<Node> sibling(holder);
            if (std::ranges::none_of(found, [&](const TextOverlap& seen) {
                    return seen.text == text.node && seen.other == sibling;
                }))
                found.push_back({text.node, sibling});
        }
    }
    return found;
}

void CheckTextOverlaps(Node& canvas) {
    auto kept =
        std::ranges::find_if(standing, [&](const auto& entry) { return entry.first == Ref<Node>(&canvas); });
    if (kept == standing.end()) {
        std::erase_if(standing, [](const auto& entry) { return !entry.first; });
        kept = standing.insert(standing.end(), {Ref<Node>(&canvas), {}});
    }
    std::vector<Standing> now;
    for (const TextOverlap& overlap : FindTextOverlaps(DisplayList::Of(canvas))) {
        int looks = 1;
        for (const Standing& before : kept->second)
            if (before.text == overlap.text && before.other == overlap.other)
                looks = before.looks + 1;
        if (looks >= STANDING_LOOKS)
            throw std::logic_error("The text " + Describe(*overlap.text) + " runs over " +
                                   Describe(*overlap.other) + " beside it");
        now.push_back({overlap.text, overlap.other, looks});
    }
    kept->second = std::move(now);
}

} // namespace engine
