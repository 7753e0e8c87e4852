/*
 * Loads sprite atlases by key and serves sprites from those it holds. An atlas enters the map only
 * once its load has succeeded, so UnloadAtlas and GetSprite throw both while a load is pending and
 * after it has failed.
 */
#include "game/data/sprites/AssetLookup.h"

namespace game {

Task<> AddressableSpriteAtlasLookup::Load(std::string key) {
    const Asset<SpriteAtlas> atlas = Assets::Load<SpriteAtlas>((*this)[key]);
    co_await atlas;
    if (atlas.Status() != LoadStatus::Succeeded)
        throw std::runtime_error("atlas failed to load for key: " + key);
    // Loading a key twice replaces the entry, so a single UnloadAtlas removes it.
    _loadedAtlases[key] = atlas.Result();
}

void AddressableSpriteAtlasLookup::UnloadAtlas(const std::string& atlasKey) {
    if (_loadedAtlases.erase(atlasKey) == 0)
        throw std::logic_error("no atlas loaded for key " + atlasKey);
}

SpritePtr AddressableSpriteAtlasLookup::GetSprite(const std::string& atlasKey,
                                                  std::string_view spriteKey) const {
    const auto atlas = _loadedAtlases.find(atlasKey);
    if (atlas == _loadedAtlases.end())
        throw std::logic_error("no atlas loaded for key " + atlasKey +
                               ". make sure you call LoadAtlas(key) before using it");
    return atlas->second->GetSprite(spriteKey);
}

} // namespace game
