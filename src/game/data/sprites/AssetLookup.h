#pragma once

#include "engine/data/Assets.h"
#include "engine/render/Sprite.h"
#include "extensions/containers/SerializableDictionary.h"
#include "game/Prelude.h"

namespace game {

/// A list of assets under keys. Of two equal keys the first counts.
template <class T>
class AssetLookup {
public:
    static void Describe(Fields<AssetLookup>& fields) { fields.Add("assets", &AssetLookup::_assets); }

    /// The default value for an unknown key.
    T operator[](std::string_view key) const { return TryGetAsset(key).value_or(T{}); }

    std::optional<T> TryGetAsset(std::string_view key) const {
        const auto found = std::ranges::find(_assets, key, &SerializableKeyValuePair<T>::key);
        return found == _assets.end() ? std::nullopt : std::optional(found->value);
    }

private:
    std::vector<SerializableKeyValuePair<T>> _assets;
};

/// The addresses of sprites.
using AddressableSpriteLookup = AssetLookup<std::string>;

/// The addresses of atlases, and those of them that have been loaded.
class AddressableSpriteAtlasLookup final : public Object, public AssetLookup<std::string> {
public:
    /// Does not wait. A failure is logged as an exception.
    void LoadAtlas(std::string key) { Load(std::move(key)).Forget(); }
    // These throw unless the atlas has been loaded.
    void UnloadAtlas(const std::string& atlasKey);
    SpritePtr GetSprite(const std::string& atlasKey, std::string_view spriteKey) const;

private:
    Task<> Load(std::string key);

    std::map<std::string, std::shared_ptr<const SpriteAtlas>> _loadedAtlases;
};

} // namespace game
