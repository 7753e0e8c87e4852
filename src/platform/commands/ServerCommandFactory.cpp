/*
 * Builds the commands for the game's server calls and hands them to the caller, who must execute
 * them. Setup packs the callbacks with the shared server and build configuration, Request wraps a
 * plain IPlatformServer call, and Follow registers the command with the listener. Saves, loads and
 * settings have command classes of their own, while Logout supplies a function that answers on the
 * spot. Inject must have filled the members before OnCreated or a factory method uses them.
 */
#include "platform/commands/ServerCommandFactory.h"

#include "foundation/data/IServerGameData.h"
#include "platform/IPlatformServer.h"
#include "platform/commands/BasicCommands.h"
#include "platform/commands/ILocalAccount.h"
#include "platform/commands/PersistenceCommands.h"
#include "platform/commands/ServerCommandListener.h"

namespace platform {

void ServerCommandFactory::Inject(Injector& inject) {
    inject(_listener, _platformServer, _accountProvider, _gameData, _buildConfiguration);
}

void ServerCommandFactory::OnCreated() {
    // The temporary pointer lasts to the end of this statement and the logout answers inside
    // Execute, so nothing else needs to hold the command.
    _accountProvider->OnLogoutRequested.Add(this, [this] { Logout()->Execute(); });
}

// Moves the callbacks out of the caller's own parameters, which must not be used afterwards. Call
// it once for each command, since a second setup could come out without callbacks.
CommandSetup ServerCommandFactory::Setup(CommandCallback& onSuccess, CommandCallback& onFail) const {
    return {std::move(onSuccess), std::move(onFail), _platformServer, _buildConfiguration};
}

CommandPtr ServerCommandFactory::Follow(CommandPtr command) {
    // Registered before the caller gets the pointer, so the listener is in place even for an
    // answer that arrives inside Execute.
    _listener->ListenTo(command);
    return command;
}

// Turns a member function of IPlatformServer into a command. The arguments are taken by value and
// copied into the lambda, so a string reference given to a factory method need not outlive the
// answer or a retry. Their types come from what is passed here, and the responder must be the
// server method's last parameter.
template <class Call, class... Arguments>
CommandPtr ServerCommandFactory::Request(std::string name, CommandSetup setup, Call call,
                                         Arguments... arguments) {
    const auto send = [call, arguments...](IPlatformServer& server, AnswerCallback<ReturnedData> respond) {
        (server.*call)(arguments..., std::move(respond));
    };
    return Follow(std::make_shared<RequestCommand>(std::move(name), std::move(setup), send));
}

CommandPtr ServerCommandFactory::SaveUserInAccountProvider(int expectedServerVersion, SavedCallback onSuccess,
                                                           CommandCallback onFail) {
    // The game is written to JSON now, not when the command is executed, so changes made in
    // between are not in the save, and a retry sends the same text.
    return SaveUserInAccountProvider(expectedServerVersion, _gameData->ToJson(), std::move(onSuccess),
                                     std::move(onFail));
}

CommandPtr ServerCommandFactory::SaveUserInAccountProvider(int expectedServerVersion,
                                                           std::string userGameBucketsJson,
                                                           SavedCallback onSuccess, CommandCallback onFail) {
    const auto storeID = [account = _accountProvider, onSuccess](const CommandPtr& command) {
        const uint32_t id = command->DataAs<ReturnedUserData>()->userGame->id;
        // With 7 stored, an answer of 7 writes nothing and an answer of 9 stores 9. Either way
        // onSuccess gets the answer's id, after the stored one is up to date.
        if (account->GetLocalSaveUserGameID() != id) {
            account->SetLocalSaveUserGameID(id);
        }
        if (onSuccess) {
            onSuccess(command, id);
        }
    };
    // These are the provider's own objects, so a retry passes them as they then are, beside JSON
    // that stays fixed. SaveUser also writes the attempt number into this userGame.
    const UserData local = _accountProvider->GetLocalUserData();
    return SaveUser(local.user, local.userGame, std::move(userGameBucketsJson), expectedServerVersion,
                    storeID, std::move(onFail));
}

CommandPtr ServerCommandFactory::SaveUser(std::shared_ptr<User> user, std::shared_ptr<UserGame> userGame,
                                          std::string userGameBucketsJson, int expectedServerVersion,
                                          CommandCallback onSuccess, CommandCallback onFail) {
    // Returns a copy for each attempt; moving the text out would leave a retry with nothing to
    // send.
    auto buckets = [json = std::move(userGameBucketsJson)] { return json; };
    // The class needs its namespace here, since plain SaveUser names the factory's own method
    // inside this scope.
    return Follow(std::make_shared<platform::SaveUser>(std::move(user), std::move(userGame),
                                                       std::move(buckets), expectedServerVersion,
                                                       Setup(onSuccess, onFail)));
}

CommandPtr ServerCommandFactory::SaveUser(std::shared_ptr<User> user, std::shared_ptr<UserGame> userGame,
                                          std::shared_ptr<IServerGameData> userGameBuckets,
                                          int expectedServerVersion, CommandCallback onSuccess,
                                          CommandCallback onFail) {
    // Keeps the game data alive and asks it for JSON at each attempt, so a second attempt carries
    // what changed since the first. Null data is accepted and gives an empty string.
    auto buckets = [data = std::move(userGameBuckets)] { return data ? data->ToJson() : ""; };
    return Follow(std::make_shared<platform::SaveUser>(std::move(user), std::move(userGame),
                                                       std::move(buckets), expectedServerVersion,
                                                       Setup(onSuccess, onFail)));
}

CommandPtr ServerCommandFactory::Logout(CommandCallback onSuccess, CommandCallback onFail) {
    // The caches are the device's own, so clearing them is the whole of the logout, and its answer.
    const auto logOut = [](IPlatformServer& server, const AnswerCallback<ReturnedData>& respond) {
        // Comes first because respond raises OnAfterExecution and runs onSuccess before it
        // returns, and both must find the caches already gone.
        server.Logout();
        respond(OfflineAnswer<ReturnedData>(std::nullopt));
    };
    return Follow(std::make_shared<RequestCommand>("Logout", Setup(onSuccess, onFail), logOut));
}

CommandPtr ServerCommandFactory::GetSettings(CommandCallback onSuccess, CommandCallback onFail) {
    return Follow(std::make_shared<platform::GetSettings>(Setup(onSuccess, onFail)));
}

CommandPtr ServerCommandFactory::Login(const LoginRequest& request, CommandCallback onSuccess,
                                       CommandCallback onFail) {
    return Request("Login", Setup(onSuccess, onFail), &IPlatformServer::Login, request);
}

CommandPtr ServerCommandFactory::GetSession(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("GetSession", Setup(onSuccess, onFail), &IPlatformServer::GetSession);
}

CommandPtr ServerCommandFactory::GetUser(CommandCallback onSuccess, CommandCallback onFail) {
    // Has its own class because the loaded records can carry maintenance or reset flags, which
    // lead to a restart even when the answer has no error code.
    return Follow(std::make_shared<platform::GetUser>(Setup(onSuccess, onFail)));
}

CommandPtr ServerCommandFactory::RecoverUser(const std::string& deviceID, CommandCallback onSuccess,
                                             CommandCallback onFail) {
    return Request("RecoverUser", Setup(onSuccess, onFail), &IPlatformServer::RecoverUser, deviceID);
}

CommandPtr ServerCommandFactory::LoginCorvane(const std::string& userID, CommandCallback onSuccess,
                                              CommandCallback onFail) {
    return Request("LoginCorvane", Setup(onSuccess, onFail), &IPlatformServer::LoginCorvane, userID);
}

CommandPtr ServerCommandFactory::LoginCorvaneGetCode(const std::string& userID, CommandCallback onSuccess,
                                                     CommandCallback onFail) {
    return Request("LoginCorvaneGetCode", Setup(onSuccess, onFail), &IPlatformServer::LoginCorvaneGetCode,
                   userID);
}

CommandPtr ServerCommandFactory::LoginCorvaneGetOAuthToken(const std::string& userID, const std::string& code,
                                                           const std::string& redirectUri,
                                                           const std::string& grantType,
                                                           CommandCallback onSuccess,
                                                           CommandCallback onFail) {
    // Four strings in a row: the compiler cannot catch a swapped pair, so this order must match
    // the parameters of the server method.
    return Request("LoginCorvaneGetOAuthToken", Setup(onSuccess, onFail),
                   &IPlatformServer::LoginCorvaneGetOAuthToken, userID, code, redirectUri, grantType);
}

CommandPtr ServerCommandFactory::BindCorvane(const std::string& accessToken, CommandCallback onSuccess,
                                             CommandCallback onFail) {
    return Request("BindCorvane", Setup(onSuccess, onFail), &IPlatformServer::BindCorvane, accessToken);
}

CommandPtr ServerCommandFactory::GetAccounts(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("GetAccounts", Setup(onSuccess, onFail), &IPlatformServer::GetAccounts);
}

CommandPtr ServerCommandFactory::AddAccount(const UserAccountStruct& userAccount, CommandCallback onSuccess,
                                            CommandCallback onFail) {
    CommandPtr command =
        Request("AddAccount", Setup(onSuccess, onFail), &IPlatformServer::AddAccount, userAccount);
    // Set before the caller can execute, so it holds from the first attempt. An answer whose only
    // error is ERROR_DUPLICATE_SOCIAL_ACCOUNT_TYPE runs onSuccess at once instead of being
    // retried, and onSuccess must ask HasError to tell a refusal from an added account.
    command->AddPermissibleErrors(ADD_ACCOUNT_STATUS_CODES);
    return command;
}

CommandPtr ServerCommandFactory::EraseAccountData(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("EraseAccountData", Setup(onSuccess, onFail), &IPlatformServer::EraseAccountData);
}

CommandPtr ServerCommandFactory::SetDisplayDetails(const std::string& displayName,
                                                   const std::string& displayPicture,
                                                   CommandCallback onSuccess, CommandCallback onFail) {
    return Request("SetDisplayDetails", Setup(onSuccess, onFail), &IPlatformServer::SetDisplayDetails,
                   displayName, displayPicture);
}

CommandPtr ServerCommandFactory::AddHC(const std::string& source, int amount, CommandCallback onSuccess,
                                       CommandCallback onFail) {
    // Passes 0 as lastTransaction. Both overloads use the same command name, so the log shows no
    // difference between them.
    return Request("AddHC", Setup(onSuccess, onFail), &IPlatformServer::AddHC, source, amount, 0);
}

CommandPtr ServerCommandFactory::AddHC(const std::string& source, int amount, int lastTransaction,
                                       CommandCallback onSuccess, CommandCallback onFail) {
    return Request("AddHC", Setup(onSuccess, onFail), &IPlatformServer::AddHC, source, amount,
                   lastTransaction);
}

CommandPtr ServerCommandFactory::SpendHC(const std::string& item, int cost, int quantity,
                                         CommandCallback onSuccess, CommandCallback onFail) {
    // Cost and quantity are not multiplied here: 10 and 3 reach the server call as 10 and 3, not
    // 30. They are neighbouring ints, so a swap would compile unnoticed.
    return Request("SpendHC", Setup(onSuccess, onFail), &IPlatformServer::SpendHC, item, cost, quantity, 0);
}

CommandPtr ServerCommandFactory::SpendHC(const std::string& item, int cost, int quantity, int lastTransaction,
                                         CommandCallback onSuccess, CommandCallback onFail) {
    return Request("SpendHC", Setup(onSuccess, onFail), &IPlatformServer::SpendHC, item, cost, quantity,
                   lastTransaction);
}

CommandPtr ServerCommandFactory::InitialiseHCBalance(const std::string& source, int startBalance,
                                                     CommandCallback onSuccess, CommandCallback onFail) {
    return Request("InitialiseHCBalance", Setup(onSuccess, onFail), &IPlatformServer::InitialiseHCBalance,
                   source, startBalance);
}

CommandPtr ServerCommandFactory::CheckMailbox(CommandCallback onSuccess, CommandCallback onFail) {
    // The callback gets the command, not the mail; the record is read from it with DataAs, which
    // gives null for an answer of another type.
    return Request("CheckMailbox", Setup(onSuccess, onFail), &IPlatformServer::CheckMailbox);
}

CommandPtr ServerCommandFactory::CreateMail(const std::string& mailBody, CommandCallback onSuccess,
                                            CommandCallback onFail) {
    return Request("CreateMail", Setup(onSuccess, onFail), &IPlatformServer::CreateMail, mailBody);
}

CommandPtr ServerCommandFactory::MarkAsRead(int id, CommandCallback onSuccess, CommandCallback onFail) {
    return Request("MarkAsRead", Setup(onSuccess, onFail), &IPlatformServer::MarkAsRead, id);
}

CommandPtr ServerCommandFactory::MarkListAsRead(const std::vector<int>& ids, CommandCallback onSuccess,
                                                CommandCallback onFail) {
    // One command covers the whole list, with the ids copied now, so later changes to the caller's
    // vector do not reach it. An empty list still makes a command.
    return Request("MarkListAsRead", Setup(onSuccess, onFail), &IPlatformServer::MarkListAsRead, ids);
}

CommandPtr ServerCommandFactory::CouponRedeem(const std::string& couponCode, CommandCallback onSuccess,
                                              CommandCallback onFail) {
    CommandPtr command =
        Request("CouponRedeem", Setup(onSuccess, onFail), &IPlatformServer::CouponRedeem, couponCode);
    // An expired coupon alone ends in onSuccess with HasError(ERROR_COUPON_EXPIRED) true, so
    // onSuccess by itself is no proof that the coupon was redeemed.
    command->AddPermissibleErrors(COUPON_STATUS_CODES);
    return command;
}

CommandPtr ServerCommandFactory::CheckNews(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("CheckNews", Setup(onSuccess, onFail), &IPlatformServer::CheckNews);
}

CommandPtr ServerCommandFactory::CheckGlobalNews(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("CheckGlobalNews", Setup(onSuccess, onFail), &IPlatformServer::CheckGlobalNews);
}

CommandPtr ServerCommandFactory::SubscribeToNewsletter(const std::string& email, const std::string& language,
                                                       CommandCallback onSuccess, CommandCallback onFail) {
    // An absent list id is not the same as 0: nullopt tells the server call that none was chosen.
    return Request("SubscribeToNewsletter", Setup(onSuccess, onFail), &IPlatformServer::SubscribeToNewsletter,
                   email, language, std::nullopt);
}

CommandPtr ServerCommandFactory::SubscribeToNewsletterWithListID(const std::string& email,
                                                                 const std::string& language, int listID,
                                                                 CommandCallback onSuccess,
                                                                 CommandCallback onFail) {
    return Request("SubscribeToNewsletterWithListID", Setup(onSuccess, onFail),
                   &IPlatformServer::SubscribeToNewsletter, email, language, listID);
}

CommandPtr ServerCommandFactory::PublicCounterCheck(const std::string& counterKey, CommandCallback onSuccess,
                                                    CommandCallback onFail) {
    return Request("PublicCounterCheck", Setup(onSuccess, onFail), &IPlatformServer::PublicCounterCheck,
                   counterKey);
}

CommandPtr ServerCommandFactory::PublicCounterIncrement(const std::string& counterKey, int increment,
                                                        CommandCallback onSuccess, CommandCallback onFail) {
    return Request("PublicCounterIncrement", Setup(onSuccess, onFail),
                   &IPlatformServer::PublicCounterIncrement, counterKey, increment);
}

CommandPtr ServerCommandFactory::PublicCountersCheckAll(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("PublicCountersCheckAll", Setup(onSuccess, onFail),
                   &IPlatformServer::PublicCountersCheckAll);
}

CommandPtr ServerCommandFactory::GetFriends(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("GetFriends", Setup(onSuccess, onFail), &IPlatformServer::GetFriends);
}

CommandPtr ServerCommandFactory::GetFriendCode(CommandCallback onSuccess, CommandCallback onFail) {
    return Request("GetFriendCode", Setup(onSuccess, onFail), &IPlatformServer::GetFriendCode);
}

CommandPtr ServerCommandFactory::AddFriend(const std::string& friendCode, CommandCallback onSuccess,
                                           CommandCallback onFail) {
    CommandPtr command =
        Request("AddFriend", Setup(onSuccess, onFail), &IPlatformServer::AddFriend, friendCode);
    // The friend refusals end in onSuccess, so check HasError before showing the friend as added.
    // A restart-worthy code beside them still leads to a restart.
    command->AddPermissibleErrors(FRIEND_STATUS_CODES);
    return command;
}

CommandPtr ServerCommandFactory::RemoveFriend(const std::string& friendUserID, CommandCallback onSuccess,
                                              CommandCallback onFail) {
    // Takes a user id where AddFriend takes a friend code, both plain strings. No codes are made
    // permissible here, so ERROR_UPDATING_FRIENDS is retried, though AddFriend counts it as a
    // success.
    return Request("RemoveFriend", Setup(onSuccess, onFail), &IPlatformServer::RemoveFriend, friendUserID);
}

} // namespace platform
