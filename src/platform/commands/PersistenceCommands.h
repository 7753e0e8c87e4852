#pragma once

#include "platform/commands/ServerCommand.h"
#include "platform/records/UserData.h"

namespace platform {

/// A load or a save. The server can ask for a restart through the flags of the records that it returns.
class PersistenceCommand : public ServerCommand {
public:
    bool UserMaintenance() const { return _userMaintenance; }
    bool UserGameMaintenance() const { return _userGameMaintenance; }
    bool UserGameReset() const { return _userGameReset; }

protected:
    using ServerCommand::ServerCommand;

    void CacheStatus(const ReturnedData& answer) override;
    bool IsError(const ReturnedData& answer) const final;
    bool ContainsRestartWorthyError(const ReturnedData& answer) const final;
    /// Whether the last answer, however successful, calls for a restart.
    virtual bool NeedsRestart() const;

private:
    bool _userMaintenance = false;
    bool _userGameMaintenance = false;
    bool _userGameReset = false;
};

/// Loads the player's game into the live objects.
class GetUser final : public PersistenceCommand {
public:
    explicit GetUser(CommandSetup setup);

private:
    void DoExecute() override;
};

/// Saves the player's game. A server whose data is of another version than expected means a restart.
class SaveUser final : public PersistenceCommand {
public:
    /// Gives the buckets' JSON for each attempt.
    using Buckets = std::function<std::string()>;

    /// An `expectedServerVersion` of 0 accepts any.
    SaveUser(std::shared_ptr<User> user, std::shared_ptr<UserGame> userGame, Buckets buckets,
             int expectedServerVersion, CommandSetup setup);

    bool IsServerVersionValid() const { return _isServerVersionValid; }

private:
    void DoExecute() override;
    void CacheStatus(const ReturnedData& answer) override;
    bool NeedsRestart() const override;

    std::shared_ptr<User> _user;
    std::shared_ptr<UserGame> _userGame;
    Buckets _buckets;
    int _expectedServerVersion;
    bool _isServerVersionValid = true;
};

} // namespace platform
