/*
 * Holds what renderers share: the sorting they are drawn at, and the bounds they report unless a
 * subclass overrides them.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {

const RegisterComponent<SortingGroup> REGISTERED;

} // namespace

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Optional("layer", &Renderer::_layer);
    fields.Optional("order", &Renderer::_order);
}

void Renderer::SetSorting(Sorting sorting) {
    _layer = sorting.layer;
    _order = sorting.order;
}

Rect Renderer::Bounds() const {
    return Rect::FromCentre(GetNode().Position(), {0, 0});
}

} // namespace engine
