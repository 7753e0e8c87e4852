#pragma once

#include "engine/data/Assets.h"
#include "engine/render/Sprite.h"
#include "game/Prelude.h"

namespace foundation {
class AssetLoader;
}

namespace game {

/// Throws "The atlas NAME is not loaded" when it cannot be loaded.
Task<Asset<SpriteAtlas>> LoadRequiredAtlas(Ref<AssetLoader> loader, std::string name,
                                           CancellationToken token);

/// A sprite atlas that a manager keeps loaded from its start to its clean-up, for the icons it hands out.
class HeldAtlas {
public:
    void Hold(const Asset<SpriteAtlas>& handle);
    /// Also when nothing was loaded.
    void Release();
    /// Null before the load, and for a name that the atlas lacks.
    SpritePtr GetSprite(std::string_view spriteName) const;

private:
    Asset<SpriteAtlas> _assetHandle;
    std::shared_ptr<const SpriteAtlas> _spriteAtlas;
};

} // namespace game
