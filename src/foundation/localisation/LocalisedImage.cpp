/*
 * Asks the provider for the current language's sprite under a fixed name when the component
 * starts, and puts it on the node's image once it arrives.
 */
#include "foundation/localisation/LocalisedImage.h"

#include "engine/ui/Image.h"
#include "foundation/localisation/ILocalisationProvider.h"

namespace foundation {
namespace {
const RegisterComponent<LocalisedImage> REGISTERED;
}

void LocalisedImage::Inject(Injector& inject) {
    inject(_localisationProvider);
}

Task<> LocalisedImage::SwapLogo() {
    const Ref<Image> image = GetNode().Get<Image>();
    if (!image)
        co_return;
    const SpritePtr logo = co_await _localisationProvider->GetObjectForLanguageAsync<Sprite>(
        _localisationProvider->Language(), SOURCE_NAME, DestroyToken());
    // Without a sprite for the language, the image keeps the one it has.
    if (logo)
        image->SetSprite(logo);
}

} // namespace foundation
