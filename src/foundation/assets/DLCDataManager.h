#pragma once

#include "foundation/assets/IDownloadedContent.h"
#include "foundation/assets/ItemProvider.h"
#include "foundation/assets/ManifestItemData.h"
#include "foundation/data/JsonDataUtility.h"

namespace foundation {

class EncryptionProvider;

/// Reads the downloaded files, which lie enciphered in the data folder, and the manifest that lists them.
class DLCDataManager final : public Object, public IDownloadedContent {
public:
    static inline const std::string MANIFEST_ASSET_NAME = "_manifest.json";

    /// A manifest that is missing or damaged gives false and leaves no entries.
    bool LoadDLCManifest();
    /// Forgets the manifest, so that the next retrieval starts afresh.
    void UnloadDLCManifest();
    bool IsManifestLoaded() const { return _manifestLoaded; }
    const ItemProvider<ManifestItemData>& DLCManifestItems() const { return _manifestItems; }
    /// The name counts up to its first dot.
    bool ManifestContains(std::string_view blobName) const override;

    /// Nothing for a file that is missing or empty. Throws for one that cannot be deciphered.
    std::optional<std::string> LoadAndDecrypt(const std::string& assetName) const override;
    /// The same, with no bytes in place of nothing.
    std::string LoadAndDecryptToBytes(const std::string& assetName) const;

    template <class T>
    std::optional<T> LoadAndDecrypt(const std::string& blobName) const {
        const std::optional<std::string> text = LoadAndDecrypt(blobName);
        return text ? std::optional(JsonDataUtility::JsonToData<T>(*text)) : std::nullopt;
    }

    /// The download when the manifest lists it, and otherwise what ships with the game.
    template <class T>
    std::optional<T> LoadDLC(const std::string& blobName) const {
        return ManifestContains(blobName) ? LoadAndDecrypt<T>(blobName)
                                          : JsonDataUtility::LoadFromResources<T>("Data/" + blobName);
    }

    bool SaveDLCToFile(const std::string& assetName, std::string_view contents) const;

private:
    void Inject(Injector& inject) override;

    std::shared_ptr<EncryptionProvider> _encryption;
    ItemProvider<ManifestItemData> _manifestItems;
    bool _manifestLoaded = false;
};

} // namespace foundation
