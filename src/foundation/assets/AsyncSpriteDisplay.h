#pragma once

#include "engine/data/Assets.h"
#include "engine/render/Sprite.h"
#include "foundation/Prelude.h"

namespace foundation {

class AssetLoader;

/// Shows a sprite that is loaded by key, and holds the handle of what it shows.
///
/// Nothing changes while a load runs, or when it fails. Of loads that overlap, the last wins, and the
/// component's end cancels them all.
class AsyncSpriteDisplay : public Component {
public:
    /// Shows a sprite that needs no loading, and releases the held handle.
    void SetSprite(SpritePtr sprite);

    Task<> LoadSpriteAsync(std::string addressableKey, CancellationToken token = {});
    Task<> LoadSpriteFromAtlasAsync(std::string atlasAddressablePath, std::string spriteName,
                                    CancellationToken token = {});

    // For callers that do not wait. A failure is logged as an exception.
    void LoadSpriteAsyncVoid(std::string addressableKey, CancellationToken token = {});
    void LoadSpriteFromAtlasAsyncVoid(std::string atlasAddressablePath, std::string spriteName,
                                      CancellationToken token = {});

protected:
    void Inject(Injector& inject) override;
    void OnDestroy() override;

private:
    virtual void Show(SpritePtr sprite) = 0;
    virtual void OnSpriteNotInAtlas(const std::string& atlasAddressablePath,
                                    const std::string& spriteName) = 0;

    Ref<AssetLoader> _assetLoader;
    AssetHandle _handle;
};

} // namespace foundation
