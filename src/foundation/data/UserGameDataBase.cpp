/*
 * Loads, saves and resets one user-data file. Reading goes through `FromJsonOverwrite`, which sets
 * `_isLoaded`, so a second `LoadState` only raises `OnDataLoaded` again. Saving has two steps:
 * `SaveState` marks a request, and `SaveStateQueued` writes it once nothing holds it back.
 */
#include "foundation/data/UserGameDataBase.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace foundation {

std::filesystem::path UserGameDataBase::SavePath() const {
    return Paths::Data() / _saveFileName;
}

bool UserGameDataBase::LoadState() {
    if (!_isLoaded) {
        // While this is false `SaveStateQueued` writes nothing, so a state that is only partly
        // read can't replace the file.
        _loadComplete = false;
        try {
            ReadFile();
        } catch (const std::exception& error) {
            Log::Error("[{}] Failed to load state: {}", ClassName(), error.what());
            if (!_disableSavesForTesting) {
                Files::SetAside(SavePath());
            }
            return false;
        }
    }
    OnDataLoaded.Raise();
    return DataValid();
}

void UserGameDataBase::ReadFile() {
    if (const std::optional<std::string> text = Files::Read(SavePath())) {
        Log::Info("[{}] Loading saved data from {}", ClassName(), SavePath().string());
        FromJsonOverwrite(*text);
    } else {
        Log::Info("[{}] Data file doesn't exist: {}", ClassName(), SavePath().string());
        // A first start takes the same path with an empty object, so the data counts as loaded
        // afterwards.
        FromJsonOverwrite("{}");
    }
}

void UserGameDataBase::SaveState(bool forceImmediate) {
    _saveQueued = true;
    if (forceImmediate) {
        SaveStateQueued();
    }
}

bool UserGameDataBase::SaveStateQueued() {
    // True also means that there was nothing to do or that saving is held back. The request stays
    // queued in that case, and a later call can still write it.
    if (!_saveQueued || _disableSavesForTesting || _pauseLevels > 0 || !_loadComplete) {
        return true;
    }
    try {
        Files::Write(SavePath(), ToJson());
    } catch (const std::exception& error) {
        Log::Info("{}", error.what());
        return false;
    }
    // Cleared only after the write, so a failed save is tried again by the next call.
    _saveQueued = false;
    return true;
}

void UserGameDataBase::PauseSaving(bool isPaused) {
    // Pauses nest: after two pauses and one release the level is 1, and saving is still held.
    // Calls must be paired, because a release too many gives -1 and the next pause then only
    // reaches 0.
    _pauseLevels += isPaused ? 1 : -1;
    Log::Info("Pause Saving = {} ({})", _pauseLevels > 0 ? "True" : "False", _pauseLevels);
}

void UserGameDataBase::DeleteState() {
    if (!_disableSavesForTesting) {
        std::filesystem::remove(SavePath());
        // Makes the next `LoadState` read from disk again instead of keeping what is in memory.
        _isLoaded = false;
    }
}

std::string UserGameDataBase::ToJson() const {
    return WriteMembers().Dump();
}

void UserGameDataBase::FromJsonOverwrite(const std::string& json) {
    Log::Info("[{}] Overwritting data with {}", ClassName(), json);
    // The null pointer asks for strict reading, where `FromJsonLenient` passes a list for the
    // problems. `_isLoaded` is set only if this doesn't throw.
    ReadMembers(Json::Parse(json), nullptr);
    _isLoaded = true;
}

void UserGameDataBase::FromJsonLenient(const Json& json, std::vector<std::string>& skipped) {
    ReadMembers(json, &skipped);
    _isLoaded = true;
}

void UserGameDataBase::ResetState() {
    DeleteState();
    GenerateDefaultState();
}

void UserGameDataBase::GenerateDefaultState() {
    Log::Info("[{}] GenerateDefaultState - wiping data buckets.", ClassName());
    std::vector<IDataBucket*> dataBuckets;
    AddDataBuckets(dataBuckets);
    for (IDataBucket* bucket : dataBuckets) {
        if (bucket) {
            bucket->Clear();
        }
    }
}

} // namespace foundation
