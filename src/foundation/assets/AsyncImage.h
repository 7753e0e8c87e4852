#pragma once

#include "foundation/assets/AsyncSpriteDisplay.h"

namespace engine {
class Image;
}

namespace foundation {

/// Loads sprites into an image, by default that of its own node. A name that an atlas lacks throws.
class AsyncImage final : public AsyncSpriteDisplay {
public:
    static void Describe(Fields<AsyncImage>& fields);

    /// Setting a sprite on the image itself leaves the handle held.
    Ref<Image> GetImage() const;
    SpritePtr GetSprite() const;
    Color GetColor() const;
    void SetColor(Color color);

private:
    void Show(SpritePtr sprite) override;
    void OnSpriteNotInAtlas(const std::string& atlasAddressablePath, const std::string& spriteName) override;

    Ref<Image> _image;
};

} // namespace foundation
