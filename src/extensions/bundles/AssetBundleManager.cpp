/*
 * Keeps a registry of bundle definitions and two tables of loaded bundles, all keyed by lower-case
 * identifier. Loads of both kinds go through LoadInto, which waits for a fetch of the same
 * identifier already under way, and Fetch, which reserves the identifier and asks the store. A
 * bundle has to be registered before it can be loaded, and reading a manifest registers those it
 * lists. `_routines` cancels the tasks the manager runs for itself, `_downloads` the fetches,
 * whoever awaits them.
 */
#include "extensions/bundles/AssetBundleManager.h"

#include "engine/io/Text.h"

namespace extensions {
namespace {

const std::string MANIFEST_ID = "Manifest";

std::string GetParentPath(std::string path) {
    path.erase(path.find_last_not_of("/\\") + 1);
    const size_t separator = path.find_last_of("/\\");
    // "data/Android/" has lost its trailing slash by now and gives "data". Without a separator the
    // position is npos, and the whole path comes back.
    return separator == 0 ? path : path.substr(0, separator);
}

SpritePtr SpriteOf(const std::shared_ptr<const SpriteAtlas>& atlas, const std::string& atlasName,
                   const std::string& spriteName) {
    // A missing atlas and a missing sprite both give null, but each has its own warning.
    SpritePtr sprite = atlas ? atlas->GetSprite(spriteName) : nullptr;
    if (!atlas)
        Log::Warning("Unable to find SpriteAtlas {1} for Sprite ({0})", spriteName, atlasName);
    else if (!sprite)
        Log::Warning("Unable to find Sprite ({0}) in SpriteAtlas {1}", spriteName, atlasName);
    return sprite;
}

Task<> CallNextFrame(std::function<void()> callback, CancellationToken token) {
    co_await NextFrame(token);
    if (callback)
        callback();
}

} // namespace

AssetBundleManager::AssetBundleManager(const std::filesystem::path& dataFolder,
                                       std::filesystem::path streamingAssetsFolder)
    : _store(std::make_shared<AssetBundleStore>(dataFolder / "AssetBundleCache")),
      _streamingAssetsFolder(std::move(streamingAssetsFolder)) {
    Stage::Current().OnActiveSceneChanged.Add(this, &AssetBundleManager::OnActiveSceneChanged);
}

void AssetBundleManager::RegisterBundle(AssetBundleDefinition definition, bool allowHttps) {
    if (IsBundleRegistered(definition.bundleID))
        return Log::Warning("Attempt to register AssetBundle ({0}) multiple times", definition.bundleID);

    // The definition's own identifier is lowered too, not just the key, since Fetch uses it for
    // the reservation and for the store, and ClearCache asks the store in lower case.
    definition.bundleID = Text::ToLower(definition.bundleID);
    if (!allowHttps)
        definition.assetURL =
            Text::Replace(Text::Replace(definition.assetURL, "https://", "http://"), "{0}", BUILD_TARGET);
    // The first registration stands: a repeat, in whatever case, changes neither its address nor
    // its reference count.
    _assetBundleList.try_emplace(definition.bundleID, definition);
}

bool AssetBundleManager::IsBundleRegistered(std::string_view bundleId) const {
    return _assetBundleList.contains(Text::ToLower(bundleId));
}

AssetBundleDefinition* AssetBundleManager::FindDefinition(std::string_view bundleId) {
    // Points into the registry itself, so that the counts and flags changed through it last.
    return IsBundleRegistered(bundleId) ? &_assetBundleList.at(Text::ToLower(bundleId)) : nullptr;
}

Task<> AssetBundleManager::RegisterBundleManifestFromUrl(std::string url, bool autoLoadAssets,
                                                         std::function<void(bool)> onCompleteAction,
                                                         bool allowHttps) {
    // This placeholder is filled in whether https is allowed or not, unlike the "{0}" that
    // RegisterBundle handles.
    _manifestURL = Text::Replace(url, "[BUILD_TARGET]", BUILD_TARGET);
    Log::Info("DLC URL={}", _manifestURL);
    return RegisterManifest(_manifestURL, autoLoadAssets, std::move(onCompleteAction), allowHttps);
}

Task<> AssetBundleManager::RegisterBundleManifestFromStreamingAssets(
    bool autoLoadAssets, std::function<void(bool)> onCompleteAction, bool allowHttps) {
    _manifestURL = "StreamingAssets";
    Log::Info("DLC URL={}", _manifestURL);
    // The manifest bundle bears the name of the build target. With the folder "data/assets" it is
    // "data/assets/Android", and a bundle "ui" that it lists is sought at "data/assets/ui".
    return RegisterManifest(_streamingAssetsFolder / BUILD_TARGET, autoLoadAssets,
                            std::move(onCompleteAction), allowHttps);
}

Task<> AssetBundleManager::BlockOnManifestLoading(CancellationToken token) {
    // Looks again once a frame. Asset requests wait here too, so that they do not miss bundles
    // which the manifest is about to register.
    while (_isLoadingManifest)
        co_await NextFrame(token);
}

Task<> AssetBundleManager::RegisterManifest(std::string path, bool autoLoadAssets,
                                            std::function<void(bool)> onCompleteAction, bool allowHttps) {
    // Held over the manifest and the bundles that follow, so that the loading level does not fall
    // to 0 between them and report an early end.
    const ScopeExit loading = ReportLoading();
    co_await BlockOnManifestLoading({});
    const bool wasRead = co_await ReadManifest(path, allowHttps);
    // Runs even if the manifest could not be read, for bundles registered earlier. The action
    // comes after these loads, yet is told only about the manifest.
    if (autoLoadAssets)
        co_await LoadAssetBundlesCoroutine(nullptr);
    Call(onCompleteAction, wasRead);
}

Task<bool> AssetBundleManager::ReadManifest(std::string path, bool allowHttps) {
    const ScopeExit loading = ReportLoading();
    _isLoadingManifest = true;
    // Lowers the flag on every way out, an exception included; otherwise BlockOnManifestLoading
    // would keep its callers waiting.
    const ScopeExit unblock([this] { _isLoadingManifest = false; });

    RegisterBundle({.bundleID = MANIFEST_ID, .assetURL = path, .autoUnloadAfterUse = true}, allowHttps);
    co_await LoadAssetBundleCoroutine(MANIFEST_ID, nullptr);
    const auto bundle = GetLoadedAssetBundle(MANIFEST_ID);
    // A failed load is not thrown by LoadInto: it shows only as a bundle missing from the table.
    if (!bundle)
        co_return false;

    for (const auto& manifest : bundle->LoadAllAssets<AssetBundleManifest>()) {
        for (const auto& [name, hash] : manifest->hashes) {
            // Names become part of an address below, so one with two dots in a row is skipped,
            // even "a..b".
            if (name.find("..") != std::string::npos)
                Log::Warning("The manifest names a bundle outside its folder: {}", name);
            else
                RegisterBundle({name, hash, 0, GetParentPath(path) + "/" + name, true, false}, allowHttps);
        }
    }
    co_return true;
}

void AssetBundleManager::LoadAssetBundles(Action onCompleteAction) {
    LoadAssetBundlesCoroutine(std::move(onCompleteAction), _routines.Token()).Forget();
}

Task<> AssetBundleManager::LoadAssetBundlesCoroutine(Action onCompleteAction, CancellationToken token) {
    const ScopeExit loading = ReportLoading();
    for (const AssetBundleDefinition& definition : _assetBundleList.Values()) {
        // A bundle that fails to load is reported in LoadInto, and the loop goes on to the next.
        if (definition.autoLoadOnStartup)
            co_await LoadAssetBundleCoroutine(definition.bundleID, nullptr, token);
    }
    Call(onCompleteAction);
}

void AssetBundleManager::LoadAssetBundle(std::string bundleId, Action onLoadCallback) {
    LoadAssetBundleCoroutine(std::move(bundleId), std::move(onLoadCallback), _routines.Token()).Forget();
}

Task<> AssetBundleManager::LoadAssetBundleCoroutine(std::string bundleId, Action onLoadCallback,
                                                    CancellationToken token) {
    // Lowered once here, so that the table, the registry and the reservations in LoadInto all see
    // the same key.
    return LoadInto(&AssetBundleManager::_loadedAssetBundles, Text::ToLower(bundleId),
                    std::move(onLoadCallback), std::move(token));
}

void AssetBundleManager::LoadSceneBundle(std::string bundleId, Action onLoadCallback) {
    LoadSceneBundleCoroutine(std::move(bundleId), std::move(onLoadCallback), _routines.Token()).Forget();
}

Task<> AssetBundleManager::LoadSceneBundleCoroutine(std::string bundleId, Action onLoadCallback,
                                                    CancellationToken token) {
    // Scene bundles have a table of their own, which the asset getters do not search and
    // UnloadAssetBundle does not touch.
    return LoadInto(&AssetBundleManager::_loadedSceneBundles, Text::ToLower(bundleId),
                    std::move(onLoadCallback), std::move(token));
}

Task<> AssetBundleManager::LoadInto(Table AssetBundleManager::* table, std::string bundleId,
                                    Action onLoadCallback, CancellationToken token) {
    const ScopeExit loading = ReportLoading();
    // Ends when the other request has filled this table or given up its reservation. Both tables
    // share the reservations, so a scene load also waits for an asset load of the same identifier,
    // and then fetches for itself.
    while (!(this->*table).contains(bundleId) && _processingBundles.contains(bundleId))
        co_await NextFrame(token);

    // Looked up after the wait, since the other request may have filled the table or a reset may
    // have emptied the registry. If the other request failed, this one makes its own attempt.
    if (IsBundleRegistered(bundleId) && !(this->*table).contains(bundleId)) {
        if (auto bundle = co_await Fetch(_assetBundleList.at(bundleId), token)) {
            Log::Info("AssetBundle loaded: {}", bundleId);
            (this->*table)[bundleId] = std::move(bundle);
        } else {
            // A failed download has by now been raised once with its address; this second event,
            // with "Bundle", covers any null result, a stopped fetch included.
            Log::Warning("Unknown failure loading AssetBundle ({0})", bundleId);
            OnDownloadFailure.Raise(bundleId, "Bundle");
        }
    }
    // Also reached when the bundle was loaded already or is not registered, so the callback has to
    // look for the bundle itself. Cancellation throws past it.
    Call(onLoadCallback);
}

// Takes the definition by value, because the registry may be cleared while the store is at work.
Task<std::shared_ptr<AssetBundle>> AssetBundleManager::Fetch(AssetBundleDefinition definition,
                                                             CancellationToken token) {
    // Taken at the start: StopAllDownloads renews the source, and this token stays with the old
    // one, which tells a stopped fetch from a newer one.
    const CancellationToken stopped = _downloads.Token();
    // Reserved before the first wait, so that a request arriving meanwhile finds it in LoadInto.
    _processingBundles.insert(definition.bundleID);
    const ScopeExit release([&] {
        // After a stop, the reservation may be that of a newer request.
        if (!stopped.IsCancelled())
            _processingBundles.erase(definition.bundleID);
    });

    std::error_code ignored;
    // A file present under the streaming folder is no download: it raises no download events,
    // passes no hash and skips ReportFailedDownload. An error while looking for the file counts as
    // absence.
    const bool isDownload = !definition.assetURL.starts_with(_streamingAssetsFolder.string()) ||
                            !std::filesystem::exists(definition.assetURL, ignored);
    if (isDownload)
        OnDownloadAsset.Raise(true);
    // Either token ends the fetch, the manager's stop or the caller's own. Progress is wrapped in
    // WhileAlive because the manager may be gone when it arrives.
    const AssetBundleStore::Result result = co_await _store->Fetch(
        {definition.bundleID, definition.assetURL, isDownload ? definition.bundleHash : std::nullopt,
         definition.bundleCRC,
         WhileAlive(this, [this](float progress) { OnDownloadAssetProgress.Raise(progress); })},
        stopped | token);
    // Comes before the check for cancellation, so that a caller who has cancelled does not leave
    // listeners with a download that seems to go on.
    if (isDownload)
        OnDownloadAsset.Raise(false);
    // The caller's cancellation throws, which keeps LoadInto from storing the bundle or calling
    // back. A stop through `_downloads` gives null further down instead.
    token.ThrowIfCancelled();

    const auto* failure = std::get_if<BundleFailure>(&result);
    if (failure && isDownload)
        ReportFailedDownload(definition, *failure);
    // The failure is tested first, as std::get would throw on it. After a stop even a bundle that
    // did arrive is dropped, so it cannot refill tables that were just cleared.
    co_return failure || stopped.IsCancelled() ? nullptr : std::get<std::shared_ptr<AssetBundle>>(result);
}

void AssetBundleManager::ReportFailedDownload(const AssetBundleDefinition& definition,
                                              const BundleFailure& failure) {
    if (failure.responseCode != 0)
        Log::Info("AssetBundle ({1}) Response Code = {0}", failure.responseCode, definition.bundleID);
    Log::Warning("Unable to download Asset bundle from {0}, because {1}, StatusCode {2}, Error {3}",
                 definition.assetURL, failure.reason, failure.responseCode, failure.error);
    OnDownloadFailure.Raise(definition.bundleID, definition.assetURL);
}

Task<> AssetBundleManager::EnsureLoaded(std::string bundleId, CancellationToken token) {
    // A bundle that is there already skips LoadInto, and with it the loading events.
    return IsBundleLoaded(bundleId)
               ? Task<>()
               : LoadAssetBundleCoroutine(std::move(bundleId), nullptr, std::move(token));
}

void AssetBundleManager::WhenLoaded(const std::string& bundleId, Action action) {
    const ScopeExit loading = ReportLoading();
    // For a loaded bundle the action runs before this method returns, otherwise after the load,
    // even a failed one.
    if (IsBundleLoaded(bundleId))
        action();
    else
        LoadAssetBundle(bundleId, std::move(action));
}

bool AssetBundleManager::IsBundleLoaded(std::string_view bundleId) const {
    return _loadedAssetBundles.contains(Text::ToLower(bundleId));
}

bool AssetBundleManager::IsSceneBundleLoaded(std::string_view bundleId) const {
    return _loadedSceneBundles.contains(Text::ToLower(bundleId));
}

std::shared_ptr<AssetBundle> AssetBundleManager::GetLoadedAssetBundle(std::string_view bundleId) const {
    // Null when absent. The shared pointer keeps the bundle alive for its holder after an unload.
    return _loadedAssetBundles.ValueOr(Text::ToLower(bundleId));
}

std::shared_ptr<AssetBundle> AssetBundleManager::BundleWith(std::string_view bundleId,
                                                            const std::string& assetName,
                                                            bool dontWarnIfMissing) const {
    auto bundle = GetLoadedAssetBundle(bundleId);
    // `dontWarnIfMissing` silences only a missing asset; a bundle that is not loaded is warned of
    // regardless.
    if (!bundle)
        Log::Warning("Attempt to access Asset \"{0}\" from BundleID {1}, but bundle wasn't loaded", assetName,
                     bundleId);
    else if (bundle->Contains(assetName))
        return bundle;
    else if (!dontWarnIfMissing)
        Log::Warning("Asset \"{0}\" not found in BundleID {1}", assetName, bundleId);
    return nullptr;
}

std::vector<std::string> AssetBundleManager::GetAllAssetNamesFromBundle(std::string_view bundleId) const {
    const auto bundle = GetLoadedAssetBundle(bundleId);
    if (!bundle) {
        Log::Error("Attempt to access BundleID {}, but bundle wasn't loaded", bundleId);
        return {};
    }
    std::vector<std::string> names = bundle->GetAllAssetNames();
    for (const std::string& name : names)
        Log::Info("Found asset {}", name);
    return names;
}

void AssetBundleManager::GetAllAssetNamesFromBundleAsync(
    std::string bundleId, std::function<void(std::vector<std::string>)> onLoadAction) {
    // If the load fails, the action still runs, with an empty list.
    WhenLoaded(bundleId,
               [this, bundleId, onLoadAction] { Call(onLoadAction, GetAllAssetNamesFromBundle(bundleId)); });
}

SpritePtr AssetBundleManager::GetSpriteFromAtlas(const std::string& bundleId,
                                                 const std::string& spriteAtlasName,
                                                 const std::string& spriteName) {
    // Taking the atlas may unload its bundle at once, but the shared pointer keeps the atlas until
    // the sprite has been found.
    return SpriteOf(GetAssetFromBundle<SpriteAtlas>(bundleId, spriteAtlasName), spriteAtlasName, spriteName);
}

void AssetBundleManager::GetSpriteFromAtlasAsync(std::string bundleId, std::string spriteAtlasName,
                                                 std::string spriteName, AssetAction<Sprite> onLoadAction) {
    // Copies the names and the action, because it runs after this method has returned.
    const auto onAtlas = [=](std::shared_ptr<const SpriteAtlas> atlas) {
        Call(onLoadAction, SpriteOf(atlas, spriteAtlasName, spriteName));
    };
    GetAssetFromBundleCoroutine<SpriteAtlas>(std::move(bundleId), spriteAtlasName, onAtlas, false,
                                             _routines.Token())
        .Forget();
}

void AssetBundleManager::PreserveAssetBundle(std::string_view bundleId) {
    AssetBundleDefinition* definition = FindDefinition(bundleId);
    if (!definition)
        return Log::Warning("marking asset {} to not unload, but it doesn't exist", bundleId);
    // Only marks the bundle and does not load it. Two calls make the count 2 and switch automatic
    // unloading off; the first release leaves 1 and the bundle stays, the second reaches 0 and
    // unloads it.
    ++definition->referenceCount;
    definition->autoUnloadAfterUse = false;
}

void AssetBundleManager::ReleaseAssetBundle(std::string_view bundleId) {
    AssetBundleDefinition* definition = FindDefinition(bundleId);
    if (!definition)
        return Log::Warning("marking asset {} to unload, but it doesn't exist", bundleId);
    // Unloads only when the count lands on exactly 0, so each release needs an earlier
    // PreserveAssetBundle. Automatic unloading is on from then, whatever the bundle was registered
    // with.
    if (--definition->referenceCount == 0) {
        definition->autoUnloadAfterUse = true;
        UnloadAssetBundle(bundleId);
    }
}

void AssetBundleManager::UnloadAfterUse(std::string_view bundleId) {
    if (const AssetBundleDefinition* definition = FindDefinition(bundleId);
        definition && definition->autoUnloadAfterUse)
        UnloadAssetBundle(bundleId);
}

void AssetBundleManager::UnloadAssetBundle(std::string_view bundleId) {
    // Pays no heed to the reference count, and stays silent if the bundle was not loaded.
    if (_loadedAssetBundles.erase(Text::ToLower(bundleId)))
        Log::Info("Unloading Bundle {0} from memory", bundleId);
}

void AssetBundleManager::UnloadAllAssetBundles() {
    Log::Info("UnloadAllAssetBundles");
    // Stopped before the tables are cleared, so that no fetch under way puts a bundle back.
    // Registrations and their counts remain, and listeners of the event find both tables empty.
    StopAllDownloads();
    _loadedAssetBundles.clear();
    _loadedSceneBundles.clear();
    OnAssetBundlesUnloaded.Raise();
}

void AssetBundleManager::UnloadUnusedAssets(Action onCompleteCallback) {
    // Frees nothing itself. The callback is dropped if the routines are killed or the manager is
    // destroyed before the next frame.
    CallNextFrame(std::move(onCompleteCallback), _routines.Token() | DestroyToken()).Forget();
}

void AssetBundleManager::ResetManager() {
    UnloadAllAssetBundles();
    _assetBundleList.clear();
}

void AssetBundleManager::StopAllDownloads() {
    KillAllCoroutines();
    // Reaches the fetches of tasks held by callers too, which KillAllCoroutines does not end.
    _downloads.Renew();
    // A stopped Fetch leaves its reservation alone, so it is removed here; otherwise the next
    // request for that bundle would wait in LoadInto without end.
    _processingBundles.clear();
}

void AssetBundleManager::Dispose() {
    Log::Info("AssetBundleManager disposed.  Unloading AssetBundles");
    UnloadAllAssetBundles();
}

bool AssetBundleManager::ClearCache(std::string_view bundleId) const {
    return _store->ClearCache(Text::ToLower(bundleId));
}

ScopeExit AssetBundleManager::ReportLoading() {
    // The caller must keep the result in a named variable, as a discarded one would end the load
    // at once.
    TriggerOnAssetLoadingEvent(false);
    return ScopeExit([this] { TriggerOnAssetLoadingEvent(true); });
}

void AssetBundleManager::TriggerOnAssetLoadingEvent(bool isComplete) {
    _assetLoadingLevel += isComplete ? -1 : 1;
    // Two overlapping loads take the level through 1, 2, 1, 0 and raise false, false, false, true.
    OnAssetLoading.RaiseGuarded(_assetLoadingLevel < 1);
}

void AssetBundleManager::OnActiveSceneChanged() {
    // Bundles kept by PreserveAssetBundle go as well.
    if (_unloadOnSceneChange)
        UnloadAllAssetBundles();
}

} // namespace extensions
