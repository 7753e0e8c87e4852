/*
 * Loads a sprite atlas by name and keeps one handle to it, from which sprites are looked up until
 * the handle is released.
 */
#include "game/progression/HeldAtlas.h"

#include "foundation/assets/AssetLoader.h"

namespace game {

Task<Asset<SpriteAtlas>> LoadRequiredAtlas(Ref<AssetLoader> loader, std::string name,
                                           CancellationToken token) {
    try {
        co_return co_await loader->LoadAssetAsync<SpriteAtlas>(name, token);
    } catch (const AssetNotLoadedException&) {
        throw std::runtime_error("The atlas " + name + " is not loaded");
    }
}

void HeldAtlas::Hold(const Asset<SpriteAtlas>& handle) {
    // Lets go of the handle held before, which would otherwise be overwritten without being
    // released.
    Release();
    _assetHandle = handle;
    _spriteAtlas = handle.Result();
}

void HeldAtlas::Release() {
    if (_assetHandle.IsValid())
        _assetHandle.Release();
    _spriteAtlas = nullptr;
}

SpritePtr HeldAtlas::GetSprite(std::string_view spriteName) const {
    return _spriteAtlas ? _spriteAtlas->GetSprite(spriteName) : nullptr;
}

} // namespace game
