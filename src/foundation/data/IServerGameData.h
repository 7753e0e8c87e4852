#pragma once

#include "engine/data/Json.h"

namespace foundation {

/// The player's saved state, as the platform client and the login layer see it.
class IServerGameData {
public:
    virtual ~IServerGameData() = default;

    virtual std::string ToJson() const = 0;
    /// Replaces the members that the text holds. Throws, having changed nothing, when it does not fit.
    virtual void FromJsonOverwrite(const std::string& json) = 0;
    /// The same, but a value that does not fit keeps its default, and what was wrong is added to `skipped`.
    virtual void FromJsonLenient(const engine::Json& json, std::vector<std::string>& skipped) = 0;
    /// Deletes the file and returns to the defaults.
    virtual void ResetState() = 0;
    virtual void GenerateDefaultState() = 0;

    virtual bool DataValid() const = 0;
    /// True while the object holds no player's state.
    virtual bool DataCleared() const = 0;
    virtual void SetDataCleared(bool cleared) = 0;
    virtual bool DataWipedPreload() const = 0;
    virtual void SetDataWipedPreload(bool wiped) = 0;
};

} // namespace foundation
