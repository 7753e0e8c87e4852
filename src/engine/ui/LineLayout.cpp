/*
 * Sets children in a line, with the axis as an index into Vec2, so that the same code serves rows
 * and columns. Thickness is handed down before the children are laid out; lengths are shared out,
 * measured and placed after.
 */
#include "engine/ui/LineLayout.h"

namespace engine {
namespace {

const RegisterComponent<RowLayout, ColumnLayout> REGISTERED;

float GrowthOf(const Node& node) {
    const Ref<LayoutItem> item = node.Get<LayoutItem>();
    return item ? item->grow : 0;
}

/// Answers whether the length was another.
bool SetLength(Node& node, int axis, float length) {
    Vec2 size = node.Size();
    // The tolerance keeps float rounding from resizing a node again on each pass.
    if (std::abs(size[axis] - length) < 0.01f)
        return false;
    size[axis] = length;
    node.SetSize(size);
    return true;
}

} // namespace

void LineLayout::Describe(Fields<LineLayout>& fields) {
    fields.Include<Layout>();
    fields.Optional("spacing", &LineLayout::_spacing);
    fields.Optional("align", &LineLayout::_align);
    fields.Optional("crossAlign", &LineLayout::_crossAlign);
    fields.Optional("stretch", &LineLayout::_stretch);
}

void LineLayout::BeforeChildren() {
    if (!_stretch)
        return;
    // Done on the way down, so that a child whose height follows its width, such as wrapped text
    // in a column, measures itself at its final width.
    for (const Ref<Node>& member : Members())
        SetLength(*member, _across, Room()[_across]);
}

void LineLayout::AfterChildren() {
    const auto members = Members();
    // Sharing comes first, because the grown lengths count in the content that the node is fitted
    // around.
    ShareSpareRoom(members);
    const Vec2 content = Measure(members);
    FitAround(content);

    std::vector<Vec2> offsets;
    Vec2 offset{};
    offset[_along] = Lead(_align, Room()[_along] - content[_along]);
    for (const Ref<Node>& member : members) {
        offset[_across] = Lead(_crossAlign, Room()[_across] - member->Size()[_across]);
        offsets.push_back(offset);
        offset[_along] += member->Size()[_along] + _spacing;
    }
    Place(members, offsets);
}

Vec2 LineLayout::Measure(const std::vector<Ref<Node>>& members) const {
    Vec2 content{};
    for (const Ref<Node>& member : members) {
        content[_along] += member->Size()[_along] + (member == members.front() ? 0 : _spacing);
        content[_across] = std::max(content[_across], member->Size()[_across]);
    }
    return content;
}

void LineLayout::ShareSpareRoom(const std::vector<Ref<Node>>& members) const {
    // One spacing is added because the loop takes one off per member, though gaps only lie between
    // them. Room 200, spacing 10 and members of 50, 50 and a growing one leave 210 - 30 - 100 =
    // 80.
    float spare = Room()[_along] + _spacing;
    float shares = 0;
    for (const Ref<Node>& member : members) {
        const float growth = GrowthOf(*member);
        shares += growth;
        spare -= _spacing + (growth > 0 ? 0 : member->Size()[_along]);
    }
    for (const Ref<Node>& member : members) {
        const float growth = GrowthOf(*member);
        // Shares are relative: grow 1 and 3 split 80 into 20 and 60, and a lone growing member
        // takes it all. The members were already laid out, so one given another length is laid out
        // again at once.
        if (growth > 0 && SetLength(*member, _along, std::max(spare, 0.0f) * growth / shares))
            RebuildLayout(*member);
    }
}

} // namespace engine
