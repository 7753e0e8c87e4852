/*
 * Draws a plain rectangle in its own colour times the inherited tint, and adds nothing to the
 * queue when its own alpha is zero.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawQueue.h"

namespace engine {
namespace {

const RegisterComponent<Solid> REGISTERED;

} // namespace

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Optional("color", &Graphic::_color);
    fields.Optional("blocks", &Graphic::_blocksPointer);
}

void Solid::Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) {
    if (Alpha() > 0)
        queue.AddRect(transform, rect, tint * GetColor());
}

} // namespace engine
