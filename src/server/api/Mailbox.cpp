/*
 * Stores mail as JSON text, one row per recipient, and hands it to the client until it is marked
 * read, which deletes it. The functions here add mail through Deliver, where a missing sender
 * marks the game's own: the welcome, mail to everyone and coupon gifts. That mark keeps such mail
 * out of the trimming that SendMail does after each delivery. Listing the mailbox is also what
 * brings the welcome.
 */
#include "server/api/Mailbox.h"

#include "server/api/Bulletins.h"
#include "server/api/Calendar.h"
#include "server/store/Schema.h"

namespace server {

namespace {

constexpr int64_t GIFT_MAIL = 0;
constexpr int64_t MESSAGE_MAIL = 1;
// SendMail refuses this type, so a player cannot pass a mail off as a coupon's gift.
constexpr int64_t COUPON_MAIL = 6;

// Players mail each other freely, but a mailbox holds only the newest of their mail, and a player may
// send only so much in a day. The game's own mail is not counted.
constexpr int64_t PLAYER_MAIL_KEPT = 50;
constexpr int64_t MAIL_SENT_PER_DAY = 50;
// A long message, of 2,048 characters of any script, and no more.
constexpr size_t MAIL_TEXT_BYTES = 8 << 10;

void Deliver(const Call& call, const std::string& recipient, const std::optional<std::string>& sender,
             const Document& body) {
    // The text is made once, so that the hash covers exactly the body that is stored.
    const std::string text = body.dump();
    call.store.Run("INSERT INTO mail (player, sender, created_on, body, body_hash) VALUES (?, ?, ?, ?, ?)",
                   {recipient, Nullable(sender), call.now, text, DocumentsHash({text})});
}

void DeliverWelcome(const Call& call) {
    const Document welcome = call.Content("mail.json").at("welcome");
    // One statement tests and sets the flag, and returns a row only when it changed one, so the
    // welcome is sent once. With a fromLevel of 3, a player at level 2 keeps the flag unset and is
    // tried again at the next listing. A profile without a level counts as level 0.
    if (call.store.First("UPDATE players SET welcomed = 1 WHERE id = ? AND NOT welcomed"
                         " AND coalesce(json_extract(public, '$.level'), 0) >= ? RETURNING 1",
                         {call.player, welcome.value("fromLevel", int64_t{0})})) {
        Deliver(call, call.player, std::nullopt, welcome.at("data"));
    }
}

} // namespace

Document ListMail(const Call& call) {
    // This must run before the query below, so that a new welcome shows in this same answer.
    DeliverWelcome(call);
    Document items = Document::array();
    for (const Row& row : call.store.Run(
             "SELECT id, created_on, sender, body FROM mail WHERE player = ? ORDER BY id", {call.player})) {
        items.push_back({{"id", row.Number(0)},
                         {"created_on", row.Number(1)},
                         {"sender", row.OptionalText(2).value_or("server")},
                         {"data", Document::parse(row.Text(3))}});
    }
    return {{"mailItems", std::move(items)}};
}

void DeliverToEveryone(const Call& call, const Document& body) {
    // Each player gets a row of their own, so one reader's deletion leaves the others' copies.
    // Players who join later get none.
    for (const Row& row : call.store.Run("SELECT id FROM players", {})) {
        Deliver(call, row.Text(0), std::nullopt, body);
    }
}

Document MarkMailRead(const Call& call) {
    const Document given = call.Body().value("mail_item_id", Document());
    // A single id is treated as a list of one: 7 becomes [7].
    for (const Document& id : given.is_array() ? given : Document::array({given})) {
        // The player is part of the match, so the id of someone else's mail deletes nothing.
        call.store.Run("DELETE FROM mail WHERE id = ? AND player = ?", {AsNumber(id), call.player});
    }
    return Document::object();
}

Document SendMail(const Call& call) {
    const Document body = call.Body();
    const Document& given = ObjectOf(body, "data");
    const int64_t type = NumberOf(given, "mail_type");
    Require(type == GIFT_MAIL || type == MESSAGE_MAIL);

    // Only a friend can be mailed, and whoever else is named is answered as if there were nobody.
    const auto recipient =
        call.store.First("SELECT id FROM players JOIN friends ON friends.player = ?2 AND friend = id"
                         " WHERE id = ?1 OR CAST(game_id AS TEXT) = ?1",
                         {TextOf(body, "recipient_id"), call.player});
    // The recipient may be named by player id or by game_id written as text. The row holds the
    // player id in either case, and the delivery and the trimming below use that.
    Require(recipient.has_value(), ErrorCode::RecipientNotFound);
    // Counted apart from the mail itself, which its reader removes.
    call.store.Run("DELETE FROM mail_sent WHERE sent_on <= ?", {call.now - SECONDS_PER_DAY});
    const Row sent =
        call.store.First("SELECT count(*) FROM mail_sent WHERE player = ?", {call.player}).value();
    // Only the last 86,400 seconds are left to count, so the day is a rolling one. The fiftieth
    // mail finds 49 before it and passes; the next finds 50 and is refused until the oldest
    // lapses.
    Require(sent.Number(0) < MAIL_SENT_PER_DAY);
    call.store.Run("INSERT INTO mail_sent (player, sent_on) VALUES (?, ?)", {call.player, call.now});

    // The sender is who the server knows them to be, whatever the mail says.
    Document mail = {{"mail_type", type}};
    const Row sender =
        call.store.First("SELECT username, display_picture FROM players WHERE id = ?", {call.player}).value();
    if (const auto name = sender.OptionalText(0)) {
        mail["sender_name"] = *name;
    }
    if (const auto picture = sender.OptionalText(1)) {
        mail["sender_pic_url"] = *picture;
    }
    // Of the text in the client's data only these two fields are copied, and either may be absent.
    // The limit is in bytes for each field: 8,192 pass and 8,193 do not.
    for (const char* key : {"gift_type", "message"}) {
        if (const auto text = OptionalTextOf(given, key)) {
            Require(text->size() <= MAIL_TEXT_BYTES);
            mail[key] = *text;
        }
    }
    Deliver(call, recipient->Text(0), call.player, mail);
    // Trimming follows the delivery, so that the new mail is among the 50 kept and the oldest
    // gives way. The 50 are shared by all the players who write to this recipient.
    call.store.Run(
        "DELETE FROM mail WHERE player = ?1 AND sender IS NOT NULL AND id NOT IN"
        " (SELECT id FROM mail WHERE player = ?1 AND sender IS NOT NULL ORDER BY id DESC LIMIT ?2)",
        {recipient->Text(0), PLAYER_MAIL_KEPT});
    return Document::object();
}

Document RedeemCoupon(const Call& call) {
    const std::string code = OptionalTextOf(call.Body(), "code").value_or("");
    const Document coupons = call.Content("coupons.json");
    Require(coupons.contains(code), ErrorCode::CouponInvalid);
    const Document& coupon = coupons.at(code);
    // The coupon ends as its expiry day begins in UTC, so the day before is the last on which it
    // works. One without an expiry does not lapse.
    Require(!coupon.contains("expires") || call.now < StartOfDay(coupon.at("expires")),
            ErrorCode::CouponExpired);

    // A row comes back only if one was inserted, so the result is empty when this player has
    // already redeemed this code.
    const auto firstTime = call.store.First(
        "INSERT OR IGNORE INTO redemptions (code, player) VALUES (?, ?) RETURNING 1", {code, call.player});
    const auto uses = call.store.First("INSERT INTO coupon_uses (code, uses) VALUES (?, 1)"
                                       " ON CONFLICT DO UPDATE SET uses = uses + 1 RETURNING uses",
                                       {code});
    // The count includes this redemption: a coupon with 3 uses accepts the third and refuses the
    // fourth. Without a limit of its own it gets the largest 64-bit number. A repeat by the same
    // player gives the same error as a used-up coupon.
    Require(firstTime && uses.value().Number(0) <= coupon.value("uses", int64_t{INT64_MAX}),
            ErrorCode::CouponExhausted);

    Document mail = {{"mail_type", COUPON_MAIL}};
    // The gift sits under GAME_KEY inside the mail's data, unlike a player's mail, whose fields
    // are at the top level. A coupon that lacks either field throws here, before anything is
    // delivered.
    mail["data"][GAME_KEY] = {{"messageText", coupon.at("messageText")}, {"giftID", coupon.at("giftID")}};
    Deliver(call, call.player, std::nullopt, mail);
    return Document::object();
}

} // namespace server
