#pragma once

#include "foundation/assets/ManifestItemData.h"

#include <deque>

namespace foundation {

class ConnectivityChecker;
class DLCDataManager;
struct FoundationConfiguration;

/// Downloads the content manifest and then, one at a time, each file that differs from it.
class DLCRetriever final : public Object {
public:
    const std::string& DLCEndPoint() const { return _dlcEndPoint; }
    /// One trailing slash is cut off.
    void SetDLCEndPoint(std::string endPoint);

    /// Once a retrieval has succeeded, later ones answer true at once and raise nothing. `forceAll` queues
    /// every file, though one that is already right is still not fetched. The callback may be empty.
    void RetrieveManifestAndRequiredDLC(bool forceAll, std::function<void(bool)> resultCallback = nullptr);
    /// Only while the files of a retrieval are being fetched.
    void AddFileToRetrievalQueue(ManifestItemData item);

    bool InProgress() const { return _inProgress; }
    int TotalFilesToDownload() const { return _totalFilesToDownload; }
    int Remaining() const { return _requiredDLC ? static_cast<int>(_requiredDLC->size()) : 0; }
    int CurrentDLCIndex() const { return _totalFilesToDownload - Remaining(); }

    Event<> OnBeginRetrieveDLC;
    /// The file's name, and how many are left after it.
    Event<std::string, int> OnBeginRetrieveNextDLC;
    Event<bool> OnResult;

private:
    void Inject(Injector& inject) override;

    Task<> Retrieve(bool forceAll, std::function<void(bool)> resultCallback);
    Task<bool> RetrieveManifest();
    Task<bool> RetrieveRequiredDLC(bool forceAll);
    Task<bool> RetrieveFile(ManifestItemData item);
    Task<bool> Download(std::string name);
    bool CanUseStoredDLC();
    bool RequiresDownload(const ManifestItemData& item) const;
    void WarnOfMismatch(const ManifestItemData& item) const;
    /// Of a stored file's content; empty when the file is missing or damaged, or its name is unsafe.
    std::string ContentMD5(const ManifestItemData& item) const;
    bool IsStoredIntact(const ManifestItemData& item) const;

    Ref<DLCDataManager> _dataManager;
    std::shared_ptr<FoundationConfiguration> _configuration;
    Ref<ConnectivityChecker> _connectivityChecker;
    std::string _dlcEndPoint;
    std::optional<std::deque<ManifestItemData>> _requiredDLC;
    int _totalFilesToDownload = 0;
    bool _inProgress = false;
};

} // namespace foundation
