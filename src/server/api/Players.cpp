/*
 * Reads and writes a player's stored record: the account columns, the save's two JSON documents,
 * public and buckets, and the number that orders saves. Loading and saving share one answer shape,
 * to which loading adds the buckets. SaveUser and PlantSave both take back the documents as stored
 * and renew documents_hash from them, so a new way of writing either document must do the same.
 */
#include "server/api/Players.h"

#include "server/api/Bulletins.h"
#include "server/api/EmailAccounts.h"
#include "server/api/Names.h"
#include "server/store/Schema.h"

#include <charconv>

namespace server {

namespace {

// The header must be a whole decimal number from 0 to 4294967295. Empty text, a minus sign or an
// overflow sets the error, and "12a" stops short of the end, so each is refused.
uint32_t SequenceOf(const Call& call) {
    const std::string text = call.Header("save-seq");
    const char* end = text.data() + text.size();
    uint32_t sequence = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, sequence);
    Require(error == std::errc() && stop == end);
    return sequence;
}

// A save may leave a document out, which keeps the stored one.
SqlValue OptionalDocument(const Document& object, const char* key) {
    const bool given = object.contains(key) && !object.at(key).is_null();
    return given ? SqlValue(ObjectOf(object, key).dump()) : SqlValue();
}

// The row must hold public first and buckets second, as both RETURNING clauses list them. Hashing
// what came back, not what was sent, covers a document that the save left out.
void KeepDocumentsHash(const Call& call, const std::string& player, const Row& documents) {
    call.store.Run("UPDATE players SET documents_hash = ? WHERE id = ?",
                   {DocumentsHash({documents.Text(0), documents.Text(1)}), player});
}

Document UserAnswer(const Call& call) {
    Document answer = {{"serverVersion", DataVersion(call)}, {"time", call.now}};
    answer.update(DescribePlayer(call, call.player));
    return answer;
}

} // namespace

Document PublicProfile(const std::string& stored, const std::string& device) {
    Document profile = Document::parse(stored);
    const auto versions = profile.find("DeviceGameVersions");
    // A profile whose list is missing or is not an array passes through unchanged.
    if (versions != profile.end() && versions->is_array()) {
        Document kept = Document::array();
        for (Document& version : *versions) {
            if (!device.empty() && version.is_object() && version.value("DeviceId", "") == device) {
                kept.push_back(std::move(version));
            }
        }
        *versions = std::move(kept);
    }
    return profile;
}

Document DescribePlayer(const Call& call, const std::string& player, std::optional<std::string> device) {
    // Columns are read by position, so these names must keep the order of the SELECT below.
    enum Column { GameID, CreatedOn, UpdatedOn, Email, Name, Picture, Sequence, Consent, Public };
    const Row row = call.store
                        .First("SELECT game_id, created_on, updated_on, email, username, display_picture,"
                               " save_seq, gdpr_acceptance, public FROM players WHERE id = ?",
                               {player})
                        .value();
    const Document user = {{"id", player},
                           {"created_on", row.Number(CreatedOn)},
                           {"updated_on", row.Number(UpdatedOn)},
                           {"email", OrNull(row.OptionalText(Email))},
                           {"emailVerified", row.OptionalText(Email).has_value()},
                           {"username", OrNull(row.OptionalText(Name))},
                           {"display_picture", OrNull(row.OptionalText(Picture))},
                           {"maintenance", false}};
    // No device at all gives the whole profile, while an empty device id gives one with an empty
    // version list.
    const Document userGame = {
        {"id", row.Number(GameID)},
        {"created_on", row.Number(CreatedOn)},
        {"updated_on", row.Number(UpdatedOn)},
        {"save_seq", row.Number(Sequence)},
        {"gdpr_acceptance", row.Number(Consent) != 0},
        {"maintenance", false},
        {"reset", false},
        {"public", device ? PublicProfile(row.Text(Public), *device) : Document::parse(row.Text(Public))}};
    return {{"user", user}, {"userGame", userGame}};
}

Document LoadUser(const Call& call) {
    Require(!IsInMaintenance(call), ErrorCode::GameInMaintenance);
    Document answer = UserAnswer(call);
    answer["userGameBucket"] = Document::parse(
        call.store.First("SELECT buckets FROM players WHERE id = ?", {call.player}).value().Text(0));
    return answer;
}

Document SaveUser(const Call& call) {
    Require(!IsInMaintenance(call), ErrorCode::GameInMaintenance);
    const int64_t sequence = SequenceOf(call);
    const Document body = call.Body();
    const Document& userGame = ObjectOf(body, "userGame");
    // A save that leaves consent out counts as false and overwrites a stored yes; null or any
    // other type is refused.
    const Document consent = userGame.value("gdpr_acceptance", Document(false));
    Require(consent.is_boolean());

    // A save builds on the stored copy when its number is the higher. One with the same number is that
    // copy sent again only when it comes from the device that made it, which may not have heard the answer.
    // From another device it was made beside the stored copy, and keeping it would lose a save that was
    // answered, so that device is told to load the stored copy instead.
    const auto stored = call.store.First(
        "UPDATE players SET save_seq = ?1, updated_on = ?2, gdpr_acceptance = ?3,"
        " public = coalesce(?4, public), buckets = coalesce(?5, buckets), save_device = ?7"
        " WHERE id = ?6 AND (save_seq < ?1 OR (save_seq = ?1 AND save_device = ?7)) RETURNING public, "
        "buckets",
        {sequence, call.now, int64_t{consent.get<bool>()}, OptionalDocument(userGame, "public"),
         OptionalDocument(body, "userGameBucket"), call.player, call.Header("device-id")});
    // With 7 stored from device A, 8 from any device is kept and so is 7 from A again, while 7
    // from B, or 6 from either, matches no row and ends here.
    Require(stored.has_value(), ErrorCode::Reload);
    KeepDocumentsHash(call, call.player, *stored);
    return UserAnswer(call);
}

void PlantSave(const Call& call, const std::string& player, Document save, int64_t sequence) {
    const SqlValue publicProfile = OptionalDocument(save, "public");
    // The profile is read out before it is erased, because the rest of the save is stored whole as
    // the buckets. Unlike SaveUser, the update compares no sequence, and a save without a profile
    // gets an empty one instead of keeping the stored one.
    save.erase("public");
    const Row stored =
        call.store
            .First("UPDATE players SET save_seq = ?, gdpr_acceptance = 1, welcomed = 1,"
                   " public = coalesce(?, '{}'), buckets = ? WHERE id = ? RETURNING public, buckets",
                   {sequence, publicProfile, save.dump(), player})
            .value();
    KeepDocumentsHash(call, player, stored);
}

Document SetDisplayDetails(const Call& call) {
    const Document body = call.Body();
    const std::optional<std::string> name = OptionalTextOf(body, "display_name");
    Require(!name || !PassesForTheGame(call, *name));
    // Both columns are written every time, so a call that sends only one clears the other.
    call.store.Run("UPDATE players SET username = ?, display_picture = ? WHERE id = ?",
                   {Nullable(name), Nullable(OptionalTextOf(body, "display_picture")), call.player});
    return Document::object();
}

Document ErasePlayer(const Call& call) {
    // The address comes from the deletion itself, as the row cannot be read afterwards.
    const Row erased =
        call.store.First("DELETE FROM players WHERE id = ? RETURNING email", {call.player}).value();
    if (const auto email = erased.OptionalText(0)) {
        EraseEmailAccount(call, *email);
    }
    return Document::object();
}

} // namespace server
