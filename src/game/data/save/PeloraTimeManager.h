#pragma once

#include "game/Prelude.h"

namespace foundation {
class TimeManager;
}
namespace login {
class IPersistenceManager;
}

namespace game {

class PeloraGameData;
class UserDataBucket;

/// Ties the game's clock to the save. The developer tools can move the clock on, and that offset is kept
/// in the save and applied again at each start. It also adds up the player's seconds of play, just before
/// each save, which is the time that the pity rules of rewards count in.
class PeloraTimeManager final : public Object {
public:
    /// Hands the saved offset to the clock, and counts play from now.
    void ManualStart();
    void Cleanup();

    void SetTimeCheatedFromServer();
    /// Moves the clock on, and keeps the new offset in the save.
    void IncrementTimeCheated(int64_t incrementInSeconds);
    void DebugTimeCheated() const;

    UserDataBucket& UserData() const;

private:
    void Inject(Injector& inject) override { inject(_gameData, _timeManager, _persistenceManager); }
    /// Runs just before each save is written.
    void CountTimePlayed();

    Ref<PeloraGameData> _gameData;
    Ref<TimeManager> _timeManager;
    Ref<IPersistenceManager> _persistenceManager;
    int64_t _lastCountedTimestamp = 0;
};

} // namespace game
