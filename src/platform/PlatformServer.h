#pragma once

#include "platform/IPlatformServer.h"

namespace platform {

class CacheStore;
class IHttpClient;
class LocalUserStore;
class RequestHandler;
struct Device;
struct ServerConstants;

/// The game's one client of the platform server: it holds the credentials, decides for each call
/// whether it is online, and otherwise answers from the device.
///
/// The methods are in three files: the connection and its modes here, the login and the player's
/// game in PlatformServerUser.cpp, and the plain calls in PlatformServerCalls.cpp.
class PlatformServer final : public Object, public IPlatformServer {
public:
    explicit PlatformServer(std::string url);

    /// The account server's URL follows: it is the same, with "auth" for "platform".
    void SetUrlBase(std::string url);
    /// Sets the credentials without a login.
    void ResumeConnection(std::string deviceID, std::string accessToken);

    const std::optional<std::string>& AccessToken() const override;
    void SetAccessToken(std::optional<std::string> accessToken) override;
    bool IsAndroid() const override;
    bool IsAmazon() const override;

    bool IsDeviceConnectedToANetwork() const override;
    bool IsOnline() const override;
    void CheckConnectionStatus() override;
    void Subscribe(Ref<IOfflineSubscribable> subscriber) override;
    void Unsubscribe(const Ref<IOfflineSubscribable>& subscriber) override;
    void GoOnline() override;
    void GoOffline() override;
    bool PlayOnWithoutServer() override;

    void GetSettings(AnswerCallback<JsonData> callback) override;
    void Login(const LoginRequest& request, AnswerCallback<LoginData> callback) override;
    void GetSession(AnswerCallback<SessionData> callback) override;
    void RecoverUser(const std::string& deviceId, AnswerCallback<RecoveredUserData> callback) override;
    void Logout() override;
    void LogError(const ErrorLog& log) override;

    void GetUser(AnswerCallback<ReturnedUserData> callback) override;
    void SaveUser(const std::shared_ptr<User>& user, const std::shared_ptr<UserGame>& userGame,
                  const std::string& userGameBucketsJson, AnswerCallback<ReturnedUserData> callback) override;
    void SaveUserBackup(const std::shared_ptr<User>& user, const std::shared_ptr<UserGame>& userGame,
                        const std::string& userGameBucketsJson) override;
    bool HasBackupSave() const override;

    void LoginCorvane(const std::string& userID, AnswerCallback<CorvaneLoginData> callback) override;
    void LoginCorvaneGetCode(const std::string& userID,
                             AnswerCallback<CorvaneLoginGetCodeData> callback) override;
    void LoginCorvaneGetOAuthToken(const std::string& userID, const std::string& code,
                                   const std::string& redirectUri, const std::string& grantType,
                                   AnswerCallback<CorvaneLoginGetOAuthTokenData> callback) override;
    void BindCorvane(const std::string& accessToken, AnswerCallback<CorvaneBindData> callback) override;

    void GetAccounts(AnswerCallback<GetAccountsData> callback) override;
    void AddAccount(const UserAccountStruct& userAccount, AnswerCallback<EmptyData> callback) override;
    void EraseAccountData(AnswerCallback<JsonData> callback) override;
    void SetDisplayDetails(const std::string& displayName, const std::string& displayPicture,
                           AnswerCallback<EmptyData> callback) override;

    void AddHC(const std::string& source, int amount, int lastTransaction,
               AnswerCallback<HCTransactionData> callback) override;
    void SpendHC(const std::string& item, int cost, int quantity, int lastTransaction,
                 AnswerCallback<HCTransactionData> callback) override;
    void InitialiseHCBalance(const std::string& source, int startBalance,
                             AnswerCallback<HCTransactionData> callback) override;

    void CheckMailbox(AnswerCallback<MailboxData> callback) override;
    void CreateMail(const std::string& mailBody, AnswerCallback<EmptyData> callback) override;
    void MarkAsRead(int id, AnswerCallback<EmptyData> callback) override;
    void MarkListAsRead(const std::vector<int>& ids, AnswerCallback<EmptyData> callback) override;
    void CouponRedeem(const std::string& couponCode, AnswerCallback<EmptyData> callback) override;

    void CheckNews(AnswerCallback<NewsData> callback) override;
    void CheckGlobalNews(AnswerCallback<GlobalNewsData> callback) override;
    void SubscribeToNewsletter(const std::string& email, const std::string& lang, std::optional<int> listID,
                               AnswerCallback<SubscriptionData> callback) override;

    void PublicCounterCheck(const std::string& counterKey,
                            AnswerCallback<PublicCounterData> callback) override;
    void PublicCounterIncrement(const std::string& counterKey, int increment,
                                AnswerCallback<PublicCounterData> callback) override;
    void PublicCountersCheckAll(AnswerCallback<PublicCountersListData> callback) override;

    void GetFriends(AnswerCallback<FriendsData> callback) override;
    void GetFriendCode(AnswerCallback<FriendCodeData> callback) override;
    void AddFriend(const std::string& code, AnswerCallback<EmptyData> callback) override;
    void RemoveFriend(const std::string& friendID, AnswerCallback<EmptyData> callback) override;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    enum class Credentials { None, IfPresent, Required };

    /// Whether to send a request now. It may take the client offline, or bring it back.
    bool UseOnlineMode();
    bool LongEnough() const;
    /// While the server is out of reach, asks it now and then whether it answers again.
    void ProbeWhileOutOfReach();
    void TellSubscribers(void (IOfflineSubscribable::*change)());
    void FlushQueues();

    RequestHandler NewRequest(Endpoint endpoint, Credentials credentials);
    RequestHandler NewAccountRequest(std::string_view call, Endpoint endpoint,
                                     const std::string& userID = {});
    void AddOAuthAuthHeader(RequestHandler& request);

    // These three answer by themselves while offline.
    template <class Record>
    void Get(Endpoint endpoint, std::optional<Errors> offlineCode, AnswerCallback<Record> callback);
    template <class Record>
    void Post(Endpoint endpoint, const std::string& body, std::optional<Errors> offlineCode,
              AnswerCallback<Record> callback);
    template <class Record>
    void PostOrQueue(Endpoint endpoint, CacheKind queue, const Json& entry, AnswerCallback<Record> callback);
    /// The body of the request that a queue's entry stands for.
    static std::string BodyOf(CacheKind queue, const Json& entry);

    std::shared_ptr<LoginData> OfflineLogin() const;
    /// Null when the device has no copy.
    std::shared_ptr<ReturnedUserData> GetUserOffline() const;
    std::shared_ptr<ReturnedUserData> ChooseUser(const HttpResponse& response);
    /// Answers in a later frame, once the device's copy is on the disk or has failed to get there.
    void SaveUserLocally(const User* user, UserGame& userGame, const std::string& bucketsJson,
                         AnswerCallback<ReturnedUserData> callback);

    std::shared_ptr<ServerConstants> _constants;
    std::shared_ptr<Device> _device;
    Ref<IHttpClient> _http;
    Ref<CacheStore> _caches;
    Ref<LocalUserStore> _localUsers;
    std::vector<Ref<IOfflineSubscribable>> _subscribers;

    std::string _urlBase;
    std::string _corvaneLoginUrlBase;
    std::map<Endpoint, std::string> _urlEndpoints;
    std::optional<std::string> _deviceId;
    std::optional<std::string> _accessToken;
    std::string _cachedOAuthHeader;
    /// Rises with every login and logout, so that a load which was asked for before can be told.
    int _session = 0;

    bool _isOnline = true;
    /// Set when the last run ended offline: the device then has progress that the server lacks.
    bool _loadLocalGameFirst = false;
    std::optional<Clock::TimePoint> _wentOffline;
    bool _isAnnouncingOnline = false;
    bool _isServerOutOfReach = false;
    std::optional<Clock::TimePoint> _lastProbe;
    bool _isReportingError = false;
};

} // namespace platform
