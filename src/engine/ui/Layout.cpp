/*
 * Runs the layout pass over a part of the node tree, and gives layouts their shared means of
 * sizing and placing children. The pass runs each node's BeforeChildren steps on the way down and
 * its AfterChildren steps on the way back, when the sizes below are known. A layout collects its
 * Members, calls FitAround with their extent, and only then reads Room and calls Place, since
 * fitting may change the node's size.
 */
#include "engine/ui/Layout.h"

namespace engine {
namespace {

const RegisterComponent<LayoutItem> REGISTERED;

// Both walks go by index, because a resized component may add nodes or components.
void RunSteps(const Node& node, void (ILayoutStep::*run)()) {
    for (size_t i = 0; i < node.ComponentSpan().size(); ++i) {
        Component& component = *node.ComponentSpan()[i];
        auto* step = dynamic_cast<ILayoutStep*>(&component);
        if (step && component.IsEnabled() && !component.IsDestroyed())
            (step->*run)();
    }
}

bool IsShown(const Node& node) {
    return node.IsActive() && !node.IsDestroyed();
}

bool isChecked = false;

/// A part of the tree in which nothing was marked would come out as it is, and is passed by, unless the
/// pass is to go everywhere. A change that a step makes marks the nodes again, for the next frame's pass.
void LayOut(Node& node, bool everywhere) {
    if (!everywhere) {
        if (!node.IsLayoutChanged())
            return;
        // Cleared before the steps run, or a mark that a step sets on this node would be lost.
        node.ClearLayoutChanged();
    }
    RunSteps(node, &ILayoutStep::BeforeChildren);
    for (size_t i = 0; i < node.ChildSpan().size(); ++i) {
        if (IsShown(*node.ChildSpan()[i]))
            LayOut(*node.ChildSpan()[i], everywhere);
    }
    RunSteps(node, &ILayoutStep::AfterChildren);
}

} // namespace

void RebuildLayout(Node& node) {
    LayOut(node, false);
}

void SetLayoutChecked(bool checked) {
    isChecked = checked;
}

bool IsLayoutChecked() {
    return isChecked;
}

void CheckLayout(Node& node) {
    // Marks are counted, not sizes compared, so a step that sets a value anew may fail here even
    // if the value is the same. This is why steps compare before they set.
    const uint64_t before = Node::LayoutChangesMarked();
    LayOut(node, true);
    if (Node::LayoutChangesMarked() != before)
        throw std::logic_error("The layout of '" + node.Path() + "' changed when nothing had been marked");
}

void FitNode(Node& node, Fit fit, Vec2 content) {
    const Vec2 size{fit == Fit::Width || fit == Fit::Both ? content.x : node.Size().x,
                    fit == Fit::Height || fit == Fit::Both ? content.y : node.Size().y};
    if (size != node.Size())
        node.SetSize(size);
}

void Codec<Insets>::Read(const Json& json, Insets& value, Reader& reader) {
    const std::vector<float> given = reader.Floats(json);
    const size_t count = given.size();
    if (count != 1 && count != 2 && count != 4)
        reader.Fail(json, "expected one, two or four numbers");
    // The remainder repeats what was given: 8 gives 8 on every side, while 10 and 4 give 10 left
    // and right, 4 bottom and top.
    value = {given[0], given[1 % count], given[2 % count], given[3 % count]};
}

void LayoutItem::Describe(Fields<LayoutItem>& fields) {
    fields.Optional("ignore", &LayoutItem::ignore);
    fields.Optional("grow", &LayoutItem::grow);
}

void Layout::Describe(Fields<Layout>& fields) {
    fields.Optional("padding", &Layout::_padding);
    fields.Optional("fit", &Layout::_fit);
    fields.Optional("smallest", &Layout::_smallest);
}

std::vector<Ref<Node>> Layout::Members() const {
    std::vector<Ref<Node>> members;
    for (const auto& child : GetNode().ChildSpan()) {
        const Ref<LayoutItem> item = child->Get<LayoutItem>();
        if (IsShown(*child) && !(item && item->ignore))
            members.emplace_back(child);
    }
    return members;
}

void Layout::SetPadding(const Insets& padding) {
    _padding = padding;
    MarkLayoutChanged();
}

Vec2 Layout::Room() const {
    return GetNode().Size() - _padding.Total();
}

void Layout::FitAround(Vec2 content) {
    // The padding counts towards the smallest size: content 20 wide with 10 of padding and a
    // smallest width of 50 gives 50, not 60.
    FitNode(GetNode(), _fit, glm::max(content + _padding.Total(), _smallest));
}

void Layout::Place(const std::vector<Ref<Node>>& members, const std::vector<Vec2>& offsets) {
    constexpr Vec2 TOP_LEFT{0, 1};
    _placed.resize(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        Node& member = *members[i];
        const Vec2 size = member.Size();
        // Offsets grow downwards but positions upwards, hence the minus signs. With padding 10
        // left and 5 top, offset (30, 0), size (40, 20) and a central pivot, the corner is (40,
        // -5) and the pivot lands at (60, -15).
        const Vec2 corner{_padding.left + offsets[i].x, -_padding.top - offsets[i].y};
        const std::pair place{members[i], corner + size * (member.Pivot() - TOP_LEFT)};
        // Compared with where the member was last put, not where it stands now, so an animation
        // that has moved it is left alone.
        if (_placed[i] == place)
            continue;
        _placed[i] = place;
        member.SetAnchors(TOP_LEFT, TOP_LEFT);
        // The size read before the anchors changed is given back, so the member keeps it whatever
        // its anchors were.
        member.SetSize(size);
        member.SetAnchoredPosition(place.second);
    }
}

float Layout::Lead(Align align, float spare) {
    // Negative spare room, when the content is too long, works too: centred with -10, it begins 5
    // early and sticks out equally at both ends.
    return align == Align::Start ? 0 : align == Align::Center ? spare / 2 : spare;
}

} // namespace engine
