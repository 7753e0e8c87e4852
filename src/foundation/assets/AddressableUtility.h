#pragma once

#include "engine/data/Assets.h"
#include "foundation/Prelude.h"

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

namespace foundation {

/// The key of one asset, as a scene file gives it.
struct AssetReference {
    static void Describe(Fields<AssetReference>& fields) { fields.Add("key", &AssetReference::key); }

    std::string key;
};

template <class T>
using OperationDictionary = OrderedMap<std::string, Asset<T>>;

/// Loads that give the asset itself, and null when they fail. New code uses `AssetLoader`, which
/// says why a load failed. The result keeps the asset in memory whatever `release` says.
namespace AddressableUtility {

inline constexpr bool ERROR_ON_CANCELLATION = true;

/// The cancellation that these loads throw.
class LoadCancelled final : public Cancelled {
public:
    const char* what() const noexcept override { return "Cancellation requested during asset load."; }
};

/// With `ignoreWarning`, a cancelled load gives null in place of throwing.
template <class T>
Task<std::shared_ptr<const T>> GetAssetAsync(std::string assetName, bool release, CancellationToken token,
                                             bool ignoreWarning = false) {
    Asset<T> handle = Assets::Load<T>(std::move(assetName));
    co_await handle;
    if (token.IsCancelled()) {
        if (ERROR_ON_CANCELLATION && !ignoreWarning) {
            throw LoadCancelled();
        }
        co_return nullptr;
    }
    auto asset = handle.Result();
    if (release) {
        handle.Release();
    }
    co_return asset;
}

template <class T>
Task<std::shared_ptr<const T>> GetAssetAsync(AssetReference assetReference, bool release,
                                             CancellationToken token) {
    return GetAssetAsync<T>(std::move(assetReference.key), release, std::move(token));
}

Task<std::shared_ptr<const Sprite>> GetSpriteAsync(AssetReference spriteReference, bool release,
                                                   CancellationToken token);

/// A failed load leaves nothing shown.
Task<> SetSpriteAsync(Ref<SpriteRenderer> spriteRenderer, std::string spriteName, CancellationToken token,
                      bool release = true);
Task<> SetSpriteAsync(Ref<Image> image, std::string spriteName, CancellationToken token, bool release = true);

/// One handle for each key, failed loads included.
template <class T>
Task<OperationDictionary<T>> BulkAssetLoad(std::vector<std::string> keys) {
    OperationDictionary<T> operations;
    std::vector<Task<>> loads;
    for (const std::string& key : keys) {
        operations[key] = Assets::Load<T>(key);
        loads.push_back(operations[key].AsTask());
    }
    co_await WhenAll(std::move(loads));
    co_return operations;
}

template <class T>
void ReleaseBulkLoadedAssets(OperationDictionary<T>& operations) {
    for (auto& [key, handle] : operations) {
        handle.Release();
    }
}

} // namespace AddressableUtility
} // namespace foundation
