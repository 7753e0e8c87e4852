/*
 * Builds the two lookup tables that the client works from: the path of each endpoint and the name
 * of each cache file. Both are made afresh on a call from the one string passed in, and keep no
 * state. PlatformServer reads the first with `at`, which throws for an endpoint that has no entry,
 * so a new `Endpoint` needs a line here too.
 */
#include "platform/Constants.h"

#include "engine/io/Crypto.h"

namespace platform::Constants {

// With "game" as `apiName`, `SETTINGS` becomes "/game/api/settings". The `CORVANE_` paths take no
// such prefix, since they follow the account server's base URL. Two of them end in "player_id="
// and are complete only once the caller has appended an encoded id.
std::map<Endpoint, std::string> UrlEndpoints(const std::string& apiName) {
    const std::string api = "/" + apiName + "/api";
    return {
        {Endpoint::SETTINGS, api + "/settings"},
        {Endpoint::LOGIN, api + "/loginNative"},
        {Endpoint::GETUSER, api + "/user"},
        {Endpoint::SAVEUSER, api + "/user"},
        {Endpoint::LOG, api + "/log"},
        {Endpoint::SESSION, api + "/session"},
        {Endpoint::ADD_ACCOUNT, api + "/account/add"},
        {Endpoint::SPEND_HC, api + "/hc/spend"},
        {Endpoint::ADD_HC, api + "/hc/earn"},
        {Endpoint::INIT_HC, api + "/hc/initialise"},
        {Endpoint::CHECK_MAILBOX, api + "/mailbox"},
        {Endpoint::READ_MAIL, api + "/mailbox/read"},
        {Endpoint::CREATE_MAIL, api + "/mailbox/create"},
        {Endpoint::SUBSCRIBE, api + "/subscribe"},
        {Endpoint::RECOVER_USER, api + "/user/findByDeviceId"},
        {Endpoint::NEWS, api + "/news"},
        {Endpoint::COUNTER_CHECK, api + "/counter/value"},
        {Endpoint::COUNTER_INCREMENT, api + "/counter/increment"},
        {Endpoint::COUPON_REDEEM, api + "/coupon/redeem"},
        {Endpoint::ERASE_DATA, api + "/account/delete-personal-data"},
        {Endpoint::GET_ACCOUNTS, api + "/social"},
        {Endpoint::SET_DISPLAY_DETAILS, api + "/social/set-display-details"},
        {Endpoint::FRIENDS_GET, api + "/social/friends"},
        {Endpoint::FRIENDS_POST, api + "/social/friends"},
        {Endpoint::FRIENDS_LINK, api + "/social/friends/link"},
        {Endpoint::FRIEND_CODE, api + "/social/code"},
        {Endpoint::FRIEND_REMOVE, api + "/social/remove-friend"},
        {Endpoint::GLOBAL_NEWS, api + "/v2/game-info/global-news"},
        {Endpoint::CORVANE_LOGIN, "/oauth/login?player_id="},
        {Endpoint::CORVANE_LOGIN_GET_CODE, "/get-code?player_id="},
        {Endpoint::CORVANE_LOGIN_GET_OAUTH_TOKEN, "/oauth/token"},
        {Endpoint::CORVANE_LOGIN_BIND, "/profile"},
        {Endpoint::CORVANE_LOGIN_LOGOUT, "/oauth/revoke"},
    };
}

// The names must come out the same on every run, or the files written earlier are no longer found.
// A changed device identifier or a changed word has that effect.
std::map<CacheKind, std::string> CacheFileNames(const std::string& deviceIdentifier) {
    // The ending lies outside the hash. `USER_DATA` and `BACKUP_SAVE` hash the same word and so
    // share their 32 hex digits; only ".save" against "_backup.save" keeps the backup from
    // overwriting the copy in use.
    const auto hashed = [&](const char* word, const char* ending = ".save") {
        return engine::Crypto::Md5Hex(deviceIdentifier + word) + ending;
    };
    return {
        {CacheKind::JSON_DATA, hashed("jsonData")},
        {CacheKind::SETTINGS, hashed("settings")},
        {CacheKind::LOGIN_DATA, hashed("loginData")},
        {CacheKind::USER_DATA, hashed("userData")},
        {CacheKind::SPEND_HC, hashed("spendHC")},
        {CacheKind::ADD_HC, hashed("addHC")},
        {CacheKind::INIT_HC, hashed("initHC")},
        {CacheKind::MARK_READ, hashed("markRead")},
        {CacheKind::ERROR_LOG, hashed("errorLog")},
        {CacheKind::BACKUP_SAVE, hashed("userData", "_backup.save")},
        {CacheKind::PRIOR_SAVE, "save.performed"},
        {CacheKind::OFFLINE, "offline.save"},
    };
}

} // namespace platform::Constants
