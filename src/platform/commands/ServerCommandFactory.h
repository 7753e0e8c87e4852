#pragma once

#include "platform/commands/ServerCommand.h"

namespace foundation {
class IServerGameData;
}

namespace platform {

class ILocalAccount;
class ServerCommandListener;
struct LoginRequest;
struct User;
struct UserAccountStruct;
struct UserGame;

/// Makes the commands by which the game speaks to the server. Each is followed by the listener
/// already, and is the caller's to execute. Its answer is the record of `IPlatformServer`'s call
/// of the same name.
class ServerCommandFactory final : public Object {
public:
    using SavedCallback = std::function<void(const CommandPtr&, uint32_t userGameID)>;

    // Refusals that are for the player to hear, and not worth another attempt.
    static constexpr Errors ADD_ACCOUNT_STATUS_CODES[] = {Errors::ERROR_SOCIAL_ACCOUNT_EXISTS_UNMOVABLE,
                                                          Errors::ERROR_DUPLICATE_SOCIAL_ACCOUNT_TYPE};
    static constexpr Errors FRIEND_STATUS_CODES[] = {
        Errors::ERROR_UPDATING_FRIENDS, Errors::ERROR_FRIEND_LIMIT_EXCEEDED, Errors::ERROR_DUPLICATED_FRIEND,
        Errors::ERROR_INVALID_FRIEND_CODE, Errors::ERROR_FRIEND_CODE_EXHAUSTED};
    static constexpr Errors COUPON_STATUS_CODES[] = {
        Errors::ERROR_COUPON_EXHAUSTED, Errors::ERROR_COUPON_EXPIRED, Errors::ERROR_COUPON_INVALID};

    /// Saves the local account's game as it is now. A new user game id is stored before `onSuccess` runs.
    CommandPtr SaveUserInAccountProvider(int expectedServerVersion, SavedCallback onSuccess = {},
                                         CommandCallback onFail = {});
    /// The same, with the game already written out, as a save that also keeps a backup of it has.
    CommandPtr SaveUserInAccountProvider(int expectedServerVersion, std::string userGameBucketsJson,
                                         SavedCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr SaveUser(std::shared_ptr<User> user, std::shared_ptr<UserGame> userGame,
                        std::string userGameBucketsJson, int expectedServerVersion,
                        CommandCallback onSuccess = {}, CommandCallback onFail = {});
    /// Writes the buckets anew for each attempt.
    CommandPtr SaveUser(std::shared_ptr<User> user, std::shared_ptr<UserGame> userGame,
                        std::shared_ptr<IServerGameData> userGameBuckets, int expectedServerVersion,
                        CommandCallback onSuccess = {}, CommandCallback onFail = {});
    /// Deletes the client's caches and sends nothing; it succeeds inside `Execute`.
    CommandPtr Logout(CommandCallback onSuccess = {}, CommandCallback onFail = {});

    /// The command is a `platform::GetSettings`.
    CommandPtr GetSettings(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr Login(const LoginRequest& request, CommandCallback onSuccess = {},
                     CommandCallback onFail = {});
    CommandPtr GetSession(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr GetUser(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr RecoverUser(const std::string& deviceID, CommandCallback onSuccess = {},
                           CommandCallback onFail = {});

    CommandPtr LoginCorvane(const std::string& userID, CommandCallback onSuccess = {},
                            CommandCallback onFail = {});
    CommandPtr LoginCorvaneGetCode(const std::string& userID, CommandCallback onSuccess = {},
                                   CommandCallback onFail = {});
    CommandPtr LoginCorvaneGetOAuthToken(const std::string& userID, const std::string& code,
                                         const std::string& redirectUri, const std::string& grantType,
                                         CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr BindCorvane(const std::string& accessToken, CommandCallback onSuccess = {},
                           CommandCallback onFail = {});

    CommandPtr GetAccounts(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    /// Also succeeds with any of `ADD_ACCOUNT_STATUS_CODES`.
    CommandPtr AddAccount(const UserAccountStruct& userAccount, CommandCallback onSuccess = {},
                          CommandCallback onFail = {});
    CommandPtr EraseAccountData(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr SetDisplayDetails(const std::string& displayName, const std::string& displayPicture,
                                 CommandCallback onSuccess = {}, CommandCallback onFail = {});

    CommandPtr AddHC(const std::string& source, int amount, CommandCallback onSuccess = {},
                     CommandCallback onFail = {});
    CommandPtr AddHC(const std::string& source, int amount, int lastTransaction,
                     CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr SpendHC(const std::string& item, int cost, int quantity, CommandCallback onSuccess = {},
                       CommandCallback onFail = {});
    CommandPtr SpendHC(const std::string& item, int cost, int quantity, int lastTransaction,
                       CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr InitialiseHCBalance(const std::string& source, int startBalance,
                                   CommandCallback onSuccess = {}, CommandCallback onFail = {});

    CommandPtr CheckMailbox(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr CreateMail(const std::string& mailBody, CommandCallback onSuccess = {},
                          CommandCallback onFail = {});
    CommandPtr MarkAsRead(int id, CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr MarkListAsRead(const std::vector<int>& ids, CommandCallback onSuccess = {},
                              CommandCallback onFail = {});
    /// Also succeeds with any of `COUPON_STATUS_CODES`.
    CommandPtr CouponRedeem(const std::string& couponCode, CommandCallback onSuccess = {},
                            CommandCallback onFail = {});

    CommandPtr CheckNews(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr CheckGlobalNews(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr SubscribeToNewsletter(const std::string& email, const std::string& language,
                                     CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr SubscribeToNewsletterWithListID(const std::string& email, const std::string& language,
                                               int listID, CommandCallback onSuccess = {},
                                               CommandCallback onFail = {});

    CommandPtr PublicCounterCheck(const std::string& counterKey, CommandCallback onSuccess = {},
                                  CommandCallback onFail = {});
    CommandPtr PublicCounterIncrement(const std::string& counterKey, int increment,
                                      CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr PublicCountersCheckAll(CommandCallback onSuccess = {}, CommandCallback onFail = {});

    CommandPtr GetFriends(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    CommandPtr GetFriendCode(CommandCallback onSuccess = {}, CommandCallback onFail = {});
    /// Also succeeds with any of `FRIEND_STATUS_CODES`.
    CommandPtr AddFriend(const std::string& friendCode, CommandCallback onSuccess = {},
                         CommandCallback onFail = {});
    CommandPtr RemoveFriend(const std::string& friendUserID, CommandCallback onSuccess = {},
                            CommandCallback onFail = {});

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    CommandSetup Setup(CommandCallback& onSuccess, CommandCallback& onFail) const;
    CommandPtr Follow(CommandPtr command);
    template <class Call, class... Arguments>
    CommandPtr Request(std::string name, CommandSetup setup, Call call, Arguments... arguments);

    Ref<ServerCommandListener> _listener;
    Ref<IPlatformServer> _platformServer;
    Ref<ILocalAccount> _accountProvider;
    std::shared_ptr<IServerGameData> _gameData;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
};

/// The factory has one form, so it is its own interface: tests put a server behind it, not a double.
using IServerCommandFactory = ServerCommandFactory;

} // namespace platform
