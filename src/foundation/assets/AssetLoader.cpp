/*
 * Words the load errors and starts the loads that are not templates. The sprite loads only fix the
 * type, while InstantiateAsync first settles which context injects the copy and which tokens can
 * cancel it. All of them end in Guard, which hands over a successful handle or releases it and
 * throws.
 */
#include "foundation/assets/AssetLoader.h"

#include <fmt/ranges.h>

namespace foundation {

AssetNotLoadedException::AssetNotLoadedException(const std::string& typeName, const std::string& key,
                                                 const std::string& error)
    : runtime_error(fmt::format(
          "Could not load asset of type {} from provided key {}. "
          "Please check that provided ID is correct, and that the asset is marked as addressable.\n{}",
          typeName, key, error)) {}

// The keys are joined into one line, so "a" and "b" read "Keys: a, b".
AssetNotLoadedException::AssetNotLoadedException(const std::string& typeName,
                                                 const std::vector<std::string>& keys,
                                                 const std::string& error)
    : runtime_error(fmt::format("Could not load assets of type {} from provided keys. "
                                "Please check the provided IDs are correct, and that the assets are marked "
                                "as addressable.\nKeys: {}\n{}",
                                typeName, fmt::join(keys, ", "), error)) {}

Task<Asset<Sprite>> AssetLoader::LoadSpriteAsync(std::string addressableKey, CancellationToken token) {
    return LoadAssetAsync<Sprite>(std::move(addressableKey), std::move(token));
}

Task<Asset<AssetList<Sprite>>> AssetLoader::LoadSpritesAsync(std::vector<std::string> addressableKeys,
                                                             CancellationToken token) {
    return LoadAssetsAsync<Sprite>(std::move(addressableKeys), std::move(token));
}

Task<InstanceHandle> AssetLoader::InstantiateAsync(std::string addressableKey, Ref<Node> parent,
                                                   bool instantiateInWorldSpace, CancellationToken token,
                                                   Ref<Context> context) {
    // The caller's context comes first, then the parent's scene, and without a parent the loader's
    // own context. The token line below depends on this choice having been made.
    if (!context)
        context = parent.Identity() ? Ref<Context>(parent->GetScene()) : OwningContext();
    if (parent.Identity())
        token = token | parent->DestroyToken();
    const Keep keep = instantiateInWorldSpace ? Keep::World : Keep::Local;
    // Three ends can cancel the load: the caller's token, the parent's and the context's. The key
    // is copied for both uses, since moving it in one argument could empty it before the other is
    // evaluated.
    return Guard<Node>(Assets::Instantiate(addressableKey, parent, context, keep), addressableKey,
                       token | context->DestroyToken());
}

} // namespace foundation
