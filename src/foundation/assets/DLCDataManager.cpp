/*
 * Reads stored downloads through the cipher and keeps the parsed manifest in memory. Loading the
 * manifest fills the list that ManifestContains searches, and that answer decides whether LoadDLC
 * takes the download or the shipped data.
 */
#include "foundation/assets/DLCDataManager.h"

#include "foundation/assets/EncryptionProvider.h"

namespace foundation {

void DLCDataManager::Inject(Injector& inject) {
    inject.Optional(_encryption);
}

bool DLCDataManager::LoadDLCManifest() {
    // Clearing first means that a failed load cannot leave the entries of an earlier one.
    UnloadDLCManifest();
    try {
        if (auto items = JsonHelper::FromJson<ManifestItemData>(LoadAndDecryptToBytes(MANIFEST_ASSET_NAME))) {
            _manifestItems.SetItems(std::move(*items));
            _manifestLoaded = true;
        }
    } catch (const std::runtime_error& error) {
        // The logic_error for an unbound key is no runtime_error, so it passes this handler and
        // reaches the caller.
        Log::Warning("The DLC manifest cannot be read: {}", error.what());
    }
    return _manifestLoaded;
}

void DLCDataManager::UnloadDLCManifest() {
    _manifestItems.SetItems({});
    _manifestLoaded = false;
}

bool DLCDataManager::ManifestContains(std::string_view blobName) const {
    // "a.b.json" is looked up as "a". Without a dot, find gives npos and substr keeps the whole
    // name.
    const std::string_view file = blobName.substr(0, blobName.find('.'));
    return std::ranges::count(_manifestItems.GetAllItems(), file, &ManifestItemData::file) > 0;
}

std::optional<std::string> DLCDataManager::LoadAndDecrypt(const std::string& assetName) const {
    const std::optional<std::string> stored = JsonDataUtility::LoadFromPersistentDataPath(assetName);
    if (IsNullOrEmpty(stored))
        return std::nullopt;
    if (!_encryption)
        throw std::logic_error("No key for downloaded content has been bound");
    return _encryption->Decrypt(*stored);
}

std::string DLCDataManager::LoadAndDecryptToBytes(const std::string& assetName) const {
    return LoadAndDecrypt(assetName).value_or("");
}

bool DLCDataManager::SaveDLCToFile(const std::string& assetName, std::string_view contents) const {
    return JsonDataUtility::SaveToPersistentDataPath(assetName, contents);
}

} // namespace foundation
