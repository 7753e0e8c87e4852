/*
 * Fits a node into its parent in two passes: width is given up before the children are laid out,
 * and whatever still overflows is scaled away afterwards.
 */
#include "engine/ui/ShrinkToFit.h"

namespace engine {
namespace {

const RegisterComponent<ShrinkToFit> REGISTERED;

} // namespace

void ShrinkToFit::Describe(Fields<ShrinkToFit>& fields) {
    fields.Optional("margin", &ShrinkToFit::_margin);
    fields.Optional("narrowest", &ShrinkToFit::_narrowest);
}

void ShrinkToFit::BeforeChildren() {
    Node& node = GetNode();
    if (_narrowest <= 0 || !node.Parent() || node.Parent()->LocalRect().IsEmpty())
        return;
    if (!_widest)
        _widest = node.Size().x;
    const float room = node.Parent()->Size().x - 2 * _margin.x;
    // With a parent 500 wide, a margin of 20 and limits of 300 and 600, the width becomes 460.
    const float width = std::clamp(room, std::min(_narrowest, *_widest), *_widest);
    if (node.Size().x != width)
        node.SetSize({width, node.Size().y});
}

void ShrinkToFit::AfterChildren() {
    Node& node = GetNode();
    if (!node.Parent() || node.Parent()->LocalRect().IsEmpty())
        return;
    // The floor of 1 avoids dividing by zero.
    const Vec2 ratio = node.Parent()->Size() / glm::max(node.Size() + 2.0f * _margin, 1.0f);
    const float scale = std::min({ratio.x, ratio.y, 1.0f});
    if (node.LocalScale() != Vec2(scale))
        node.SetLocalScale(scale);
}

} // namespace engine
