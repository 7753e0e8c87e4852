/*
 * Loads the text of a table from an asset, a file or downloaded content and passes its "_items" to
 * the derived class. `EnsureAssetLoaded` is the awaited way in: it lets one caller load while the
 * others wait, and `TakeAsset` then decides whether the table counts as loaded. `_isLoaded` ends
 * further awaited loading, while `_loadingStarted` marks a load under way.
 */
#include "foundation/data/DatabaseTableBase.h"

#include "foundation/assets/AssetLoader.h"
#include "foundation/assets/IDownloadedContent.h"

namespace foundation {

void DatabaseTableBase::Inject(Injector& inject) {
    inject(_assetLoader);
    inject.Optional(_dlcDataManager);
}

Task<> DatabaseTableBase::EnsureAssetLoaded(CancellationToken token) {
    // The other caller's load may fail or be cancelled, and then it is this one's turn.
    while (_loadingStarted && !_isLoaded) {
        // Several waiters may be released by the same failed load. The first to go on sets
        // `_loadingStarted` again, and the others come back here through the loop.
        co_await WaitWhile([this] { return _loadingStarted; }, token);
    }
    if (_isLoaded) {
        co_return;
    }

    _loadingStarted = true;
    // Runs on an exception or cancellation as well; otherwise the waiting callers would never be
    // released.
    const ScopeExit finished([this] { _loadingStarted = false; });
    Log::Info("Loading database Addressable {}", _addressablePath);
    const Asset<TextAsset> handle = co_await _assetLoader->LoadAssetAsync<TextAsset>(_addressablePath, token);
    TakeAsset(handle.Result()->text);
}

void DatabaseTableBase::TakeAsset(const std::string& text) {
    if (text.empty()) {
        Log::Warning("Unable to load DB Table {}", _addressablePath);
        return;
    }
    try {
        Fill(text);
        _isLoaded = _dataValid;
        if (!_isLoaded) {
            Log::Error("Database invalid at {}", _addressablePath);
        }
    } catch (const std::exception& error) {
        Log::Error("Unable to load DB Table {}\n{}", _addressablePath, error.what());
    }
}

void DatabaseTableBase::LoadFile(const std::filesystem::path& jsonPath) {
    try {
        Fill(Content::ReadText(jsonPath));
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    _isLoaded = _dataValid;
    if (!_isLoaded) {
        Log::Error("Database invalid at {}", jsonPath.string());
    }
}

void DatabaseTableBase::LoadBlocking() {
    // Errors aren't caught here, so text that can't be parsed throws to the caller. As `_isLoaded`
    // stays untouched, a table not yet loaded is still read by the next awaited request.
    Fill(Assets::Get<TextAsset>(_addressablePath)->text, false);
}

void DatabaseTableBase::Fill(const std::string& text, bool takeValidity) {
    const Json table = Json::Parse(text);
    const Json* valid = takeValidity ? table.Find("DataValid") : nullptr;
    // Without a "DataValid" entry the earlier validity stands, which for a table with an asset
    // path starts as false.
    const bool isValid = valid ? ReadJson<bool>(*valid) : _dataValid;
    if (const Json* items = table.Find("_items")) {
        ReadRecords(*items);
    }
    // Set last, so that a throw from `ReadRecords` leaves the old validity along with the old
    // records.
    _dataValid = isValid;
}

void DatabaseTableBase::UpdateDatabaseFromDLC() {
    if (!_dlcDataManager || !_dlcDataManager->ManifestContains(_addressablePath)) {
        return;
    }
    const std::optional<std::string> text = _dlcDataManager->LoadAndDecrypt(_addressablePath + ".json");
    const Json table = text ? Json::Parse(*text) : Json();
    const Json& items = table.At("_items");
    if (table.At("DataValid") != true || !items.IsArray() || items.Items().empty()) {
        return;
    }
    ReadRecords(items);
    Log::Info("{} DLC loading found {} items", _addressablePath, items.Items().size());
    // Keeps a later `EnsureAssetLoaded` from reading the asset over the downloaded records.
    _isLoaded = true;
}

} // namespace foundation
