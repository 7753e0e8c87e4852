#pragma once

#include "engine/inject/Context.h"
#include "login/persistence/IPersistenceManager.h"

namespace game {

/// Saves that are only counted.
struct CountedSaves final : engine::Object, login::IPersistenceManager {
    bool IsSavingBlocked() const override { return false; }
    void QueueSave(engine::CancellationToken) override { ++queued; }
    engine::Task<bool> SaveGameAsync(engine::CancellationToken) override { co_return true; }
    bool IsServerCopyCurrent() const override { return true; }
    void StartSaveLoop() override {}
    void StopSaveLoop() override {}
    void BlockSaving(const void*) override {}
    void UnblockSaving(const void*) override {}
    std::string GetUserID() const override { return "1"; }
    bool CheckAndHandleBrokenData() override { return true; }

    int queued = 0;
};

/// The shop's screens and what they stand on: the scene loading, the settings and the popups.
void BindShopScreens(engine::Context& root);

} // namespace game
