#include "engine/io/Crypto.h"
#include "platform/PlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/client/CacheStore.h"
#include "platform/client/LocalUserStore.h"
#include "platform/client/Masking.h"
#include "platform/client/RequestHandler.h"
#include "platform/client/ReturnedDataSerialiser.h"

namespace platform {

namespace {

// Beside the caches, and enciphered as they are, under a name of its own for the device.
std::string LoginVerifierFile(const std::optional<std::string>& device) {
    return Crypto::Md5Hex(device.value_or("") + "loginVerifier") + ".save";
}

/// Offline, the call answers with an empty result and no code.
constexpr std::optional<Errors> EMPTY_RESULT;

std::string Body(Json::Members members) {
    return Json::MakeObject(std::move(members)).Dump();
}

RequestHandler::FormFields TokenFields(const std::string& userID, const std::string& code,
                                       const std::string& redirectUri, const std::string& grantType) {
    if (grantType == "password") {
        return {{"grant_type", grantType}, {"username", userID}, {"password", code}, {"scope", "all"}};
    }
    if (grantType == "authorization_code") {
        return {{"grant_type", grantType}, {"code", code}, {"redirect_uri", redirectUri}};
    }
    if (grantType == "refresh_token") {
        return {{"grant_type", grantType}, {"refresh_token", code}};
    }
    return {{"grant_type", grantType}};
}

} // namespace

template <class Record>
void PlatformServer::Get(Endpoint endpoint, std::optional<Errors> offlineCode,
                         AnswerCallback<Record> callback) {
    if (!UseOnlineMode()) {
        return HandOver(callback, OfflineAnswer<Record>(offlineCode));
    }
    NewRequest(endpoint, Credentials::Required).PerformGet(ReadAnswer(callback));
}

template <class Record>
void PlatformServer::Post(Endpoint endpoint, const std::string& body, std::optional<Errors> offlineCode,
                          AnswerCallback<Record> callback) {
    if (!UseOnlineMode()) {
        return HandOver(callback, OfflineAnswer<Record>(offlineCode));
    }
    NewRequest(endpoint, Credentials::Required).PostJson(body, ReadAnswer(callback));
}

template <class Record>
void PlatformServer::PostOrQueue(Endpoint endpoint, CacheKind queue, const Json& entry,
                                 AnswerCallback<Record> callback) {
    if (UseOnlineMode()) {
        return NewRequest(endpoint, Credentials::Required)
            .PostJson(BodyOf(queue, entry), ReadAnswer(callback));
    }

    // By the time a queue is sent, the transaction that an entry names is no longer the last.
    Json queued = entry;
    if (queued.Find("last_transaction")) {
        queued["last_transaction"] = 0;
    }
    _caches->Queue(queue, std::move(queued));
    HandOver(callback, OfflineAnswer<Record>(Errors::OFFLINE_OK));
}

void PlatformServer::GetSession(AnswerCallback<SessionData> callback) {
    Get(Endpoint::SESSION, Errors::OFFLINE_NOPE, callback);
}

void PlatformServer::RecoverUser(const std::string& deviceId, AnswerCallback<RecoveredUserData> callback) {
    if (!UseOnlineMode()) {
        Log::Info("RECOVER USER OFFLINE");
        return HandOver(callback, OfflineAnswer<RecoveredUserData>(Errors::OFFLINE_NOPE));
    }
    Log::Info("RECOVER USER ONLINE");
    RequestHandler request = NewRequest(Endpoint::RECOVER_USER, Credentials::None);
    request.SetHeader("device-id", deviceId);
    request.PerformGet(ReadAnswer<RecoveredUserData>(WhileAlive(this, [this, callback](const auto& answer) {
        std::erase_if(answer->users, [](const UserData& found) { return !found.user || !found.userGame; });
        for (const UserData& found : answer->users) {
            _localUsers->LoadDetachedProfile(*found.userGame);
        }
        HandOver(callback, answer);
    })));
}

void PlatformServer::LoginCorvane(const std::string& userID, AnswerCallback<CorvaneLoginData> callback) {
    if (!UseOnlineMode()) {
        return HandOver(callback, OfflineAnswer<CorvaneLoginData>(Errors::OFFLINE_NOPE));
    }
    // The code that opening the link frees goes only to whoever shows the value whose hash asks for the
    // link here. It waits on the disk, enciphered, so that a game started again while the mail waits can
    // still ask for the code; like every secret, it stays out of the log.
    const std::string verifier = Crypto::ToHex(Crypto::RandomBytes(32));
    ReturnedDataSerialiser(*_constants).Serialise(verifier, LoginVerifierFile(_deviceId));
    RequestHandler request = NewAccountRequest("LoginCorvane", Endpoint::CORVANE_LOGIN, userID);
    AddOAuthAuthHeader(request);
    request.SetHeader("code-challenge", Crypto::Sha256Hex(verifier));
    request.PerformGet(ReadAnswer(callback));
}

void PlatformServer::LoginCorvaneGetCode(const std::string& userID,
                                         AnswerCallback<CorvaneLoginGetCodeData> callback) {
    if (!UseOnlineMode()) {
        auto answer = OfflineAnswer<CorvaneLoginGetCodeData>(Errors::OFFLINE_NOPE);
        answer->code = "";
        return HandOver(callback, answer);
    }
    RequestHandler request =
        NewAccountRequest("LoginCorvaneGetCode", Endpoint::CORVANE_LOGIN_GET_CODE, userID);
    AddOAuthAuthHeader(request);
    if (const std::string file = LoginVerifierFile(_deviceId);
        Files::Exists(_constants->cachedDataPath / file)) {
        try {
            request.SetHeader("code-verifier", ReturnedDataSerialiser(*_constants).Deserialise(file));
        } catch (const InvalidDataError&) {
            // Set aside; the code is then not to be had, and the player asks for another link.
        }
    }
    request.PerformGet(ReadAnswer(callback));
}

void PlatformServer::LoginCorvaneGetOAuthToken(const std::string& userID, const std::string& code,
                                               const std::string& redirectUri, const std::string& grantType,
                                               AnswerCallback<CorvaneLoginGetOAuthTokenData> callback) {
    if (!UseOnlineMode()) {
        return HandOver(callback, OfflineAnswer<CorvaneLoginGetOAuthTokenData>(Errors::OFFLINE_NOPE));
    }
    RequestHandler request =
        NewAccountRequest("LoginCorvaneGetOAuthToken", Endpoint::CORVANE_LOGIN_GET_OAUTH_TOKEN);
    AddOAuthAuthHeader(request);
    request.PostForm(TokenFields(userID, code, redirectUri, grantType), ReadAnswer(callback));
}

void PlatformServer::BindCorvane(const std::string& accessToken, AnswerCallback<CorvaneBindData> callback) {
    if (!UseOnlineMode()) {
        return HandOver(callback, OfflineAnswer<CorvaneBindData>(Errors::OFFLINE_NOPE));
    }
    RequestHandler request = NewAccountRequest("BindCorvane", Endpoint::CORVANE_LOGIN_BIND);
    request.SetHeader("Authorization", "Bearer " + accessToken);
    request.PerformGet(ReadAnswer(callback));
}

void PlatformServer::GetAccounts(AnswerCallback<GetAccountsData> callback) {
    Get(Endpoint::GET_ACCOUNTS, Errors::OFFLINE_NOPE, callback);
}

void PlatformServer::AddAccount(const UserAccountStruct& userAccount, AnswerCallback<EmptyData> callback) {
    Post(Endpoint::ADD_ACCOUNT, WriteJson(userAccount).Dump(), Errors::OFFLINE_NOPE, callback);
}

void PlatformServer::EraseAccountData(AnswerCallback<JsonData> callback) {
    Get(Endpoint::ERASE_DATA, Errors::OFFLINE_NOPE, callback);
}

void PlatformServer::SetDisplayDetails(const std::string& displayName, const std::string& displayPicture,
                                       AnswerCallback<EmptyData> callback) {
    Post(Endpoint::SET_DISPLAY_DETAILS,
         Body({{"display_name", displayName}, {"display_picture", displayPicture}}), Errors::OFFLINE_NOPE,
         callback);
}

void PlatformServer::AddHC(const std::string& source, int amount, int lastTransaction,
                           AnswerCallback<HCTransactionData> callback) {
    PostOrQueue(Endpoint::ADD_HC, CacheKind::ADD_HC,
                WriteJson(platform::AddHC{source, amount, lastTransaction}), callback);
}

void PlatformServer::SpendHC(const std::string& item, int cost, int quantity, int lastTransaction,
                             AnswerCallback<HCTransactionData> callback) {
    PostOrQueue(Endpoint::SPEND_HC, CacheKind::SPEND_HC,
                WriteJson(platform::SpendHC{item, -cost, quantity, lastTransaction}), callback);
}

void PlatformServer::InitialiseHCBalance(const std::string& source, int startBalance,
                                         AnswerCallback<HCTransactionData> callback) {
    PostOrQueue(Endpoint::INIT_HC, CacheKind::INIT_HC, WriteJson(platform::AddHC{source, startBalance}),
                callback);
}

void PlatformServer::CheckMailbox(AnswerCallback<MailboxData> callback) {
    Get(Endpoint::CHECK_MAILBOX, EMPTY_RESULT, callback);
}

void PlatformServer::CreateMail(const std::string& mailBody, AnswerCallback<EmptyData> callback) {
    NewRequest(Endpoint::CREATE_MAIL, Credentials::Required).PostJson(mailBody, ReadAnswer(callback));
}

void PlatformServer::MarkAsRead(int id, AnswerCallback<EmptyData> callback) {
    PostOrQueue(Endpoint::READ_MAIL, CacheKind::MARK_READ, WriteJson(platform::MarkAsRead{id}), callback);
}

void PlatformServer::MarkListAsRead(const std::vector<int>& ids, AnswerCallback<EmptyData> callback) {
    PostOrQueue(Endpoint::READ_MAIL, CacheKind::MARK_READ, WriteJson(platform::MarkListAsRead{ids}),
                callback);
}

void PlatformServer::CouponRedeem(const std::string& couponCode, AnswerCallback<EmptyData> callback) {
    const std::string body = Body({{"code", couponCode}});
    Log::Info("Sending to {}{}: {}", _urlBase, _urlEndpoints.at(Endpoint::COUPON_REDEEM),
              MaskCredentials(body));
    Post(Endpoint::COUPON_REDEEM, body, Errors::OFFLINE_ERROR, callback);
}

void PlatformServer::CheckNews(AnswerCallback<NewsData> callback) {
    Get(Endpoint::NEWS, EMPTY_RESULT, callback);
}

void PlatformServer::CheckGlobalNews(AnswerCallback<GlobalNewsData> callback) {
    Get(Endpoint::GLOBAL_NEWS, EMPTY_RESULT, callback);
}

void PlatformServer::SubscribeToNewsletter(const std::string& email, const std::string& lang,
                                           std::optional<int> listID,
                                           AnswerCallback<SubscriptionData> callback) {
    Json::Members members = {{"email", email}, {"lang", lang}};
    if (listID) {
        members.emplace_back("list_id", *listID);
    }
    Post(Endpoint::SUBSCRIBE, Body(members), Errors::OFFLINE_NOPE, callback);
}

void PlatformServer::PublicCounterCheck(const std::string& counterKey,
                                        AnswerCallback<PublicCounterData> callback) {
    Post(Endpoint::COUNTER_CHECK, Body({{"counter_key", counterKey}}), EMPTY_RESULT, callback);
}

void PlatformServer::PublicCounterIncrement(const std::string& counterKey, int increment,
                                            AnswerCallback<PublicCounterData> callback) {
    Post(Endpoint::COUNTER_INCREMENT, Body({{"counter_key", counterKey}, {"increment", increment}}),
         EMPTY_RESULT, callback);
}

void PlatformServer::PublicCountersCheckAll(AnswerCallback<PublicCountersListData> callback) {
    Post(Endpoint::COUNTER_CHECK, "{}", EMPTY_RESULT, callback);
}

void PlatformServer::GetFriends(AnswerCallback<FriendsData> callback) {
    Get<FriendsData>(Endpoint::FRIENDS_GET, Errors::OFFLINE_NOPE,
                     WhileAlive(this, [this, callback](const auto& answer) {
                         for (FriendData& found : answer->friends) {
                             _localUsers->LoadDetachedProfile(found);
                         }
                         HandOver(callback, answer);
                     }));
}

void PlatformServer::GetFriendCode(AnswerCallback<FriendCodeData> callback) {
    Get(Endpoint::FRIEND_CODE, Errors::OFFLINE_NOPE, callback);
}

void PlatformServer::AddFriend(const std::string& code, AnswerCallback<EmptyData> callback) {
    Post(Endpoint::FRIENDS_LINK, Body({{"friend_codes", Json::Array{Json(code)}}}), Errors::OFFLINE_NOPE,
         callback);
}

void PlatformServer::RemoveFriend(const std::string& friendID, AnswerCallback<EmptyData> callback) {
    Post(Endpoint::FRIEND_REMOVE, Body({{"friend_user_id", friendID}}), Errors::OFFLINE_NOPE, callback);
}

} // namespace platform
