/*
 * Finds the function that answers a request by comparing its method and path with two fixed
 * tables, then with the downloads prefix, and answers 404 when nothing fits. A match in the first
 * table goes through a wrapper that identifies the player where the route asks for one, and puts
 * the result into the common JSON envelope. Matches in the second table and downloads return their
 * own answer unchanged, with no player looked up here.
 */
#include "server/http/Routes.h"

#include "server/api/Bulletins.h"
#include "server/api/Counters.h"
#include "server/api/Downloads.h"
#include "server/api/EmailAccounts.h"
#include "server/api/Feedback.h"
#include "server/api/Friends.h"
#include "server/api/Mailbox.h"
#include "server/api/Players.h"
#include "server/api/Sessions.h"
#include "server/api/Wallet.h"

namespace server {

namespace {

// The closing slash is part of the prefix, so table paths begin without one:
// "/platform/reedmere/api/hc/earn" is looked up as "hc/earn".
constexpr std::string_view API_ROOT = "/platform/reedmere/api/";

// Decides whether AnswerApi authenticates the call before the route's function runs. A function
// listed under Anyone runs without call.player having been set here.
enum class Access { Anyone, Player };

/// A call of the game's API. What its function returns follows an empty "errors" in the answer.
struct ApiRoute {
    std::string_view method;
    std::string_view path;
    Access access;
    Document (*answer)(const Call&);
};

// Paths are compared whole, so "social" does not catch "social/friends" and the order of rows does
// not matter. One path may have a row for each method, as "user" has for loading and saving.
constexpr ApiRoute API_ROUTES[] = {
    {"GET", "settings", Access::Anyone, GetSettings},
    {"POST", "loginNative", Access::Anyone, LogIn},
    {"GET", "user/findByDeviceId", Access::Anyone, FindByDevice},
    {"POST", "log", Access::Anyone, StoreReport},
    {"GET", "session", Access::Player, GetSession},
    {"GET", "user", Access::Player, LoadUser},
    {"POST", "user", Access::Player, SaveUser},
    {"POST", "account/add", Access::Player, AddAccount},
    {"GET", "account/delete-personal-data", Access::Player, ErasePlayer},
    {"POST", "hc/earn", Access::Player, Earn},
    {"POST", "hc/spend", Access::Player, Spend},
    {"POST", "hc/initialise", Access::Player, InitialiseBalance},
    {"GET", "mailbox", Access::Player, ListMail},
    {"POST", "mailbox/read", Access::Player, MarkMailRead},
    {"POST", "mailbox/create", Access::Player, SendMail},
    {"POST", "coupon/redeem", Access::Player, RedeemCoupon},
    {"GET", "news", Access::Player, GetNews},
    {"GET", "v2/game-info/global-news", Access::Player, GetGlobalNews},
    {"POST", "subscribe", Access::Player, Subscribe},
    {"POST", "counter/value", Access::Player, ReadCounters},
    {"POST", "counter/increment", Access::Player, IncrementCounter},
    {"GET", "social", Access::Player, ListAccounts},
    {"POST", "social/set-display-details", Access::Player, SetDisplayDetails},
    {"GET", "social/friends", Access::Player, ListFriends},
    {"POST", "social/friends/link", Access::Player, LinkFriends},
    {"GET", "social/code", Access::Player, GetFriendCode},
    {"POST", "social/remove-friend", Access::Player, RemoveFriend},
};

/// A path whose function makes the whole answer and checks its own credentials.
struct PlainRoute {
    std::string_view method;
    std::string_view path;
    Answer (*answer)(const Call&);
};

// These paths are compared in full, with their leading slash, unlike those of API_ROUTES.
constexpr PlainRoute PLAIN_ROUTES[] = {
    {"GET", "/platform", [](const Call&) { return Answer::Text("Reedmere\n"); }},
    {"GET", "/auth/oauth/login", SendLoginLink},
    {"GET", "/auth/confirm", ConfirmLoginLink},
    {"GET", "/auth/get-code", GetLoginCode},
    {"POST", TOKEN_PATH, GrantTokens},
    {"GET", "/auth/profile", GetProfile},
};

Answer AnswerApi(const ApiRoute& route, Call& call) {
    if (route.access == Access::Player) {
        const std::optional<std::string> player = Authenticate(call);
        // The next line reads the optional, so this check has to come first and must not return
        // when no player was found.
        Require(player.has_value(), ErrorCode::SessionUnknown);
        // Set before the route's function is called, since that takes the call as const and can
        // only read the player.
        call.player = *player;
    }
    Document answer = {{"errors", Document::array()}};
    // Merges at the top level, so a function that returns its own "errors" replaces the empty
    // list.
    answer.update(route.answer(call));
    return Answer::Json(answer);
}

} // namespace

Answer Route(std::string_view method, Call& call) {
    const std::string_view path = call.path;
    if (path.starts_with(API_ROOT)) {
        // A path under API_ROOT that matches no row, or matches one only with another method, is
        // not refused here but falls through to the checks below.
        for (const ApiRoute& route : API_ROUTES) {
            if (route.method == method && route.path == path.substr(API_ROOT.size())) {
                return AnswerApi(route, call);
            }
        }
    }
    for (const PlainRoute& route : PLAIN_ROUTES) {
        if (route.method == method && route.path == path) {
            return route.answer(call);
        }
    }
    // The one match by prefix: the rest of the path is left for GetDownload to interpret.
    if (method == "GET" && path.starts_with(DOWNLOADS_ROOT)) {
        return GetDownload(call);
    }
    return Answer::Text("Not found\n", 404);
}

} // namespace server
