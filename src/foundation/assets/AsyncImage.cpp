/*
 * Connects the sprite loading of AsyncSpriteDisplay to a UI image. The base class loads and keeps
 * the handle, and calls Show when there is a sprite to set.
 */
#include "foundation/assets/AsyncImage.h"

#include "engine/ui/Image.h"

namespace foundation {
namespace {
const RegisterComponent<AsyncImage> REGISTERED;
}

void AsyncImage::Describe(Fields<AsyncImage>& fields) {
    fields.Optional("image", &AsyncImage::_image);
}

Ref<Image> AsyncImage::GetImage() const {
    // Looked up on each call when no image is set, and the result is not stored.
    return _image ? _image : GetNode().Get<Image>();
}

SpritePtr AsyncImage::GetSprite() const {
    return GetImage()->GetSprite();
}

Color AsyncImage::GetColor() const {
    return GetImage()->GetColor();
}

void AsyncImage::SetColor(Color color) {
    GetImage()->SetColor(color);
}

void AsyncImage::Show(SpritePtr sprite) {
    GetImage()->SetSprite(std::move(sprite));
}

void AsyncImage::OnSpriteNotInAtlas(const std::string& atlasAddressablePath, const std::string& spriteName) {
    // Thrown before the base class changes anything, so the previous sprite and its handle remain.
    throw std::invalid_argument(
        fmt::format("Sprite with name: ({}) not found in atlas at addressable path: ({})", spriteName,
                    atlasAddressablePath));
}

} // namespace foundation
