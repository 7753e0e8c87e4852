/*
 * Keeps friendships and the codes that make them. A player takes a code from GetFriendCode, and
 * whoever is given it passes it to LinkFriends. A friendship is two rows, one in each direction,
 * so that either player's list is found by the player column alone; linking and removing therefore
 * treat the two rows as a pair.
 */
#include "server/api/Friends.h"

#include "server/api/Calendar.h"
#include "server/api/Players.h"
#include "server/store/Secrets.h"

#include <fmt/chrono.h>

namespace server {

namespace {

constexpr int64_t MAX_FRIENDS = 50;
constexpr int64_t USES_PER_CODE = 10;
constexpr int64_t CODE_LIFE = 7 * SECONDS_PER_DAY;
constexpr size_t CODE_LENGTH = 10;

bool HasRoomForFriend(const Call& call, const std::string& player) {
    return call.store.First("SELECT count(*) FROM friends WHERE player = ?", {player}).value().Number(0) <
           MAX_FRIENDS;
}

// The order of the checks decides which error the client gets. An unknown code, an expired one and
// the player's own all count as invalid, and an existing friendship is reported before a used-up
// code or a full list.
void LinkByCode(const Call& call, const std::string& code) {
    const auto owner = call.store.First(
        "UPDATE friend_codes SET uses = uses + 1 WHERE code = ? AND expires > ? RETURNING player, uses",
        {code, call.now});
    Require(owner && owner->Text(0) != call.player, ErrorCode::InvalidFriendCode);
    const std::string& other = owner->Text(0);
    Require(!call.store.First("SELECT 1 FROM friends WHERE player = ? AND friend = ?", {call.player, other}),
            ErrorCode::DuplicatedFriend);
    // The count returned already includes this use, so the tenth sees 10 and passes, while the
    // eleventh sees 11 and is refused.
    Require(owner->Number(1) <= USES_PER_CODE, ErrorCode::FriendCodeExhausted);
    // Both players gain a row, so both need room: 49 friends leave space for one more, 50 do not.
    Require(HasRoomForFriend(call, call.player) && HasRoomForFriend(call, other),
            ErrorCode::FriendLimitExceeded);
    call.store.Run("INSERT INTO friends (player, friend) VALUES (?1, ?2), (?2, ?1)", {call.player, other});
}

} // namespace

Document ListFriends(const Call& call) {
    Document friends = Document::array();
    for (const Row& row : call.store.Run("SELECT id, public, username, display_picture FROM friends"
                                         " JOIN players ON id = friend WHERE player = ?"
                                         " ORDER BY friends.rowid",
                                         {call.player})) {
        friends.push_back({{"id", row.Text(0)},
                           {"public", PublicProfile(row.Text(1), "")},
                           {"display_name", OrNull(row.OptionalText(2))},
                           {"display_picture", OrNull(row.OptionalText(3))}});
    }
    return {{"friends", std::move(friends)}};
}

Document GetFriendCode(const Call& call) {
    // An expired or used-up code must go first, or the insert below would find it in the way and
    // do nothing. A code that is still good stays, so asking again returns the same one.
    call.store.Run("DELETE FROM friend_codes WHERE player = ? AND (expires <= ? OR uses >= ?)",
                   {call.player, call.now, USES_PER_CODE});
    call.store.Run("INSERT INTO friend_codes (player, code, uses, expires) VALUES (?, ?, 0, ?)"
                   " ON CONFLICT (player) DO NOTHING",
                   {call.player, NewToken().substr(0, CODE_LENGTH), call.now + CODE_LIFE});
    const Row row =
        call.store.First("SELECT code, uses, expires FROM friend_codes WHERE player = ?", {call.player})
            .value();
    // The expiry is sent as UTC text: 0 would read "1970-01-01T00:00:00Z".
    return {{"code", row.Text(0)},
            {"num_uses", row.Number(1)},
            {"expires", fmt::format("{:%FT%TZ}", fmt::gmtime(row.Number(2)))}};
}

Document LinkFriends(const Call& call) {
    const Document codes = call.Body().value("friend_codes", Document());
    // A missing field is null and fails here, while an empty list passes and links nobody.
    Require(codes.is_array());
    for (const Document& code : codes) {
        Require(code.is_string());
        LinkByCode(call, code.get<std::string>());
    }
    return Document::object();
}

Document RemoveFriend(const Call& call) {
    // Both directions go in one statement, whichever of the two players asks. Naming someone who
    // is not a friend deletes nothing and gets the same answer.
    call.store.Run("DELETE FROM friends WHERE (player = ?1 AND friend = ?2) OR (player = ?2 AND friend = ?1)",
                   {call.player, TextOf(call.Body(), "friend_user_id")});
    return Document::object();
}

} // namespace server
