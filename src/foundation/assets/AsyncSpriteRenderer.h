#pragma once

#include "foundation/assets/AsyncSpriteDisplay.h"

namespace engine {
class SpriteRenderer;
}

namespace foundation {

/// Loads sprites into a sprite renderer, by default that of its own node. A name that an atlas lacks
/// leaves the previous sprite shown.
class AsyncSpriteRenderer final : public AsyncSpriteDisplay {
public:
    static void Describe(Fields<AsyncSpriteRenderer>& fields);

    Ref<SpriteRenderer> GetSpriteRenderer() const;
    SpritePtr GetSprite() const;

private:
    void Show(SpritePtr sprite) override;
    void OnSpriteNotInAtlas(const std::string&, const std::string&) override {}

    Ref<SpriteRenderer> _spriteRenderer;
};

} // namespace foundation
