/*
 * Decides when the player's game may be saved, writes it out as JSON and sends it to the server in
 * a command. Three roads lead to `SaveGameAsync`: the frame loop that `StartSaveLoop` begins, a
 * request through `QueueSave`, and the emergency saves on loss of focus or low memory. A chain of
 * guards there must pass before `SaveRemoteGame` sends anything, and the server's answer goes back
 * into the account record. The roads share a few flags and two countdown timers, and no save
 * passes the guards unless the loop is active. `ServerSaveHandler`, at the end, is a separate
 * driver with its own state.
 */
#include "login/persistence/PersistenceManager.h"

#include "engine/io/Files.h"
#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/FoundationCore.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/data/IServerGameData.h"
#include "login/LoginCore.h"
#include "login/persistence/AccountProvider.h"
#include "platform/ServerConstants.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/records/ReturnedUserData.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace login {
namespace {

/// Ends with the save, and logs what it threw as it throws it; a cancellation ends it quietly.
Task<> LoggingFailure(Task<bool> save) {
    // The handler for `Cancelled` must stand before the catch-all, or a cancellation would be
    // logged as an error. Neither handler throws again, so the returned task ends normally and
    // whoever waits for it meets no exception.
    try {
        co_await save;
    } catch (const Cancelled&) {
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

void PersistenceManager::Inject(Injector& inject) {
    inject(_loginCore, _foundationCore, _gameData, _foundationConfiguration, _accountProvider,
           _platformServer, _platformSettingsManager, _serverCommandFactory, _eventBus, _constants);
}

// Both restart events share one handler, which stops the loop. The listener for signing out is not
// added here but in `StartSaveLoop`, since it matters only once a loop has run.
void PersistenceManager::OnCreated() {
    _platformServer->Subscribe(this);
    _eventBus->AddListener(GlobalEventType::RestartWithLogout, this, &PersistenceManager::HandleOnRestart);
    _eventBus->AddListener(GlobalEventType::RestartWithoutLogout, this, &PersistenceManager::HandleOnRestart);
    _foundationCore->OnAppFocusChange.Add(this, &PersistenceManager::HandleOnAppFocusChanged);
    Loop::Current().OnLowMemory.Add(this, &PersistenceManager::HandleApplicationLowMemory);
}

// May be called directly and again from `OnDestroy`; the flag makes the second call do nothing,
// and it also ends `MainLoop`, whose condition reads it. The references are tested because the
// objects behind them may be gone by then.
void PersistenceManager::Dispose() {
    if (_isDisposed)
        return;
    StopSaveLoop();
    _isDisposed = true;
    if (_loginCore)
        _loginCore->OnIsLoggedInChanged.Remove(this, &PersistenceManager::HandleIsLoggedInChanged);
    if (_eventBus) {
        _eventBus->RemoveListener(GlobalEventType::RestartWithLogout, this,
                                  &PersistenceManager::HandleOnRestart);
        _eventBus->RemoveListener(GlobalEventType::RestartWithoutLogout, this,
                                  &PersistenceManager::HandleOnRestart);
    }
    if (_foundationCore)
        _foundationCore->OnAppFocusChange.Remove(this, &PersistenceManager::HandleOnAppFocusChanged);
    // The main loop may end before this object does, hence the test ahead of `Current`.
    if (Loop::Exists())
        Loop::Current().OnLowMemory.Remove(this, &PersistenceManager::HandleApplicationLowMemory);
}

// Missing game data counts as invalid, so the guard in `SaveGameAsync` needs no null test of its
// own.
bool PersistenceManager::DataValid() const {
    return _gameData && _gameData->DataValid();
}

// The id of the user game, not of the user. At zero `SaveGameAsync` skips the save.
uint32_t PersistenceManager::UserID() const {
    return _accountProvider->GetLocalSaveUserGameID();
}

std::string PersistenceManager::GetUserID() const {
    return std::to_string(UserID());
}

std::filesystem::path PersistenceManager::SavePath() const {
    return _constants->cachedDataPath / LOCAL_SAVE_FILE_NAME;
}

// Stopping first cancels an earlier loop, so that two never run side by side.
void PersistenceManager::StartSaveLoop() {
    StopSaveLoop();
    CLog::Log("Starting Persistence Loop");
    ResetTimers();
    // Removed before it is added, because `StopSaveLoop` leaves the listener in place and a second
    // start would otherwise add it again.
    _loginCore->OnIsLoggedInChanged.Remove(this, &PersistenceManager::HandleIsLoggedInChanged);
    _loginCore->OnIsLoggedInChanged.Add(this, &PersistenceManager::HandleIsLoggedInChanged);
    _mainLoopCancellationSource.emplace();
    MainLoop(_mainLoopCancellationSource->Token()).Forget();
    _isSavingActive = true;
    OnSavingStarted.Raise();
}

// The cancellation source doubles as the mark of a running loop. Without one there is nothing to
// stop, so repeated calls do not raise `OnSavingStopped` again. An emergency save under way does
// not carry this token and is not cancelled by it.
void PersistenceManager::StopSaveLoop() {
    if (!_mainLoopCancellationSource)
        return;
    CLog::Log("Stopping Persistence Loop");
    _mainLoopCancellationSource->Cancel();
    _mainLoopCancellationSource.reset();
    _isSavingActive = false;
    OnSavingStopped.Raise();
}

// Only signing out acts. Signing in again does not revive the loop; that takes another
// `StartSaveLoop`.
void PersistenceManager::HandleIsLoggedInChanged(bool isLoggedIn) {
    if (!isLoggedIn) {
        CLog::Log("PersistenceManager.HandleIsLoggedInChanged - stopping loop");
        StopSaveLoop();
    }
}

// The system may end an app in the background without further notice, so this can be the last
// chance to save.
void PersistenceManager::HandleOnAppFocusChanged(bool isFocused) {
    if (!isFocused) {
        CLog::Log("Game minimised, forcing save");
        TriggerEmergencySave();
    }
}

void PersistenceManager::HandleApplicationLowMemory() {
    CLog::Log("Low memory warning received, forcing save");
    TriggerEmergencySave();
}

// Goes straight to `SaveGameAsync`, past the test in `QueueSave` for a save in progress, but not
// past the guards: while saving is blocked or the loop is stopped, nothing is sent.
void PersistenceManager::TriggerEmergencySave() {
    // Kept only so that closing can wait for it: a failure is logged as it happens, which brings the error
    // dialog up and blocks the saves at once, and not when the next loss of focus replaces the task.
    _emergencySave = LoggingFailure(SaveGameAsync());
}

void PersistenceManager::GoOnline() {
    CLog::Log("[" + ClassName() + "] Going online - triggering save.");
    if (_isSavingActive)
        QueueSave();
    else
        CLog::Log("[" + ClassName() + "] Save blocked - persistence loop is not yet active.");
}

void PersistenceManager::GoOffline() {
    CLog::Log("[" + ClassName() + "] Going offline.");
}

void PersistenceManager::ForceOffline() {
    _platformServer->GoOffline();
}

// Both settings are intervals in seconds, whatever their names suggest: the first is the wait
// before a queued save, the second the longest wait without a request. `SaveGameAsync` resets
// both, whichever road led to it.
void PersistenceManager::ResetTimers() {
    _saveTimer = _foundationConfiguration->maxSaveFrequency;
    _forcedSaveTimer = _foundationConfiguration->minSaveFrequency;
}

// The timers are set again after the engine has started, so that the time it took does not count.
// The loop awaits its own save, and no timer advances meanwhile.
Task<> PersistenceManager::MainLoop(CancellationToken token) {
    token.ThrowIfCancelled();
    co_await _loginCore->StartEngine(token);
    ResetTimers();
    while (!_isDisposed) {
        co_await NextFrame(token);
        UpdateTimers();
        if (_isSavePending)
            co_await SaveGameAsync(token);
    }
}

// With a `maxSaveFrequency` of 10 and a `minSaveFrequency` of 60, a queued request is served once
// 10 seconds have passed since the last reset, and without one the save comes after 60. The short
// timer runs on below zero, so a request queued at 25 seconds is served on the next frame.
void PersistenceManager::UpdateTimers() {
    _saveTimer -= Time::UnscaledDelta();
    _forcedSaveTimer -= Time::UnscaledDelta();
    if (_forcedSaveTimer <= 0 || (_isSaveQueued && _saveTimer <= 0)) {
        _isSavePending = true;
        ResetTimers();
    }
}

// Saves at once when no save is in progress, and otherwise leaves a mark for `UpdateTimers`. A
// save that has run for more than 15 seconds is taken for lost: if it started at 100, a call at
// 110 is queued, while one at 116 clears both flags, so that the next request can start a save.
void PersistenceManager::QueueSave(CancellationToken token) {
    if (IsSavingBlocked()) {
        CLog::Log("[PersistenceManager.SaveGame] Saves are blocked or disabled - <color=red>no save was "
                  "made</color>.");
        return;
    }
    if (!_isSaving) {
        SaveThenClearQueueAsync(std::move(token)).Forget();
        return;
    }
    if (Time::SinceStartup() - _lastSaveStartTime > SAVE_TIMEOUT_TIME) {
        _isSaving = false;
        _isSaveQueued = false;
    } else {
        _isSaveQueued = true;
    }
}

Task<> PersistenceManager::SaveThenClearQueueAsync(CancellationToken token) {
    _lastSaveStartTime = Time::SinceStartup();
    co_await SaveGameAsync(token);
    _isSaveQueued = false;
}

Task<bool> PersistenceManager::SaveGameAsync(CancellationToken token) {
    token.ThrowIfCancelled();
    _isSaving = true;
    // Cleared ahead of the guards, so that a refused save is not tried again on every frame; a
    // timer must run down first.
    _isSavePending = false;
    ResetTimers();
    if (IsSavingBlocked() || !_isSavingActive) {
        CLog::Log("[PersistenceManager.SaveGameAsync] Saves are blocked or disabled - <color=red>no save was "
                  "made</color>.");
        co_return false;
    }
    if (UserID() == 0) {
        CLog::LogError(
            "[PersistenceManager.SaveGameAsync] SaveGameAsync was invoked, but the UserID is 0 - skipping.");
        co_return false;
    }
    // Drops the queued request too, which leaves the next try to a new request or to the forced
    // timer.
    const auto refuse = [this](const char* message) {
        CLog::LogError(message);
        _isSaving = false;
        _isSaveQueued = false;
    };
    if (!_accountProvider->IsAccountSelected()) {
        refuse("Attempt to save when not logged in");
        co_return false;
    }
    if (!DataValid()) {
        refuse("Data invalid, save disabled!");
        co_return false;
    }
    if (_accountProvider->IsDataCleared()) {
        refuse("Attempt to save prior to the data being loaded - save blocked. Would otherwise save blank "
               "data.");
        co_return false;
    }
    // Comes before the check for broken data and before the JSON is written, so that what the
    // handlers change is both checked and saved.
    OnPreSave.Raise();
    if (!CheckAndHandleBrokenData())
        co_return false;
    if (!_accountProvider->IsGameProgressStarted()) {
        CLog::LogError("Attempt to save but player hasn't made enough progress.");
        co_return false;
    }
    const bool saved = co_await SaveRemoteGame(token);
    _isSaving = false;
    OnPostSave.Raise(saved);
    co_return saved;
}

Task<bool> PersistenceManager::SaveRemoteGame(CancellationToken token) {
    token.ThrowIfCancelled();
    // The game is written out once, on this frame, so that the backup and the save are the same moment.
    std::string buckets = _gameData->ToJson();
    if (_constants->CREATE_BACKUP_SAVES) {
        const UserData local = _accountProvider->GetLocalUserData();
        _platformServer->SaveUserBackup(local.user, local.userGame, buckets);
    }
    // The answer may come after this object is gone, so the callbacks hold a reference that they
    // can test.
    const Ref<PersistenceManager> self = this;
    const auto onSuccess = [self](const CommandPtr& command, uint32_t) {
        if (!self)
            return;
        const auto answer = command->DataAs<ReturnedUserData>();
        AccountProvider& account = *self->_accountProvider;
        // The sequence never goes back: with 12 on the device and 11 in the answer, 12 is kept.
        const uint32_t sequence = std::max(account.GetLocalSaveSequence(), answer->userGame->save_seq);
        account.KeepSavedUserGame(*answer->userGame, sequence);
    };
    const auto onFail = [self](const CommandPtr& command) {
        if (self)
            self->OnErrorDuringSave.Raise(command->DataAs<ReturnedUserData>());
    };
    const CommandPtr command = _serverCommandFactory->SaveUserInAccountProvider(
        _platformSettingsManager->ServerVersion(), std::move(buckets), onSuccess, onFail);
    // Set before sending, so that a failure, a cancellation or an exception leaves it false. A
    // save taken while offline returns true and still leaves it false, because the command was not
    // executed online.
    _isServerCopyCurrent = false;
    try {
        co_await command->ExecuteAsync(token);
    } catch (const PlayerIDInvalidException& error) {
        // Only the extra log line depends on the id; the exception goes on to the caller either
        // way.
        if (UserID() == 0) {
            CLog::Log(std::string(
                          "PersistenceManager: SaveRemoteGame Attempted to save userGame with id 0 and error "
                          "message: ") +
                      error.what());
        }
        throw;
    }
    const bool saved = command->Status() == ServerCommandStatus::Success;
    _isServerCopyCurrent = saved && command->ExecutedOnline();
    co_return saved;
}

// One sound check sets the count back to 0, so only failures in a row add up. Restarts happen at
// counts 0, 1 and 2; the fourth failure finds 3 and throws.
bool PersistenceManager::CheckAndHandleBrokenData() {
    if (!_accountProvider->GetIsSaveDataUnusualAndProbablyBroken()) {
        _brokenDataReloadCount = 0;
        return true;
    }
    CLog::Log("[DATA WIPE] broken or unusual data detected.");
    if (_constants->CREATE_BACKUP_SAVES && _platformServer->HasBackupSave()) {
        CLog::Log("[DATA WIPE] backup file exists.");
        OnUnusualSaveErrorFound.Raise(
            "BACKUP RESTORE - Save data is unusual and has probably been wiped - restoring save!");
        // Set before the restart event is fired, so that whoever answers it finds the choice
        // already made.
        _constants->FORCE_LOAD_LOCAL = true;
    }
    if (_brokenDataReloadCount >= MAX_RELOADS_FOR_BROKEN_DATA)
        throw std::runtime_error("[DATA WIPE] broken or unusual data detected - reloads unsuccessful.");
    CLog::LogFormat("[DATA WIPE] broken or unusual data detected - reloading from {0}, reload count: {1}.",
                    _constants->FORCE_LOAD_LOCAL ? "local backup" : "server", _brokenDataReloadCount);
    CLog::LogError("[DATA WIPE] broken or unusual data detected - reloading.");
    _eventBus->FireEvent(GlobalEventType::RestartWithoutLogout);
    ++_brokenDataReloadCount;
    return false;
}

// A failed write is logged and returned as false, so a caller must look at the result.
bool PersistenceManager::SaveLocalGame() {
    try {
        Files::Write(SavePath(), _gameData->ToJson());
        CLog::LogFormat("Saved state to {0}", SavePath().string());
        return true;
    } catch (const std::exception& error) {
        CLog::LogError(error.what());
        return false;
    }
}

// Clearing `ShouldSave` ends the loop, and setting it again later needs a new call. While it stays
// set, another save starts as soon as a frame finds the last one answered.
Task<> ServerSaveHandler::SaveLoop(CancellationToken token) {
    while (ShouldSave) {
        if (!_isSaving)
            PerformSave();
        co_await NextFrame(token);
    }
}

// Both callbacks must clear `_isSaving`, or `SaveLoop` would never start another save. It is set
// before the command runs, so that an answer arriving at once is not overwritten.
void ServerSaveHandler::PerformSave() {
    _isSaving = true;
    const Ref<ServerSaveHandler> self = this;
    _serverCommandFactory
        ->SaveUserInAccountProvider(
            _platformSettingsManager->ServerVersion(),
            [self](const CommandPtr&, uint32_t userGameID) {
                CLog::LogFormat("Got saved userid: {0}", userGameID);
                if (self)
                    self->_isSaving = false;
            },
            [self](const CommandPtr&) {
                if (self)
                    self->_isSaving = false;
                CLog::LogWarning("Server save failed");
            })
        ->Execute();
}

} // namespace login
