/*
 * Loads and saves the player's data, and lets even an error-free answer demand a restart. The base
 * class hands each non-null answer to CacheStatus before judging it, so IsError and
 * ContainsRestartWorthyError see that answer's flags through NeedsRestart. SaveUser widens both
 * steps with a check of the server's data version.
 */
#include "platform/commands/PersistenceCommands.h"

#include "platform/IPlatformServer.h"

namespace platform {

void PersistenceCommand::CacheStatus(const ReturnedData& answer) {
    const auto& data = dynamic_cast<const ReturnedUserData&>(answer);
    _userMaintenance = data.user->maintenance;
    _userGameMaintenance = data.userGame->maintenance;
    _userGameReset = data.userGame->reset;
}

// Without the restart test here, a flagged answer with no error codes would count as a success,
// since Classify looks for restarts only after this check.
bool PersistenceCommand::IsError(const ReturnedData& answer) const {
    return ServerCommand::IsError(answer) || NeedsRestart();
}

bool PersistenceCommand::ContainsRestartWorthyError(const ReturnedData& answer) const {
    return ServerCommand::ContainsRestartWorthyError(answer) || NeedsRestart();
}

bool PersistenceCommand::NeedsRestart() const {
    return _userMaintenance || _userGameMaintenance || _userGameReset;
}

GetUser::GetUser(CommandSetup setup) : PersistenceCommand("GetUser", std::move(setup)) {}

void GetUser::DoExecute() {
    Server().GetUser(Respond());
}

SaveUser::SaveUser(std::shared_ptr<User> user, std::shared_ptr<UserGame> userGame, Buckets buckets,
                   int expectedServerVersion, CommandSetup setup)
    : PersistenceCommand("SaveUser", std::move(setup)),
      _user(std::move(user)),
      _userGame(std::move(userGame)),
      _buckets(std::move(buckets)),
      _expectedServerVersion(expectedServerVersion) {}

void SaveUser::DoExecute() {
    if (_userGame) {
        // Execute has already counted this attempt, so the first save carries 1 and the second 2,
        // written into the caller's shared object.
        _userGame->attempt_times = Attempts();
    }
    Server().SaveUser(_user, _userGame, _buckets(), Respond());
}

void SaveUser::CacheStatus(const ReturnedData& answer) {
    PersistenceCommand::CacheStatus(answer);
    const int version = dynamic_cast<const ReturnedUserData&>(answer).serverVersion;
    Log::Info("UserData ServerVersion = {} <==> PlatformSettings ServerVersion = {} && "
              "PlatformSettings ServerVersionHasValue == {}",
              version, _expectedServerVersion, _expectedServerVersion > 0);
    // A version below 1 on either side leaves nothing to compare: 0 against 7 passes, while 6
    // against 7 forces a restart.
    _isServerVersionValid = version < 1 || _expectedServerVersion < 1 || version == _expectedServerVersion;
}

bool SaveUser::NeedsRestart() const {
    return PersistenceCommand::NeedsRestart() || !_isServerVersionValid;
}

} // namespace platform
