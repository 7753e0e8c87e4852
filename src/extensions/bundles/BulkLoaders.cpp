/*
 * Hands sprites from one atlas to queued callbacks, fetching the atlas once per load. LoadAllItems
 * starts a detached Load, which holds the bundle, waits for the atlas, serves the items counted at
 * the start, runs the completion and then serves what was queued meanwhile. The progress flag
 * keeps two loads from overlapping on the shared queue.
 */
#include "extensions/bundles/BulkLoaders.h"

namespace extensions {

SpriteAtlasBulkLoader::SpriteAtlasBulkLoader(Ref<AssetBundleManager> manager, std::string assetBundleName,
                                             std::string spriteAtlasName)
    : _assetBundleManager(std::move(manager)),
      _assetBundleName(std::move(assetBundleName)),
      _spriteAtlasName(std::move(spriteAtlasName)) {}

void SpriteAtlasBulkLoader::AddLoadItem(std::string spriteName,
                                        AssetBundleManager::AssetAction<Sprite> onLoadAction) {
    _loadItems.push_back({std::move(spriteName), std::move(onLoadAction)});
}

void SpriteAtlasBulkLoader::LoadAllItems(std::function<void()> onBulkLoadComplete) {
    // A refused call drops its completion action, but its items stay queued for the running load.
    if (_loadInProgress)
        Log::Error("Bulk atlas load already in progress for atlas {}", _spriteAtlasName);
    else
        Load(std::move(onBulkLoadComplete)).Forget();
}

Task<> SpriteAtlasBulkLoader::Load(std::function<void()> onBulkLoadComplete) {
    std::shared_ptr<const SpriteAtlas> atlas;
    {
        // Counted before the wait: with three items queued and two added later, three are served
        // before the completion and two after it.
        const size_t requested = _loadItems.size();
        _loadInProgress = true;
        _assetBundleManager->PreserveAssetBundle(_assetBundleName);
        // Runs when the inner block ends, by exception too. The flag is therefore down before the
        // completion action, which may start a new load.
        const ScopeExit release([this] {
            _loadInProgress = false;
            if (_assetBundleManager)
                _assetBundleManager->ReleaseAssetBundle(_assetBundleName);
        });
        const TaskSource<std::shared_ptr<const SpriteAtlas>> arrival;
        _assetBundleManager->GetAssetFromBundleAsync<SpriteAtlas>(
            _assetBundleName, _spriteAtlasName, [arrival](auto loaded) { arrival.SetResult(loaded); });
        atlas = co_await WithCancellation(arrival.AsTask(), _assetBundleManager->RoutineToken());
        Serve(atlas, requested);
    }
    if (onBulkLoadComplete)
        onBulkLoadComplete();
    // The completion may have begun another load, which then serves the rest.
    if (!_loadInProgress)
        Serve(atlas, _loadItems.size());
}

void SpriteAtlasBulkLoader::Serve(const std::shared_ptr<const SpriteAtlas>& atlas, size_t count) {
    for (; count > 0 && !_loadItems.empty(); --count) {
        // The item leaves the queue before its callback runs, so the callback may add items or
        // start a load that empties the queue. The count keeps items added by callbacks out of
        // this pass.
        const SpriteAtlasLoadItem item = std::move(_loadItems.front());
        _loadItems.pop_front();
        if (item.onLoadAction)
            item.onLoadAction(atlas ? atlas->GetSprite(item.spriteName) : nullptr);
    }
}

} // namespace extensions
