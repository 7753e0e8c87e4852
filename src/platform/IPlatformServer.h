#pragma once

#include "foundation/assets/IConnectionStatus.h"
#include "platform/records/CorvaneData.h"
#include "platform/records/CounterData.h"
#include "platform/records/HCTransactionData.h"
#include "platform/records/LoginData.h"
#include "platform/records/MailboxData.h"
#include "platform/records/NewsData.h"
#include "platform/records/QueueEntries.h"
#include "platform/records/ReturnedUserData.h"
#include "platform/records/SocialData.h"

namespace platform {

/// Thrown on saving a user game that the server has not made yet.
class PlayerIDInvalidException final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Is told when the client changes its mode, and may make calls from there.
class IOfflineSubscribable {
public:
    virtual ~IOfflineSubscribable() = default;

    /// Comes before the client sends what it has queued.
    virtual void GoOnline() = 0;
    virtual void GoOffline() = 0;
};

/// The calls of the platform and account servers. The game makes them through commands, which retry.
///
/// Failures travel in the answer. Offline, a call is answered at once: from a cache or a queue with
/// `OFFLINE_OK`, with an empty list, or with `OFFLINE_ERROR` or `OFFLINE_NOPE`. A call that needs
/// credentials before there are any throws `std::logic_error`, and sends nothing.
class IPlatformServer : public foundation::IConnectionStatus {
public:
    virtual const std::optional<std::string>& AccessToken() const = 0;
    virtual void SetAccessToken(std::optional<std::string> accessToken) = 0;
    virtual bool IsAndroid() const = 0;
    virtual bool IsAmazon() const = 0;

    /// Subscribers are held weakly, and told in the order in which they subscribed.
    virtual void Subscribe(Ref<IOfflineSubscribable> subscriber) = 0;
    virtual void Unsubscribe(const Ref<IOfflineSubscribable>& subscriber) = 0;
    /// Has no effect without an access token.
    virtual void GoOnline() = 0;
    virtual void GoOffline() = 0;
    /// Takes the server to be out of reach, as if the device had no network, until the server gives a
    /// readable answer again: the game then plays on with the device's copy, and comes back by itself.
    /// False, with nothing changed, when the device keeps no sign-in and game to play with.
    virtual bool PlayOnWithoutServer() = 0;

    virtual void GetSettings(AnswerCallback<JsonData> callback) = 0;
    /// Drops the device's copy of the game when it is another user's. The caller sets the access token.
    virtual void Login(const LoginRequest& request, AnswerCallback<LoginData> callback) = 0;
    virtual void GetSession(AnswerCallback<SessionData> callback) = 0;
    virtual void RecoverUser(const std::string& deviceId, AnswerCallback<RecoveredUserData> callback) = 0;
    /// Deletes every cache, queue and marker. The credentials stay until the next login.
    virtual void Logout() = 0;
    /// Sends a report, or queues it. Nothing comes back.
    virtual void LogError(const ErrorLog& log) = 0;

    /// Hands over the server's copy of the game or the device's, whichever has the higher sequence,
    /// having filled the live game data and public data from it. Its `publicData` is the live object.
    virtual void GetUser(AnswerCallback<ReturnedUserData> callback) = 0;
    /// Raises `save_seq` in the caller's record, writes the device's copy and, online, sends the save.
    /// Throws `PlayerIDInvalidException` for a user game whose id is 0.
    virtual void SaveUser(const std::shared_ptr<User>& user, const std::shared_ptr<UserGame>& userGame,
                          const std::string& userGameBucketsJson,
                          AnswerCallback<ReturnedUserData> callback) = 0;
    /// Writes the copy that `ServerConstants::FORCE_LOAD_LOCAL` restores.
    virtual void SaveUserBackup(const std::shared_ptr<User>& user, const std::shared_ptr<UserGame>& userGame,
                                const std::string& userGameBucketsJson) = 0;
    virtual bool HasBackupSave() const = 0;

    /// Asks for a login link to be sent to the e-mail address `userID`.
    virtual void LoginCorvane(const std::string& userID, AnswerCallback<CorvaneLoginData> callback) = 0;
    virtual void LoginCorvaneGetCode(const std::string& userID,
                                     AnswerCallback<CorvaneLoginGetCodeData> callback) = 0;
    /// `code` is what the grant type calls for: "password", "authorization_code" or "refresh_token".
    virtual void LoginCorvaneGetOAuthToken(const std::string& userID, const std::string& code,
                                           const std::string& redirectUri, const std::string& grantType,
                                           AnswerCallback<CorvaneLoginGetOAuthTokenData> callback) = 0;
    virtual void BindCorvane(const std::string& accessToken, AnswerCallback<CorvaneBindData> callback) = 0;

    virtual void GetAccounts(AnswerCallback<GetAccountsData> callback) = 0;
    virtual void AddAccount(const UserAccountStruct& userAccount, AnswerCallback<EmptyData> callback) = 0;
    virtual void EraseAccountData(AnswerCallback<JsonData> callback) = 0;
    virtual void SetDisplayDetails(const std::string& displayName, const std::string& displayPicture,
                                   AnswerCallback<EmptyData> callback) = 0;

    /// `lastTransaction` is 0 when there is none to name.
    virtual void AddHC(const std::string& source, int amount, int lastTransaction,
                       AnswerCallback<HCTransactionData> callback) = 0;
    /// `cost` is positive.
    virtual void SpendHC(const std::string& item, int cost, int quantity, int lastTransaction,
                         AnswerCallback<HCTransactionData> callback) = 0;
    virtual void InitialiseHCBalance(const std::string& source, int startBalance,
                                     AnswerCallback<HCTransactionData> callback) = 0;

    virtual void CheckMailbox(AnswerCallback<MailboxData> callback) = 0;
    /// `mailBody` is an `OutMailItem` as JSON. It is sent even while the client is offline.
    virtual void CreateMail(const std::string& mailBody, AnswerCallback<EmptyData> callback) = 0;
    virtual void MarkAsRead(int id, AnswerCallback<EmptyData> callback) = 0;
    virtual void MarkListAsRead(const std::vector<int>& ids, AnswerCallback<EmptyData> callback) = 0;
    virtual void CouponRedeem(const std::string& couponCode, AnswerCallback<EmptyData> callback) = 0;

    virtual void CheckNews(AnswerCallback<NewsData> callback) = 0;
    virtual void CheckGlobalNews(AnswerCallback<GlobalNewsData> callback) = 0;
    virtual void SubscribeToNewsletter(const std::string& email, const std::string& lang,
                                       std::optional<int> listID,
                                       AnswerCallback<SubscriptionData> callback) = 0;

    virtual void PublicCounterCheck(const std::string& counterKey,
                                    AnswerCallback<PublicCounterData> callback) = 0;
    /// Offline, the increment is dropped.
    virtual void PublicCounterIncrement(const std::string& counterKey, int increment,
                                        AnswerCallback<PublicCounterData> callback) = 0;
    virtual void PublicCountersCheckAll(AnswerCallback<PublicCountersListData> callback) = 0;

    virtual void GetFriends(AnswerCallback<FriendsData> callback) = 0;
    virtual void GetFriendCode(AnswerCallback<FriendCodeData> callback) = 0;
    virtual void AddFriend(const std::string& code, AnswerCallback<EmptyData> callback) = 0;
    virtual void RemoveFriend(const std::string& friendID, AnswerCallback<EmptyData> callback) = 0;
};

} // namespace platform
