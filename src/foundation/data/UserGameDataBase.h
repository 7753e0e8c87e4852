#pragma once

#include "foundation/Prelude.h"
#include "foundation/data/IDataBucket.h"
#include "foundation/data/IServerGameData.h"

namespace foundation {

/// An object that is kept as one JSON file in the data folder. Derive from `UserGameData`.
///
/// Nothing is written until the owner has called `SetLoadComplete`, so that defaults never replace
/// a file that has yet to be read.
class UserGameDataBase : public Object, public IServerGameData {
public:
    std::filesystem::path SavePath() const;

    /// Reads the file, unless data is loaded already. No file means the defaults. A damaged one is set
    /// aside, changes nothing and gives false.
    bool LoadState();
    void SetLoadComplete() { _loadComplete = true; }

    /// Queues a save; with `forceImmediate`, also tries to write it.
    virtual void SaveState(bool forceImmediate = false);
    /// Writes a queued save if that is allowed now. False only when writing failed; the save then stays
    /// queued.
    bool SaveStateQueued();
    bool SaveQueued() const { return _saveQueued; }
    /// Pauses nest: each needs its own resume.
    void PauseSaving(bool isPaused);
    void DeleteState();
    virtual void PostDeserialise() {}

    std::string ToJson() const override;
    void FromJsonOverwrite(const std::string& json) override;
    void FromJsonLenient(const Json& json, std::vector<std::string>& skipped) override;
    void ResetState() override;
    /// Clears every bucket.
    void GenerateDefaultState() override;
    /// A load is all or nothing, so the object never holds anything unusable.
    bool DataValid() const override { return true; }
    bool DataCleared() const override { return _dataCleared; }
    void SetDataCleared(bool cleared) override { _dataCleared = cleared; }
    bool DataWipedPreload() const override { return _dataWipedPreload; }
    void SetDataWipedPreload(bool wiped) override { _dataWipedPreload = wiped; }

    /// Raised at the end of every successful `LoadState`.
    Event<> OnDataLoaded;

protected:
    /// With `disableSave`, no file is ever written or deleted.
    explicit UserGameDataBase(std::string saveFileName = "Default.json", bool disableSave = false)
        : _saveFileName(std::move(saveFileName)), _disableSavesForTesting(disableSave) {}

    /// Lists the buckets. Asked afresh each time, because loading replaces them with new objects.
    virtual void AddDataBuckets(std::vector<IDataBucket*>& dataBuckets) = 0;

private:
    virtual Json WriteMembers() const = 0;
    virtual void ReadMembers(const Json& json, std::vector<std::string>* skipped) = 0;

    void ReadFile();

    std::string _saveFileName;
    bool _disableSavesForTesting;
    bool _dataCleared = true;
    bool _dataWipedPreload = false;
    bool _saveQueued = false;
    bool _loadComplete = false;
    bool _isLoaded = false;
    int _pauseLevels = 0;
};

/// The base of a user-data class `Self`, whose `Describe` names the members that are stored.
template <class Self>
class UserGameData : public UserGameDataBase {
protected:
    explicit UserGameData(std::string saveFileName = "Default.json", bool disableSave = false)
        : UserGameDataBase(std::move(saveFileName), disableSave) {}

private:
    Json WriteMembers() const final { return WriteJson(static_cast<const Self&>(*this)); }

    void ReadMembers(const Json& json, std::vector<std::string>* skipped) final {
        // Tried on a scratch object first, so that a text which does not fit changes nothing.
        if (!skipped)
            FillFromJson(json, *std::make_shared<Self>(), {.replaceObjects = true});
        FillFromJson(json, static_cast<Self&>(*this), {.replaceObjects = true, .skipped = skipped});
    }
};

} // namespace foundation
