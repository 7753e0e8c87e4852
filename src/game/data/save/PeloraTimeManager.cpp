/*
 * Keeps the clock's offset equal to the one in the save and turns clock time into seconds of play.
 * ManualStart applies the offset and subscribes to the event before each save; from then on each
 * save adds the time since the previous count. Cleanup ends the subscription.
 */
#include "game/data/save/PeloraTimeManager.h"

#include "foundation/TimeManager.h"
#include "game/data/save/PeloraGameData.h"
#include "login/persistence/IPersistenceManager.h"

namespace game {

UserDataBucket& PeloraTimeManager::UserData() const {
    return _gameData->userData;
}

void PeloraTimeManager::ManualStart() {
    SetTimeCheatedFromServer();
    // Read after the offset is applied. Taken earlier, it would make the first save count the
    // whole stored offset as play.
    _lastCountedTimestamp = _timeManager->GetCurrentTimestamp();
    _persistenceManager->OnPreSave.AddUnique(this, &PeloraTimeManager::CountTimePlayed);
}

void PeloraTimeManager::Cleanup() {
    _persistenceManager->OnPreSave.Remove(this, &PeloraTimeManager::CountTimePlayed);
}

void PeloraTimeManager::SetTimeCheatedFromServer() {
    _timeManager->SetTimeCheated(_gameData->timeData.timeCheated);
}

void PeloraTimeManager::CountTimePlayed() {
    // The clock includes the offset, so moving it on between two saves counts as play.
    const int64_t now = _timeManager->GetCurrentTimestamp();
    // With a last count at 1000 and a clock of 1060, 60 seconds are added and 1060 becomes the new
    // base, so no second is counted twice.
    UserData().timePlayed += now - _lastCountedTimestamp;
    _lastCountedTimestamp = now;
}

void PeloraTimeManager::IncrementTimeCheated(int64_t incrementInSeconds) {
    const int64_t offset = _gameData->timeData.timeCheated + incrementInSeconds;
    _timeManager->SetTimeCheated(offset);
    _gameData->timeData.SetTimeCheated(offset);
    DebugTimeCheated();
}

void PeloraTimeManager::DebugTimeCheated() const {
    Log::Info("<color=cyan>Equivalent Current time: <color=yellow>{}</color>. (Time cheated to {} "
              "seconds).</color>",
              _timeManager->GetCurrentTime().ToString("ddd yyyy-MM-dd HH:mm:ss"),
              _gameData->timeData.timeCheated);
}

} // namespace game
