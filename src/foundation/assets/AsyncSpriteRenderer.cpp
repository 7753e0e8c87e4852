/*
 * Connects the sprite loading of AsyncSpriteDisplay to a sprite renderer, which Show sets each
 * time the base class has a sprite.
 */
#include "foundation/assets/AsyncSpriteRenderer.h"

#include "engine/render/SpriteRenderer.h"

namespace foundation {
namespace {
const RegisterComponent<AsyncSpriteRenderer> REGISTERED;
}

void AsyncSpriteRenderer::Describe(Fields<AsyncSpriteRenderer>& fields) {
    fields.Optional("spriteRenderer", &AsyncSpriteRenderer::_spriteRenderer);
}

Ref<SpriteRenderer> AsyncSpriteRenderer::GetSpriteRenderer() const {
    // The configured renderer wins; otherwise the node is searched on each call.
    return _spriteRenderer ? _spriteRenderer : GetNode().Get<SpriteRenderer>();
}

SpritePtr AsyncSpriteRenderer::GetSprite() const {
    return GetSpriteRenderer()->GetSprite();
}

void AsyncSpriteRenderer::Show(SpritePtr sprite) {
    GetSpriteRenderer()->SetSprite(std::move(sprite));
}

} // namespace foundation
