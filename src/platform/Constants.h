#pragma once

#include <map>
#include <string>

/// The numbers and names that client and server agree on.
namespace platform::Constants {

constexpr bool ENCRYPT_CACHE = true;

/// The client stays offline for more than this many seconds, however often the connection flickers.
constexpr int MIN_OFFLINE_TIME = 15;
/// How often a server that failed the sign-in is asked whether it answers again, in seconds.
constexpr int SERVER_PROBE_INTERVAL = 20;

/// What an answer carries in "errors". The client itself writes 40 to 43.
enum class Errors {
    ERROR_UNKNOWN = 0,
    ERROR_SESSION_REGAINED = 1,
    ERROR_OAUTH_TOKEN_CLIENT_ERROR = 2,
    ERROR_GAME_SETTINGS_NOT_FOUND = 3,
    ERROR_MAILIBOX_NOT_FOUND = 4,
    ERROR_MAILITEM_NOT_FOUND = 5,
    ERROR_USER_NOT_FOUND_IN_OUATH = 6,
    ERROR_SOCIAL_ACCOUNT_COULD_NOT_BE_REMOVED = 7,
    ERROR_MAILITEM_RECEPIENT_NOT_FOUND = 8,
    ERROR_SOCIAL_ACCOUNT_EXISTS = 9,
    ERROR_ACCOUNT_TYPE_NOT_SPECIFIED = 10,
    ERROR_OAUTH_CLIENT_NOT_FOUND = 11,
    ERROR_ACCOUNT_NOT_FOUND_TO_CLAIM = 12,
    ERROR_BANK_PARAMS_NOT_FOUND = 13,
    ERROR_BANK_TRANS_NOT_FOUND = 14,
    ERROR_CREATING_NEW_USER_ACCOUNT = 15,
    ERROR_PARAMS_INCORRECT = 16,
    ERROR_UPDATING_SESSION = 17,
    ERROR_UPDATING_USER = 18,
    ERROR_CREATING_LOG = 19,
    ERROR_CREATING_MAILITEM = 20,
    ERROR_UPDATING_FRIENDS = 21,
    ERROR_CURRENCY_NOT_FOUND = 22,
    ERROR_GAME_IN_MAINTENANCE = 23,
    ERROR_USER_MAINTENANCE = 24,
    ERROR_RELOAD = 25,
    ERROR_SAVING_CERT = 26,
    ERROR_LOADING_CERT = 27,
    ERROR_BANK_TRANS_NOT_SAVED = 28,
    ERROR_INCORRECT_SEQUENCE = 29,
    ERROR_USERGAME_MAINTENANCE = 30,
    ERROR_LOGGING_API_CALL = 31,
    ERROR_SAVE_DATA_EMPTY = 32,
    ERROR_FACEBOOK_LOGIN_FAILED = 33,
    ERROR_MIGRATION_FAILED = 34,
    ERROR_BANK_TRANS_CONFIRM_FAILED = 35,
    ERROR_SOCIAL_ACCOUNT_EXISTS_UNMOVABLE = 36,
    ERROR_INVALID_COUPON = 37,
    ERROR_AUTH_DATA_UPDATE_REQUIRED = 38,
    ERROR_BANK_TRANS_ALREADY_CONSUMED = 39,
    ERROR_DESERIALISING_ON_RESUME = 40, ///< The client could not read a user or save answer.
    OFFLINE_OK = 41,                    ///< Offline: served from a cache, or queued.
    OFFLINE_ERROR = 42,                 ///< Offline, and the cache that was needed is missing.
    OFFLINE_NOPE = 43,                  ///< Offline, and the call has no offline form.
    ERROR_EXTERNAL_LOGIN_FAILED = 44,
    ERROR_FRIEND_LIMIT_EXCEEDED = 45,
    ERROR_DUPLICATED_FRIEND = 46,
    ERROR_INVALID_FRIEND_CODE = 47,
    ERROR_FRIEND_CODE_EXHAUSTED = 48,
    ERROR_COUPON_INVALID = 49,
    ERROR_COUPON_EXPIRED = 50,
    ERROR_COUPON_EXHAUSTED = 51,
    ERROR_INVALID_LOGIN_PARAMS = 52,
    ERROR_CORVANE_LOGIN_FAILED = 53,
    ERROR_DUPLICATE_SOCIAL_ACCOUNT_TYPE = 54,
};

enum class AccountTypes {
    MOBAGE = 1,
    FACEBOOK = 2,
    GOOGLE_PLAY = 3,
    GAME_CENTER = 4,
    LCD = 5,
    GUEST = 6,
    AMAZON = 7,
    TWITTER = 8,
    APPLE = 9,
    CORVANE_LOGIN = 10,
};

enum class Endpoint {
    SETTINGS,
    LOGIN,
    GETUSER,
    SAVEUSER,
    LOG,
    SESSION,
    ADD_ACCOUNT,
    SPEND_HC,
    ADD_HC,
    INIT_HC,
    CHECK_MAILBOX,
    READ_MAIL,
    CREATE_MAIL,
    SUBSCRIBE,
    RECOVER_USER,
    NEWS,
    COUNTER_CHECK,
    COUNTER_INCREMENT,
    COUPON_REDEEM,
    ERASE_DATA,
    GET_ACCOUNTS,
    SET_DISPLAY_DETAILS,
    FRIENDS_GET,
    FRIENDS_POST,
    FRIENDS_LINK,
    FRIEND_CODE,
    FRIEND_REMOVE,
    GLOBAL_NEWS,
    CORVANE_LOGIN,
    CORVANE_LOGIN_GET_CODE,
    CORVANE_LOGIN_GET_OAUTH_TOKEN,
    CORVANE_LOGIN_BIND,
    CORVANE_LOGIN_LOGOUT,
};

/// The files that the client keeps on the device.
enum class CacheKind {
    JSON_DATA,
    SETTINGS,
    LOGIN_DATA,
    USER_DATA,
    SPEND_HC,
    ADD_HC,
    INIT_HC,
    MARK_READ,
    ERROR_LOG,
    BACKUP_SAVE,
    PRIOR_SAVE, ///< A marker: a save has raised the sequence during this spell offline.
    OFFLINE,    ///< A marker: the client is offline.
};

/// The path of each endpoint, which follows the platform's or the account server's base URL.
std::map<Endpoint, std::string> UrlEndpoints(const std::string& apiName);

/// The name of each cache file. All but the markers' differ from device to device.
std::map<CacheKind, std::string> CacheFileNames(const std::string& deviceIdentifier);

} // namespace platform::Constants

namespace platform {
using Constants::AccountTypes;
using Constants::CacheKind;
using Constants::Endpoint;
using Constants::Errors;
} // namespace platform
