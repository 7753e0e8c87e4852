/*
 * Loads sprites, alone or from an atlas, and hands them to the subclass through Show. SetSprite is
 * the common path for display: it drops the old handle, and the load methods then store the new
 * one.
 */
#include "foundation/assets/AsyncSpriteDisplay.h"

#include "foundation/assets/AssetLoader.h"

namespace foundation {

void AsyncSpriteDisplay::Inject(Injector& inject) {
    inject(_assetLoader);
}

void AsyncSpriteDisplay::OnDestroy() {
    _handle.Release();
}

void AsyncSpriteDisplay::SetSprite(SpritePtr sprite) {
    _handle.Release();
    Show(std::move(sprite));
}

Task<> AsyncSpriteDisplay::LoadSpriteAsync(std::string addressableKey, CancellationToken token) {
    // Joining DestroyToken makes a load that outlives the component throw here, before any member
    // is touched.
    const Asset<Sprite> handle =
        co_await _assetLoader->LoadSpriteAsync(addressableKey, token | DestroyToken());
    SetSprite(handle.Result());
    // Stored only after SetSprite, which would otherwise release the new handle at once. With
    // overlapping loads, the last to end stays.
    _handle = handle;
}

Task<> AsyncSpriteDisplay::LoadSpriteFromAtlasAsync(std::string atlasAddressablePath, std::string spriteName,
                                                    CancellationToken token) {
    const Asset<SpriteAtlas> handle =
        co_await _assetLoader->LoadAssetAsync<SpriteAtlas>(atlasAddressablePath, token | DestroyToken());
    if (SpritePtr sprite = handle.Result()->GetSprite(spriteName)) {
        SetSprite(std::move(sprite));
        // This is the handle of the whole atlas, not of the single sprite.
        _handle = handle;
    } else {
        OnSpriteNotInAtlas(atlasAddressablePath, spriteName);
    }
}

void AsyncSpriteDisplay::LoadSpriteAsyncVoid(std::string addressableKey, CancellationToken token) {
    LoadSpriteAsync(std::move(addressableKey), std::move(token)).Forget();
}

void AsyncSpriteDisplay::LoadSpriteFromAtlasAsyncVoid(std::string atlasAddressablePath,
                                                      std::string spriteName, CancellationToken token) {
    LoadSpriteFromAtlasAsync(std::move(atlasAddressablePath), std::move(spriteName), std::move(token))
        .Forget();
}

} // namespace foundation
