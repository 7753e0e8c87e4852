#pragma once

#include "platform/PlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/client/CacheStore.h"
#include "platform/commands/ILocalAccount.h"
#include "platform/commands/ServerCommandFactory.h"
#include "platform/commands/ServerCommandListener.h"
#include "support/PlatformTest.h"
#include "support/TestSave.h"

namespace platform {

/// The least account provider: a record in memory.
struct TestAccount final : Object, ILocalAccount {
    UserData GetLocalUserData() override { return record; }
    uint32_t GetLocalSaveUserGameID() const override { return record.userGame->id; }
    void SetLocalSaveUserGameID(uint32_t userGameID) override { record.userGame->id = userGameID; }

    UserData record{.user = std::make_shared<User>(), .userGame = std::make_shared<UserGame>()};
};

/// One run of the client on one device.
struct Player {
    std::shared_ptr<Context> context;
    Ref<PlatformServer> client;
    Ref<ServerCommandFactory> commands;
    Ref<ServerCommandListener> listener;
    Ref<CacheStore> caches;
    Ref<TestAccount> account;
    Ref<TestGameData> game;
    std::shared_ptr<TestPublicData> profile;
    std::shared_ptr<ServerConstants> constants;
    std::string userID;
};

class ClientTest : public PlatformTest {
protected:
    /// Starts a client on the device of that name, with whatever files an earlier run left there.
    Player Start(const std::string& device = "home");
    /// Starts a client, logs the guest in and loads their game.
    Player Play(const std::string& guest = "ann", const std::string& device = "home");
    /// Starts a client on another device that the guest has played on before, logs them in there and loads
    /// their game. A guest signs in only from the devices that they have played on.
    Player PlayAlsoOn(const std::string& device, const Player& guest, const std::string& guestID = "ann");
    std::shared_ptr<LoginData> LogIn(Player& player, LoginRequest request);
    CommandPtr Load(const Player& player);
    CommandPtr Save(const Player& player, int64_t coins);

    /// Executes a command until it is complete or waits for the player.
    CommandPtr Run(CommandPtr command);
    void RunUntilIdle(const CommandPtr& command);

    /// Runs a command that must succeed, and gives its answer.
    template <class Record>
    std::shared_ptr<Record> Ask(const CommandPtr& command) {
        EXPECT_EQ(Run(command)->Status(), ServerCommandStatus::Success) << command->Name();
        return command->DataAs<Record>();
    }

    /// The coins of the one save on the server.
    int64_t CoinsOnServer() const;
};

} // namespace platform
