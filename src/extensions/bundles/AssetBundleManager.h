#pragma once

#include "extensions/bundles/AssetBundleStore.h"

namespace extensions {

struct AssetBundleDefinition {
    std::string bundleID;
    std::optional<std::string> bundleHash;
    /// 0 skips the check.
    uint32_t bundleCRC = 0;
    std::string assetURL;
    bool autoLoadOnStartup = false;
    /// The bundle is unloaded each time an asset has been taken from it.
    bool autoUnloadAfterUse = false;
    int referenceCount = 0;
};

/// Registers, loads, counts and unloads asset bundles, and hands out what is in them. Identifiers ignore
/// case, and any callback may be empty.
///
/// A method that ends in `Coroutine` gives its task to the caller. Its plain twin leaves the task with the
/// manager, where `KillAllCoroutines` ends it without calling back.
class AssetBundleManager final : public Object {
public:
    template <class T>
    using AssetAction = std::function<void(std::shared_ptr<const T>)>;
    template <class T>
    using AssetsAction = std::function<void(std::vector<std::shared_ptr<const T>>)>;
    using Action = std::function<void()>;

    static constexpr std::string_view BUILD_TARGET = "Android";

    AssetBundleManager(const std::filesystem::path& dataFolder, std::filesystem::path streamingAssetsFolder);

    /// Without `allowHttps` the address is changed to http, and a "{0}" in it to the build target.
    void RegisterBundle(AssetBundleDefinition definition, bool allowHttps = true);
    bool IsBundleRegistered(std::string_view bundleId) const;
    /// Registers the bundles that lie beside a manifest bundle. The action is told whether that was read.
    Task<> RegisterBundleManifestFromUrl(std::string url, bool autoLoadAssets,
                                         std::function<void(bool)> onCompleteAction, bool allowHttps = true);
    Task<> RegisterBundleManifestFromStreamingAssets(bool autoLoadAssets,
                                                     std::function<void(bool)> onCompleteAction,
                                                     bool allowHttps = true);
    const std::string& ManifestURL() const { return _manifestURL; }

    /// Loads those that are marked for start-up, one after another.
    void LoadAssetBundles(Action onCompleteAction);
    Task<> LoadAssetBundlesCoroutine(Action onCompleteAction, CancellationToken token = {});
    /// The callback runs whether the load succeeds or not.
    void LoadAssetBundle(std::string bundleId, Action onLoadCallback);
    Task<> LoadAssetBundleCoroutine(std::string bundleId, Action onLoadCallback,
                                    CancellationToken token = {});
    void LoadSceneBundle(std::string bundleId, Action onLoadCallback);
    Task<> LoadSceneBundleCoroutine(std::string bundleId, Action onLoadCallback,
                                    CancellationToken token = {});
    bool IsBundleLoaded(std::string_view bundleId) const;
    bool IsSceneBundleLoaded(std::string_view bundleId) const;
    std::shared_ptr<AssetBundle> GetLoadedAssetBundle(std::string_view bundleId) const;

    /// Null unless the bundle is loaded and has such an asset.
    template <class T>
    std::shared_ptr<const T> GetAssetFromBundle(const std::string& bundleId, const std::string& assetName,
                                                bool dontWarnIfMissing = false) {
        const auto bundle = BundleWith(bundleId, assetName, dontWarnIfMissing);
        auto asset = bundle ? bundle->LoadAsset<T>(assetName) : nullptr;
        if (asset)
            UnloadAfterUse(bundleId);
        else if (bundle && !dontWarnIfMissing)
            Log::Warning("Unable to find asset named {0} with type = {1}", assetName, TypeName<T>());
        return asset;
    }

    /// Loads the bundle if need be. The action is given null on failure.
    template <class T>
    void GetAssetFromBundleAsync(std::string bundleId, std::string assetName, AssetAction<T> onLoadAction,
                                 bool dontWarnIfMissing = false) {
        const ScopeExit loading = ReportLoading();
        GetAssetFromBundleCoroutine<T>(bundleId, assetName, onLoadAction, dontWarnIfMissing,
                                       _routines.Token())
            .Forget();
    }

    template <class T>
    Task<> GetAssetFromBundleCoroutine(std::string bundleId, std::string assetName,
                                       AssetAction<T> onLoadAction, bool dontWarnIfMissing = false,
                                       CancellationToken token = {}) {
        co_await BlockOnManifestLoading(token);
        co_await EnsureLoaded(bundleId, token);
        const auto bundle = BundleWith(bundleId, assetName, dontWarnIfMissing);
        if (bundle)
            co_await NextFrame(token);
        Call(onLoadAction, bundle ? bundle->LoadAsset<T>(assetName) : nullptr);
        if (bundle)
            UnloadAfterUse(bundleId);
    }

    /// Loads the bundle if need be.
    template <class T>
    void GetAllAssetsFromBundleAsync(std::string bundleId, AssetsAction<T> onLoadAction) {
        WhenLoaded(bundleId, [this, bundleId, onLoadAction] {
            GetAllAssetsFromBundleCoroutine<T>(bundleId, onLoadAction, _routines.Token()).Forget();
        });
    }

    template <class T>
    Task<> GetAllAssetsFromBundleCoroutine(std::string bundleId, AssetsAction<T> onLoadAction,
                                           CancellationToken token = {}) {
        const auto bundle = GetLoadedAssetBundle(bundleId);
        if (bundle)
            co_await NextFrame(token);
        else
            Log::Warning("Attempt to access BundleID {}, but bundle wasn't loaded", bundleId);
        Call(onLoadAction, bundle ? bundle->LoadAllAssets<T>() : std::vector<std::shared_ptr<const T>>());
    }

    std::vector<std::string> GetAllAssetNamesFromBundle(std::string_view bundleId) const;
    void GetAllAssetNamesFromBundleAsync(std::string bundleId,
                                         std::function<void(std::vector<std::string>)> onLoadAction);

    SpritePtr GetSpriteFromAtlas(const std::string& bundleId, const std::string& spriteAtlasName,
                                 const std::string& spriteName);
    void GetSpriteFromAtlasAsync(std::string bundleId, std::string spriteAtlasName, std::string spriteName,
                                 AssetAction<Sprite> onLoadAction);
    /// The image is anything with `SetSprite`, and is left alone if it has gone by then.
    template <class Target>
    void GetSpriteFromAtlasIntoImage(std::string bundleId, std::string spriteAtlasName,
                                     std::string spriteName, Ref<Target> targetImage) {
        GetSpriteFromAtlasAsync(
            bundleId, spriteAtlasName, spriteName,
            WhileAlive(targetImage, [targetImage](SpritePtr sprite) { targetImage->SetSprite(sprite); }));
    }

    /// Keeps a bundle loaded until it has been released as often.
    void PreserveAssetBundle(std::string_view bundleId);
    void ReleaseAssetBundle(std::string_view bundleId);
    /// Assets that were handed out are shared, so they stay valid for their holders.
    void UnloadAssetBundle(std::string_view bundleId);
    void UnloadAllAssetBundles();
    /// Calls back in the next frame: an asset is freed as soon as nothing holds it.
    void UnloadUnusedAssets(Action onCompleteCallback);
    /// Unloads everything, and forgets the registrations.
    void ResetManager();
    void StopAllDownloads();
    void KillAllCoroutines() { _routines.Renew(); }
    /// Cancelled by the next `KillAllCoroutines`.
    CancellationToken RoutineToken() const { return _routines.Token(); }
    void Dispose();

    bool ClearCache(std::string_view bundleId) const;
    bool ClearCache() const { return _store->ClearCache(); }
    /// Assets always come from bundles, never straight from their sources, whatever is asked for.
    bool IsUsingLocalAssets() const { return false; }
    void EnableLocalAssets(bool) {}
    bool UnloadOnSceneChange() const { return _unloadOnSceneChange; }
    void SetUnloadOnSceneChange(bool unload) { _unloadOnSceneChange = unload; }

    /// False while anything loads, and true when the last load has ended.
    Event<bool> OnAssetLoading;
    /// A download starts (true) or ends.
    Event<bool> OnDownloadAsset;
    Event<float> OnDownloadAssetProgress;
    Event<> OnAssetBundlesUnloaded;
    /// The identifier, and then the address of a failed download or "Bundle" for any failed load.
    Event<std::string, std::string> OnDownloadFailure;

private:
    using Table = OrderedMap<std::string, std::shared_ptr<AssetBundle>>;

    template <class Callback, class... Arguments>
    static void Call(const Callback& callback, Arguments&&... arguments) {
        if (callback)
            callback(std::forward<Arguments>(arguments)...);
    }

    /// Counts as a load under way until the end of the caller's scope.
    ScopeExit ReportLoading();
    void TriggerOnAssetLoadingEvent(bool isComplete);
    void OnActiveSceneChanged();
    AssetBundleDefinition* FindDefinition(std::string_view bundleId);

    Task<> BlockOnManifestLoading(CancellationToken token);
    Task<> RegisterManifest(std::string path, bool autoLoadAssets, std::function<void(bool)> onCompleteAction,
                            bool allowHttps);
    Task<bool> ReadManifest(std::string path, bool allowHttps);

    Task<> LoadInto(Table AssetBundleManager::* table, std::string bundleId, Action onLoadCallback,
                    CancellationToken token);
    Task<std::shared_ptr<AssetBundle>> Fetch(AssetBundleDefinition definition, CancellationToken token);
    void ReportFailedDownload(const AssetBundleDefinition& definition, const BundleFailure& failure);
    Task<> EnsureLoaded(std::string bundleId, CancellationToken token);
    void WhenLoaded(const std::string& bundleId, Action action);
    /// The loaded bundle, if it has an asset of that name.
    std::shared_ptr<AssetBundle> BundleWith(std::string_view bundleId, const std::string& assetName,
                                            bool dontWarnIfMissing) const;
    void UnloadAfterUse(std::string_view bundleId);

    std::shared_ptr<AssetBundleStore> _store;
    std::filesystem::path _streamingAssetsFolder;
    OrderedMap<std::string, AssetBundleDefinition> _assetBundleList;
    Table _loadedAssetBundles;
    Table _loadedSceneBundles;
    /// The bundles that are being fetched, so that a second request waits for the first.
    std::set<std::string> _processingBundles;
    CancellationSource _downloads;
    CancellationSource _routines;
    std::string _manifestURL;
    int _assetLoadingLevel = 0;
    bool _isLoadingManifest = false;
    bool _unloadOnSceneChange = true;
};

} // namespace extensions
