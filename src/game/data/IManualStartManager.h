#pragma once

#include "game/Prelude.h"

namespace game {

/// A manager that is started once the save is loaded, and stopped when the game ends.
class IManualStartManager {
public:
    virtual ~IManualStartManager() = default;
    virtual Task<> ManualStart(CancellationToken token) = 0;
    /// Also accepts a manager that was never started, or is stopped already.
    virtual void CleanUp() = 0;
};

} // namespace game
