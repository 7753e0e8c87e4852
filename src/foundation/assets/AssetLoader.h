#pragma once

#include "engine/data/Assets.h"
#include "engine/render/Sprite.h"
#include "foundation/Prelude.h"

namespace foundation {

/// An asset could not be loaded. The message names its type, its keys and the reason.
class AssetNotLoadedException final : public std::runtime_error {
public:
    AssetNotLoadedException(const std::string& typeName, const std::string& key, const std::string& error);
    AssetNotLoadedException(const std::string& typeName, const std::vector<std::string>& keys,
                            const std::string& error);
};

/// Loads assets and templates by key. The caller owns the handle, and never receives a failed one:
/// such a load throws `AssetNotLoadedException`. Cancelling takes effect when the load has ended.
class AssetLoader final : public Object {
public:
    template <class T>
    Task<Asset<T>> LoadAssetAsync(std::string addressableKey, CancellationToken token = {}) {
        return Guard<T>(Assets::Load<T>(addressableKey), addressableKey, token);
    }

    template <class T>
    Task<Asset<AssetList<T>>> LoadAssetsAsync(std::vector<std::string> addressableKeys,
                                              CancellationToken token = {},
                                              MergeMode mergeMode = MergeMode::Union) {
        return Guard<T>(Assets::LoadAll<T>(addressableKeys, mergeMode), addressableKeys, token);
    }

    Task<Asset<Sprite>> LoadSpriteAsync(std::string addressableKey, CancellationToken token = {});
    Task<Asset<AssetList<Sprite>>> LoadSpritesAsync(std::vector<std::string> addressableKeys,
                                                    CancellationToken token = {});

    /// The copy is injected from `context`, or else from its parent's scene. The end of either cancels the
    /// load.
    Task<InstanceHandle> InstantiateAsync(std::string addressableKey, Ref<Node> parent,
                                          bool instantiateInWorldSpace, CancellationToken token = {},
                                          Ref<Context> context = {});

private:
    template <class T, class Handle, class Keys>
    Task<Handle> Guard(Handle handle, Keys keys, CancellationToken token) {
        co_await handle;
        if (!token.IsCancelled() && handle.Status() == LoadStatus::Succeeded) {
            co_return handle;
        }
        handle.ReleaseInstance();
        token.ThrowIfCancelled();
        throw AssetNotLoadedException(TypeName<T>(), keys, handle.Error());
    }
};

} // namespace foundation
