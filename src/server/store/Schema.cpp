#include "server/store/Schema.h"

#include "engine/io/Files.h"
#include "engine/task/Clock.h"

namespace server {

namespace {

// Whatever belongs to a player refers to their row with ON DELETE CASCADE, so that erasing them is
// one statement and cannot miss a table.
//
// A commit is in the main file once it is answered: with a rollback journal and full syncs, losing or
// damaging the journal can cost at most the transaction that was under way, where a write-ahead log
// that is lost takes every answered save since its last checkpoint with it.
constexpr Sql SCHEMA = R"(
PRAGMA journal_mode = DELETE;
PRAGMA synchronous = FULL;
PRAGMA foreign_keys = ON;
PRAGMA secure_delete = ON;

BEGIN IMMEDIATE;

CREATE TABLE IF NOT EXISTS players (
    game_id INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    created_on INTEGER NOT NULL,
    updated_on INTEGER NOT NULL,
    email TEXT,
    username TEXT,
    display_picture TEXT,
    save_seq INTEGER NOT NULL DEFAULT 0,
    gdpr_acceptance INTEGER NOT NULL DEFAULT 0,
    welcomed INTEGER NOT NULL DEFAULT 0,
    public TEXT NOT NULL DEFAULT '{}',
    buckets TEXT NOT NULL DEFAULT '{}');

CREATE TABLE IF NOT EXISTS accounts (
    type INTEGER NOT NULL,
    id TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    PRIMARY KEY (type, id));

CREATE TABLE IF NOT EXISTS devices (
    id TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    PRIMARY KEY (id, player));

CREATE TABLE IF NOT EXISTS sessions (
    id INTEGER PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    device TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    last_used INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS ledger (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    created_on INTEGER NOT NULL,
    reason TEXT,
    amount INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS mail (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    sender TEXT REFERENCES players(id) ON DELETE CASCADE,
    created_on INTEGER NOT NULL,
    body TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS mail_sent (
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    sent_on INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS mail_sent_by_player ON mail_sent (player);

CREATE TABLE IF NOT EXISTS redemptions (
    code TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    PRIMARY KEY (code, player));

CREATE TABLE IF NOT EXISTS coupon_uses (
    code TEXT PRIMARY KEY,
    uses INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS counters (
    id INTEGER PRIMARY KEY,
    key TEXT NOT NULL UNIQUE,
    value INTEGER NOT NULL,
    created_on INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS friend_codes (
    player TEXT PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
    code TEXT NOT NULL UNIQUE,
    uses INTEGER NOT NULL,
    expires INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS friends (
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    friend TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    PRIMARY KEY (player, friend));

CREATE TABLE IF NOT EXISTS subscriptions (
    player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    list INTEGER NOT NULL,
    email TEXT NOT NULL,
    language TEXT,
    PRIMARY KEY (player, list));

CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player TEXT REFERENCES players(id) ON DELETE CASCADE,
    created_on INTEGER NOT NULL,
    body TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS email_accounts (
    email TEXT PRIMARY KEY,
    id TEXT NOT NULL UNIQUE,
    password_hash TEXT);

CREATE TABLE IF NOT EXISTS email_tokens (
    hash TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    email TEXT NOT NULL REFERENCES email_accounts(email) ON DELETE CASCADE,
    expires INTEGER NOT NULL);

COMMIT;
)";

// Columns added since a table was first made, for stores made before them.
void AddMissingColumns(Database& database) {
    if (database.Run("SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'last_used'").empty()) {
        // Sessions from before their use was recorded count as used now.
        database.RunScript("ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0");
        database.Run("UPDATE sessions SET last_used = ?", {engine::Clock::UnixSeconds()});
    }
}

Database Open(const std::filesystem::path& file) {
    Database database(file);
    permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (database.First("PRAGMA quick_check(1)").value().Text(0) != "ok") {
        throw DatabaseError("The store failed its integrity check", true);
    }
    database.RunScript(SCHEMA);
    AddMissingColumns(database);
    return database;
}

} // namespace

Database OpenStore(const std::filesystem::path& folder,
                   const std::function<void(const std::string&)>& announce) {
    engine::Files::CreateFolder(folder);
    const std::filesystem::path file = folder / "platform.db";
    try {
        return Open(file);
    } catch (const DatabaseError& error) {
        if (!error.isDamaged) {
            throw;
        }
    }
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        if (const std::filesystem::path part = file.string() + suffix; exists(part)) {
            engine::Files::SetAside(part);
        }
    }
    announce(fmt::format("The store {} was damaged, and has been set aside with a name that ends in"
                         " \".damaged-N\". A new one is begun: each player's own copy of their game fills it"
                         " again when they next play.",
                         file.string()));
    return Open(file);
}

} // namespace server
