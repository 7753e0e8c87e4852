/*
 * Builds a client in a context of its own and takes it through login and loading, so that a test
 * starts with a player who is ready. Start makes the client, LogIn gives it the access token and
 * the user ID, and Load fills the account's record; Play does the three in that order. Commands
 * pass through Run, which drives the loop until they finish or wait for the player.
 */
#include "platform/ClientTest.h"

#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/FoundationConfiguration.h"
#include "platform/Device.h"
#include "platform/Installers.h"

namespace platform {

Player ClientTest::Start(const std::string& device) {
    const auto context = std::make_shared<Context>();
    Root().Nest(context);
    ConnectToServer(*context, TempDir() / device);
    InstallPlatformClient(*context, proxy.Url());
    std::make_shared<MailSystemInstaller>()->InstallBindings(*context);
    context->BindInstance(Content::LoadConfig<BuildConfiguration>());
    context->Bind<FoundationConfiguration>();
    context->Bind<ServerCommandListener>();
    context->Bind<TestAccount>().As<ILocalAccount>();
    context->Bind<TestGameData>().As<IServerGameData>();
    context->Bind<TestPublicData>().As<IServerPublicData>();
    // Everything has to be bound before the context starts, and is resolved only afterwards.
    context->Start();
    // The values follow the order of Player's fields. The userID is left out and stays empty until
    // LogIn sets it.
    return {context,
            context->Resolve<PlatformServer>(),
            context->Resolve<ServerCommandFactory>(),
            context->Resolve<ServerCommandListener>(),
            context->Resolve<CacheStore>(),
            context->Resolve<TestAccount>(),
            context->Resolve<TestGameData>(),
            context->Resolve<TestPublicData>(),
            context->Resolve<ServerConstants>()};
}

Player ClientTest::Play(const std::string& guest, const std::string& device) {
    Player player = Start(device);
    LogIn(player, {.userId = guest});
    Load(player);
    return player;
}

Player ClientTest::PlayAlsoOn(const std::string& device, const Player& guest, const std::string& guestID) {
    Player player = Start(device);
    // The row must be there before the login, and it needs the ID of the device that Start has
    // just made. The guest must have logged in already, or their userID is empty.
    server.Query("INSERT INTO devices (id, player) VALUES (?, ?)",
                 {player.context->Resolve<Device>()->uniqueIdentifier, guest.userID});
    LogIn(player, {.userId = guestID});
    Load(player);
    return player;
}

std::shared_ptr<LoginData> ClientTest::LogIn(Player& player, LoginRequest request) {
    // A deviceId set by the caller is overwritten, so a request always comes from the player's own
    // device.
    request.deviceId = player.context->Resolve<Device>()->uniqueIdentifier;
    const auto answer = Ask<LoginData>(player.commands->Login(request));
    player.client->SetAccessToken(answer->access_token);
    player.userID = answer->userAccount.user_id.value_or("");
    return answer;
}

CommandPtr ClientTest::Load(const Player& player) {
    // The callback holds the account itself and not the player, whose reference might be gone when
    // the answer comes.
    return Run(player.commands->GetUser([account = player.account](const CommandPtr& command) {
        account->record.user = command->DataAs<ReturnedUserData>()->user;
        account->record.userGame = command->DataAs<ReturnedUserData>()->userGame;
    }));
}

CommandPtr ClientTest::Save(const Player& player, int64_t coins) {
    player.game->coins = coins;
    return Run(player.commands->SaveUserInAccountProvider(1));
}

CommandPtr ClientTest::Run(CommandPtr command) {
    command->Execute();
    RunUntilIdle(command);
    return command;
}

void ClientTest::RunUntilIdle(const CommandPtr& command) {
    // A command in RetryNoisy is not complete and stays so until someone retries or interrupts it,
    // so waiting for completion alone would not end.
    RunUntil([&] { return command->IsComplete() || command->Status() == ServerCommandStatus::RetryNoisy; });
}

int64_t ClientTest::CoinsOnServer() const {
    // Takes the first row without naming a player, so it suits only tests with one player on the
    // server.
    return Json::Parse(server.Query("SELECT buckets FROM players").at(0).Text(0)).At("coins").AsInteger();
}

} // namespace platform
