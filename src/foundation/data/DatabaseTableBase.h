#pragma once

#include "foundation/Prelude.h"

namespace foundation {

class AssetLoader;
class IDownloadedContent;

/// The loading of a design-data table, which is the same for every kind of record.
///
/// A file that is damaged, or not marked "DataValid", is logged and fails no task. The table then
/// stays unloaded, so the next request reads the file again.
class DatabaseTableBase : public Object {
public:
    /// A table in a file of its own, read now.
    struct FromFile {
        std::filesystem::path jsonPath;
    };

    bool DataValid() const { return _dataValid; }
    /// Replaces the records with downloaded ones, when the manifest lists a valid table that has any.
    void UpdateDatabaseFromDLC();

protected:
    /// Empty, loaded and valid.
    DatabaseTableBase() : _dataValid(true), _isLoaded(true) {}
    explicit DatabaseTableBase(std::string addressablePath) : _addressablePath(std::move(addressablePath)) {}

    void Inject(Injector& inject) override;

    /// Callers that overlap share one load.
    virtual Task<> EnsureAssetLoaded(CancellationToken token);
    /// Whether a load has succeeded; a failed one leaves the table to be read again.
    bool IsLoaded() const { return _isLoaded; }
    void LoadFile(const std::filesystem::path& jsonPath);
    /// Reads the asset's records now, and leaves whether the table is loaded and valid as it was.
    void LoadBlocking();

private:
    /// Replaces the records, or throws and leaves them as they were.
    virtual void ReadRecords(const Json& items) = 0;

    /// Takes the records, and the validity unless told not to.
    void Fill(const std::string& text, bool takeValidity = true);
    void TakeAsset(const std::string& text);

    Ref<IDownloadedContent> _dlcDataManager;
    Ref<AssetLoader> _assetLoader;
    std::string _addressablePath;
    bool _dataValid = false;
    bool _isLoaded = false;
    bool _loadingStarted = false;
};

} // namespace foundation
