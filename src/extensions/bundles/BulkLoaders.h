#pragma once

#include "extensions/bundles/AssetBundleManager.h"

#include <deque>

namespace extensions {

/// Loads a queue of assets strictly one after another.
template <class T>
class AssetBundleBulkLoader final : public Object {
public:
    explicit AssetBundleBulkLoader(Ref<AssetBundleManager> manager)
        : _assetBundleManager(std::move(manager)) {}

    /// The completion action of the last call is the one that runs.
    void AddItem(std::string bundleID, std::string assetID, AssetBundleManager::AssetAction<T> onLoadedAction,
                 std::function<void()> onCompleteAction = nullptr) {
        _loadItems.push_back({std::move(bundleID), std::move(assetID), std::move(onLoadedAction)});
        _onCompleteAction = std::move(onCompleteAction);
    }

    void LoadAllItems() {
        if (_loadItems.empty()) {
            if (const auto onComplete = _onCompleteAction)
                onComplete();
            return;
        }
        const AssetLoadItem item = std::move(_loadItems.front());
        _loadItems.pop_front();
        _assetBundleManager->GetAssetFromBundleAsync<T>(item.bundleID, item.assetID,
                                                        [self = Shared(this), item](auto asset) {
                                                            if (item.onLoadAction)
                                                                item.onLoadAction(std::move(asset));
                                                            self->LoadAllItems();
                                                        });
    }

private:
    struct AssetLoadItem {
        std::string bundleID;
        std::string assetID;
        AssetBundleManager::AssetAction<T> onLoadAction;
    };

    Ref<AssetBundleManager> _assetBundleManager;
    std::deque<AssetLoadItem> _loadItems;
    std::function<void()> _onCompleteAction;
};

/// Serves a queue of sprites from one atlas, keeping its bundle loaded meanwhile. Without the atlas every
/// item is given null.
class SpriteAtlasBulkLoader final : public Object {
public:
    SpriteAtlasBulkLoader(Ref<AssetBundleManager> manager, std::string assetBundleName,
                          std::string spriteAtlasName);

    void AddLoadItem(std::string spriteName, AssetBundleManager::AssetAction<Sprite> onLoadAction);
    /// Items that are added while the atlas loads are served too, after the completion.
    void LoadAllItems(std::function<void()> onBulkLoadComplete);

private:
    struct SpriteAtlasLoadItem {
        std::string spriteName;
        AssetBundleManager::AssetAction<Sprite> onLoadAction;
    };

    Task<> Load(std::function<void()> onBulkLoadComplete);
    void Serve(const std::shared_ptr<const SpriteAtlas>& atlas, size_t count);

    Ref<AssetBundleManager> _assetBundleManager;
    std::string _assetBundleName;
    std::string _spriteAtlasName;
    std::deque<SpriteAtlasLoadItem> _loadItems;
    bool _loadInProgress = false;
};

} // namespace extensions
