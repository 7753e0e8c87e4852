#pragma once

#include "login/persistence/IPersistenceManager.h"
#include "platform/IPlatformServer.h"
#include "platform/commands/ServerCommand.h"

namespace foundation {
class EventBus;
class FoundationCore;
class IServerGameData;
struct FoundationConfiguration;
} // namespace foundation

namespace platform {
class PlatformSettingsManager;
class ServerCommandFactory;
struct ReturnedUserData;
struct ServerConstants;
} // namespace platform

namespace login {

class AccountProvider;
class LoginCore;

/// The game's save service. Once the game runs, a loop saves at most every `MaxSaveFrequency` seconds
/// when asked and at least every `MinSaveFrequency` seconds; losing the focus saves at once. Saves
/// are refused while anything blocks them, before the game is loaded, and before the player has made
/// any progress, so that a blank game is never sent over a real one. Data that looks wiped is loaded
/// again, from the device's backup or the server, at most three times in a row.
class PersistenceManager final : public Object, public IOfflineSubscribable, public IPersistenceManager {
public:
    static constexpr char LOCAL_SAVE_FILE_NAME[] = "WorldInstance.json";
    static constexpr float SAVE_TIMEOUT_TIME = 15;
    static constexpr int MAX_RELOADS_FOR_BROKEN_DATA = 3;

    void GoOnline() override;
    void GoOffline() override;

    bool IsSavingBlocked() const override { return !_saveBlockers.empty(); }
    void QueueSave(CancellationToken token = {}) override;
    Task<bool> SaveGameAsync(CancellationToken token = {}) override;
    bool IsServerCopyCurrent() const override { return _isServerCopyCurrent; }
    void StartSaveLoop() override;
    void StopSaveLoop() override;
    void BlockSaving(const void* caller) override { _saveBlockers.insert(caller); }
    void UnblockSaving(const void* caller) override { _saveBlockers.erase(caller); }
    std::string GetUserID() const override;
    bool CheckAndHandleBrokenData() override;

    bool IsSavingActive() const { return _isSavingActive; }
    /// Whether the save that the last loss of focus started is still on its way.
    bool IsEmergencySaveRunning() const { return !_emergencySave.IsDone(); }
    void ForceOffline();
    /// Writes the game data, in the clear, to "WorldInstance.json". The loop never does.
    bool SaveLocalGame();
    void Dispose();

    /// With the failed save's answer, when it was a user answer.
    Event<std::shared_ptr<ReturnedUserData>> OnErrorDuringSave;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override { Dispose(); }

private:
    Task<> MainLoop(CancellationToken token);
    void UpdateTimers();
    void ResetTimers();
    Task<> SaveThenClearQueueAsync(CancellationToken token);
    Task<bool> SaveRemoteGame(CancellationToken token);
    void TriggerEmergencySave();
    void HandleIsLoggedInChanged(bool isLoggedIn);
    void HandleOnRestart() { StopSaveLoop(); }
    void HandleOnAppFocusChanged(bool isFocused);
    void HandleApplicationLowMemory();
    bool DataValid() const;
    uint32_t UserID() const;
    std::filesystem::path SavePath() const;

    Ref<LoginCore> _loginCore;
    Ref<FoundationCore> _foundationCore;
    std::shared_ptr<IServerGameData> _gameData;
    std::shared_ptr<FoundationConfiguration> _foundationConfiguration;
    Ref<AccountProvider> _accountProvider;
    Ref<IPlatformServer> _platformServer;
    Ref<PlatformSettingsManager> _platformSettingsManager;
    Ref<ServerCommandFactory> _serverCommandFactory;
    Ref<EventBus> _eventBus;
    std::shared_ptr<ServerConstants> _constants;

    int _brokenDataReloadCount = 0;
    bool _isSaving = false;
    bool _isSaveQueued = false;
    float _saveTimer = 0;
    float _forcedSaveTimer = 0;
    bool _isSavePending = false;
    bool _isDisposed = false;
    double _lastSaveStartTime = 0;
    bool _isSavingActive = false;
    bool _isServerCopyCurrent = true;
    std::set<const void*> _saveBlockers;
    std::optional<CancellationSource> _mainLoopCancellationSource;
    Task<> _emergencySave;
};

/// A plainer save driver: saves whenever `ShouldSave` is set and no save is on its way.
class ServerSaveHandler final : public Object {
public:
    Task<> SaveLoop(CancellationToken token = {});
    void PerformSave();

    bool ShouldSave = false;

protected:
    void Inject(Injector& inject) override { inject(_serverCommandFactory, _platformSettingsManager); }

private:
    Ref<ServerCommandFactory> _serverCommandFactory;
    Ref<PlatformSettingsManager> _platformSettingsManager;
    bool _isSaving = false;
};

} // namespace login
