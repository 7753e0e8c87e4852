#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A component with a part in laying nodes out. Sizes are handed down the tree and then gathered up it.
class ILayoutStep {
public:
    virtual ~ILayoutStep() = default;
    virtual void BeforeChildren() {}
    virtual void AfterChildren() = 0;
};

/// Lays out a node and the active ones below it now, as far down as a change was marked: what a layout
/// reads lies in its own part of the tree, and the size of the node above. A canvas does this at the end
/// of every frame.
void RebuildLayout(Node& node);
/// Whether each canvas, once laid out, is laid out whole once more, which must change nothing: for
/// tests that look for a change that was not marked.
void SetLayoutChecked(bool checked);
bool IsLayoutChecked();
/// The whole pass; throws if it changed anything.
void CheckLayout(Node& node);

/// Which sides of a node take the size of its content.
enum class Fit { None, Width, Height, Both };

void FitNode(Node& node, Fit fit, Vec2 content);

/// Start is the left, or the top.
enum class Align { Start, Center, End };

/// In a file: "all", "horizontal vertical" or "left bottom right top".
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;

    Vec2 Total() const { return {left + right, bottom + top}; }
};

template <>
struct Codec<Insets> {
    static void Read(const Json& json, Insets& value, Reader& reader);
};

/// A child's wishes towards the layout of its parent.
class LayoutItem final : public Component {
public:
    static void Describe(Fields<LayoutItem>& fields);

    /// The layout leaves the child where it is, and keeps no room for it.
    bool ignore = false;
    /// When above 0, the child's length is this share of the room that the others leave.
    float grow = 0;
};

/// Places the active children of its node. A child is only moved when its place changes, so it can be
/// animated in between.
class Layout : public Component, public ILayoutStep {
public:
    static void Describe(Fields<Layout>& fields);

    const Insets& Padding() const { return _padding; }
    void SetPadding(const Insets& padding);

protected:
    std::vector<Ref<Node>> Members() const;
    /// The node's size without the padding.
    Vec2 Room() const;
    void FitAround(Vec2 content);
    /// Puts each member's top left corner at its offset, rightwards and downwards from inside the padding.
    void Place(const std::vector<Ref<Node>>& members, const std::vector<Vec2>& offsets);
    /// How much of `spare` room goes before something so aligned.
    static float Lead(Align align, float spare);

private:
    Insets _padding;
    Fit _fit = Fit::None;
    /// A node that fits its children is never made smaller than this, so that a tile with one line of text
    /// keeps the height of its picture.
    Vec2 _smallest{};
    std::vector<std::pair<Ref<Node>, Vec2>> _placed;
};

} // namespace engine
