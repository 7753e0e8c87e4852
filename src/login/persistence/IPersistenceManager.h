#pragma once

#include "login/Prelude.h"

namespace login {

/// Saving the player's game. The game starts the loop once it has loaded, and stops it when it tears
/// down; anything may ask for a save, and anything may hold saving off for a while.
class IPersistenceManager {
public:
    virtual ~IPersistenceManager() = default;

    virtual bool IsSavingBlocked() const = 0;
    /// Asks for a save soon.
    virtual void QueueSave(CancellationToken token = {}) = 0;
    /// Saves now. True when the server, or the device while offline, took the save.
    virtual Task<bool> SaveGameAsync(CancellationToken token = {}) = 0;
    /// False from the moment a save is sent until the server takes one: meanwhile this device holds play
    /// that the server lacks, which signing out would throw away. A save that the guards stop changes
    /// nothing.
    virtual bool IsServerCopyCurrent() const = 0;
    virtual void StartSaveLoop() = 0;
    virtual void StopSaveLoop() = 0;
    /// Each caller counts once, however often it blocks.
    virtual void BlockSaving(const void* caller) = 0;
    virtual void UnblockSaving(const void* caller) = 0;
    /// The local user game's id, in decimal.
    virtual std::string GetUserID() const = 0;
    /// True when the loaded save is sound. Otherwise the game is restarted to load it again.
    virtual bool CheckAndHandleBrokenData() = 0;

    Event<> OnSavingStarted;
    Event<> OnSavingStopped;
    /// A save passed its first guards; handlers may still change the game data.
    Event<> OnPreSave;
    /// A save to the server ended, successfully or not.
    Event<bool> OnPostSave;
    Event<std::string> OnUnusualSaveErrorFound;
};

} // namespace login
