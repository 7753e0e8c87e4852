/*
 * Loads sprites by key and puts them on a renderer or an image. Both kinds of target share one
 * template, which waits for the load and then sets the result.
 */
#include "foundation/assets/AddressableUtility.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace foundation::AddressableUtility {
namespace {

template <class Target>
Task<> ShowSprite(Ref<Target> target, std::string spriteName, CancellationToken token, bool release) {
    // The arguments are held by value because the caller's own may be gone when the load ends.
    const SpritePtr sprite = co_await GetAssetAsync<Sprite>(spriteName, release, token);
    // The target may have been destroyed during the wait.
    if (target)
        target->SetSprite(sprite);
}

} // namespace

Task<SpritePtr> GetSpriteAsync(AssetReference spriteReference, bool release, CancellationToken token) {
    return GetAssetAsync<Sprite>(std::move(spriteReference), release, std::move(token));
}

Task<> SetSpriteAsync(Ref<SpriteRenderer> spriteRenderer, std::string spriteName, CancellationToken token,
                      bool release) {
    return ShowSprite(spriteRenderer, std::move(spriteName), std::move(token), release);
}

Task<> SetSpriteAsync(Ref<Image> image, std::string spriteName, CancellationToken token, bool release) {
    return ShowSprite(image, std::move(spriteName), std::move(token), release);
}

} // namespace foundation::AddressableUtility
