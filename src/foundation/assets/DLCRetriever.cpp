/*
 * Brings the stored content in line with a server's manifest. A request runs Retrieve, which when
 * online fetches the manifest, queues the entries whose stored content does not match, and
 * downloads them in turn; when offline it may settle for what is stored. Files are judged by the
 * MD5 of their deciphered content, read back through the data manager. The queue is dropped when a
 * retrieval ends, while a manifest that stays loaded marks it as done.
 */
#include "foundation/assets/DLCRetriever.h"

#include "engine/io/Crypto.h"
#include "engine/io/Http.h"
#include "foundation/assets/ConnectivityChecker.h"
#include "foundation/assets/ContentNames.h"
#include "foundation/assets/DLCDataManager.h"
#include "foundation/data/FoundationConfiguration.h"

namespace foundation {

void DLCRetriever::Inject(Injector& inject) {
    inject(_dataManager, _configuration, _connectivityChecker);
}

void DLCRetriever::SetDLCEndPoint(std::string endPoint) {
    if (endPoint.ends_with('/'))
        endPoint.pop_back();
    _dlcEndPoint = std::move(endPoint);
}

void DLCRetriever::RetrieveManifestAndRequiredDLC(bool forceAll, std::function<void(bool)> resultCallback) {
    if (_inProgress)
        throw std::logic_error("Already retrieving");
    if (_dataManager->IsManifestLoaded()) {
        if (resultCallback)
            resultCallback(true);
        return;
    }
    if (_dlcEndPoint.empty())
        throw std::logic_error("DLC end point not set when trying to retrieve DLC");
    Retrieve(forceAll, std::move(resultCallback)).Forget();
}

void DLCRetriever::AddFileToRetrievalQueue(ManifestItemData item) {
    // Without a queue, value() throws bad_optional_access. The queue exists from the start of
    // RetrieveRequiredDLC until Retrieve cleans up.
    _requiredDLC.value().push_back(std::move(item));
}

Task<> DLCRetriever::Retrieve(bool forceAll, std::function<void(bool)> resultCallback) {
    bool succeeded = false;
    {
        _inProgress = true;
        // This runs at the end of the block, also when an exception leaves it. The callback comes
        // later and so finds InProgress() false, and after a failure it can start a new retrieval
        // at once.
        const ScopeExit finish([&] {
            _inProgress = false;
            _requiredDLC.reset();
            // A manifest that stayed loaded would pass the next retrieval off as done.
            if (!succeeded && _dataManager)
                _dataManager->UnloadDLCManifest();
        });
        OnBeginRetrieveDLC.Raise();
        if (!_connectivityChecker->IsOnline())
            succeeded = CanUseStoredDLC();
        else if (co_await RetrieveManifest())
            succeeded = co_await RetrieveRequiredDLC(forceAll);
    }
    if (resultCallback)
        resultCallback(succeeded);
    OnResult.Raise(succeeded);
}

bool DLCRetriever::CanUseStoredDLC() {
    // The manifest must be loaded before its items are looked at. Stored files need only be
    // present and decipherable here; their MD5 is not compared with the manifest's. A manifest
    // without entries passes.
    return _configuration->canUseOfflineDLC && _dataManager->LoadDLCManifest() &&
           std::ranges::none_of(_dataManager->DLCManifestItems().GetAllItems(),
                                [this](const ManifestItemData& item) { return ContentMD5(item).empty(); });
}

Task<bool> DLCRetriever::RetrieveManifest() {
    // A failed download ends the loop at once; only a manifest that arrives but cannot be loaded
    // is fetched again. With downloadRetriesPerFile at 2 that makes three downloads at most.
    for (int errorCount = 0; co_await Download(DLCDataManager::MANIFEST_ASSET_NAME); ++errorCount) {
        if (_dataManager->LoadDLCManifest())
            co_return true;
        if (errorCount >= _configuration->downloadRetriesPerFile)
            break;
    }
    co_return false;
}

Task<bool> DLCRetriever::RetrieveRequiredDLC(bool forceAll) {
    _requiredDLC.emplace();
    for (const ManifestItemData& item : _dataManager->DLCManifestItems().GetAllItems()) {
        if (forceAll || RequiresDownload(item))
            _requiredDLC->push_back(item);
    }
    // Taken before the first file leaves the queue: with three files, CurrentDLCIndex() is 1 while
    // the first is being fetched.
    _totalFilesToDownload = Remaining();

    // The queue is counted anew on each turn, so files added during a download are fetched too.
    while (Remaining() > 0) {
        const ManifestItemData item = Pop(*_requiredDLC, 0);
        Log::Info("Downloading next DLC:{}", item.FullPath());
        OnBeginRetrieveNextDLC.Raise(item.FullPath(), Remaining());
        // One file that fails ends the whole retrieval. Files already stored stay on disk, and the
        // next retrieval finds them intact.
        if (!co_await RetrieveFile(item))
            co_return false;
    }
    co_return true;
}

Task<bool> DLCRetriever::RetrieveFile(ManifestItemData item) {
    if (!IsSafeContentName(item.file, item.type)) {
        Log::Warning("DLC item:{} has a name that is not allowed", item.FullPath());
        co_return false;
    }
    // The test comes before the download, so an intact file costs no request. With 2 retries the
    // counts 0, 1 and 2 each download and 3 gives up; a negative setting still allows one attempt.
    for (int errorCount = 0; !IsStoredIntact(item); ++errorCount) {
        if (errorCount > std::max(_configuration->downloadRetriesPerFile, 0))
            co_return false;
        Log::Info("Retrieving DLC {0}", item.ToString());
        if (co_await Download(item.FullPath()) && !IsStoredIntact(item))
            WarnOfMismatch(item);
    }
    co_return true;
}

Task<bool> DLCRetriever::Download(std::string name) {
    const float timeout = static_cast<float>(_configuration->timeoutMilliseconds) / 1000;
    const HttpResponse response =
        co_await Http::Send({.url = _dlcEndPoint + "/" + name, .timeoutSeconds = timeout}, DestroyToken());
    if (!response.IsSuccess()) {
        Log::Warning("Error occured downloading {}", name);
        co_return false;
    }
    Log::Info("{} DLC retrieved and saved to file (binary).", name);
    // The body is stored as it came, still enciphered. A failed save counts as a failed download.
    co_return _dataManager->SaveDLCToFile(name, response.body);
}

bool DLCRetriever::RequiresDownload(const ManifestItemData& item) const {
    if (IsStoredIntact(item))
        return false;
    Log::Info("{0} asset missing locally OR MD5 differs from manifest MD5 - requires download",
              item.FullPath());
    return true;
}

void DLCRetriever::WarnOfMismatch(const ManifestItemData& item) const {
    const std::string stored = JsonDataUtility::LoadFromPersistentDataPath(item.FullPath()).value_or("");
    Log::Warning("DLC item:{} has invalid MD5:{}=/={}", item.FullPath(), item.md5, ContentMD5(item));
    Log::Warning("DLC item:{} enc MD5:{}=/={}", item.FullPath(), item.md5enc,
                 stored.empty() ? "" : Crypto::Md5Hex(stored));
}

std::string DLCRetriever::ContentMD5(const ManifestItemData& item) const {
    if (!IsSafeContentName(item.file, item.type))
        return {};
    try {
        const std::optional<std::string> content = _dataManager->LoadAndDecrypt(item.FullPath());
        return content ? Crypto::Md5Hex(*content) : "";
    } catch (const std::runtime_error&) {
        return {};
    }
}

bool DLCRetriever::IsStoredIntact(const ManifestItemData& item) const {
    // ContentMD5 gives an empty text for a missing or damaged file, so without the first test an
    // entry with no MD5 would match a file that is not there.
    return !item.md5.empty() && ContentMD5(item) == item.md5;
}

} // namespace foundation
