#pragma once

#include "engine/io/Files.h"
#include "platform/records/ReturnedUserData.h"

namespace foundation {
class IServerGameData;
}

namespace platform {

class CacheStore;
struct ServerConstants;

/// The device's own copies of the player's game, and the one place where a copy becomes the live game.
class LocalUserStore final : public Object {
public:
    /// The body of a save.
    static std::string WriteUserJson(const User* user, const UserGame& userGame,
                                     const std::string& bucketsJson);

    /// The newest copy on the device, or null. It is the backup when that is being restored, and
    /// when the usual copy is missing or damaged.
    std::shared_ptr<ReturnedUserData> GetLocalUserData() const;

    /// Writes a copy, which reads back as an answer, in the background, and returns its text. What is
    /// not given is taken from the copy before. `done` hears, on the writing thread, whether it reached
    /// the disk.
    std::string WriteCopy(CacheKind kind, const User* user, const UserGame* userGame,
                          const std::string& bucketsJson, Files::WriteDone done = {}) const;

    /// Deletes the copies that belong to anyone but this user.
    void KeepOnlyCopiesOf(const std::string& userID) const;

    /// Fills the live game data and public data from a record, whose `publicData` becomes the live object.
    void ApplyToLiveGame(ReturnedUserData& record) const;

    /// Gives a record a profile of the game's type that is its own.
    void LoadDetachedProfile(PublicDataHolder& record) const;

    /// Adds to the faults that have been passed over.
    void RecordErrors(const std::vector<std::string>& messages) const;

protected:
    void Inject(Injector& inject) override;

private:
    std::shared_ptr<ReturnedUserData> ReadCopy(CacheKind kind) const;

    Ref<CacheStore> _caches;
    std::shared_ptr<ServerConstants> _constants;
    std::shared_ptr<IServerGameData> _gameDataInstance;
    std::shared_ptr<IServerPublicData> _publicDataInstance;
};

} // namespace platform
