#include "server/store/Schema.h"

#include "engine/io/Files.h"
#include "engine/task/Clock.h"
#include "server/http/Document.h"
#include "server/store/Secrets.h"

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
    buckets TEXT NOT NULL DEFAULT '{}',
    save_device TEXT,
    documents_hash TEXT);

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
    body TEXT NOT NULL,
    body_hash TEXT);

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
    expires INTEGER NOT NULL,
    challenge TEXT);

COMMIT;
)";

// Columns added since a table was first made, for stores made before them. A column is added at the end
// of its table, where the table as made today has it too, so that a row reads the same in either.
void AddMissingColumns(Database& database) {
    if (database.Run("SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'last_used'").empty()) {
        // Sessions from before their use was recorded count as used now.
        database.RunScript("ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0");
        database.Run("UPDATE sessions SET last_used = ?", {engine::Clock::UnixSeconds()});
    }
    if (database.Run("SELECT 1 FROM pragma_table_info('players') WHERE name = 'save_device'").empty()) {
        database.RunScript("ALTER TABLE players ADD COLUMN save_device TEXT");
    }
    if (database.Run("SELECT 1 FROM pragma_table_info('players') WHERE name = 'documents_hash'").empty()) {
        database.RunScript("ALTER TABLE players ADD COLUMN documents_hash TEXT");
    }
    if (database.Run("SELECT 1 FROM pragma_table_info('mail') WHERE name = 'body_hash'").empty()) {
        database.RunScript("ALTER TABLE mail ADD COLUMN body_hash TEXT");
    }
    if (database.Run("SELECT 1 FROM pragma_table_info('email_tokens') WHERE name = 'challenge'").empty()) {
        database.RunScript("ALTER TABLE email_tokens ADD COLUMN challenge TEXT");
    }
}

/// The statements that read a table row by row, in the store itself and in a damaged one beside it, and
/// that carry a row over from the damaged one.
struct TableReader {
    const char* name;
    Sql rows;
    Sql row;
    Sql damagedRows;
    Sql damagedRow;
    Sql carry;
};

#define READER(table)                                                                                        \
    TableReader{#table,                                                                                      \
                "SELECT rowid FROM main." #table " ORDER BY rowid",                                          \
                "SELECT * FROM main." #table " WHERE rowid = ?",                                             \
                "SELECT rowid FROM damaged." #table " ORDER BY rowid",                                       \
                "SELECT * FROM damaged." #table " WHERE rowid = ?",                                          \
                "INSERT INTO main." #table " SELECT * FROM damaged." #table " WHERE rowid = ?"}

// Every table of the schema, which a new table joins. Those that others refer to come first, so that a row
// carried over finds what it refers to.
constexpr TableReader TABLES[] = {
    READER(players),     READER(email_accounts), READER(accounts), READER(devices),
    READER(sessions),    READER(ledger),         READER(mail),     READER(mail_sent),
    READER(redemptions), READER(coupon_uses),    READER(counters), READER(friend_codes),
    READER(friends),     READER(subscriptions),  READER(reports),  READER(email_tokens),
};

#undef READER

// The columns that hold JSON, which the server parses whenever it answers with them, and those that hold the
// hash of a row's documents. A row from before its hash was kept has none.
constexpr std::pair<std::string_view, std::string_view> DOCUMENTS[] = {
    {"players", "public"}, {"players", "buckets"}, {"mail", "body"}};
constexpr std::pair<std::string_view, std::string_view> HASHES[] = {{"players", "documents_hash"},
                                                                    {"mail", "body_hash"}};

// A document written out as JSON holds no line break of its own, so one between them keeps them apart.
std::string HashOf(std::span<const std::string_view> documents) {
    std::string joined;
    for (const std::string_view document : documents) {
        joined.append(document).push_back('\n');
    }
    return HashToken(joined);
}

/// What a column was made to hold.
struct ColumnKind {
    bool isNumber = false;
    bool isText = false;
    bool mayBeNull = true;
    bool isDocument = false;
    bool isHash = false;
};

std::vector<ColumnKind> KindsOf(Database& database, const TableReader& table) {
    std::vector<ColumnKind> kinds;
    for (const Row& column : database.Run(
             R"(SELECT name, type, "notnull" OR pk FROM pragma_table_info(?) ORDER BY cid)", {table.name})) {
        const std::pair<std::string_view, std::string_view> named(table.name, column.Text(0));
        kinds.push_back({.isNumber = column.Text(1) == "INTEGER",
                         .isText = column.Text(1) == "TEXT",
                         .mayBeNull = column.Number(2) == 0,
                         .isDocument = std::ranges::count(DOCUMENTS, named) > 0,
                         .isHash = std::ranges::count(HASHES, named) > 0});
    }
    return kinds;
}

// A row reads when each column holds what the server will take out of it: a number where it asks for one,
// a text where it asks for one, and a document that parses where it parses one, and is the one that was
// written.
bool Reads(const Row& row, const std::vector<ColumnKind>& kinds) {
    if (row.values.size() != kinds.size()) {
        return false;
    }
    std::vector<std::string_view> documents;
    std::optional<std::string> hash;
    for (size_t column = 0; column < kinds.size(); ++column) {
        const SqlValue& value = row.values[column];
        const ColumnKind& kind = kinds[column];
        if (std::holds_alternative<std::monostate>(value)) {
            if (!kind.mayBeNull) {
                return false;
            }
        } else if ((kind.isNumber && !std::holds_alternative<int64_t>(value)) ||
                   (kind.isText && !std::holds_alternative<std::string>(value))) {
            return false;
        } else if (kind.isDocument) {
            if (!Document::accept(std::get<std::string>(value))) {
                return false;
            }
            documents.push_back(std::get<std::string>(value));
        } else if (kind.isHash) {
            hash = std::get<std::string>(value);
        }
    }
    return !hash || *hash == HashOf(documents);
}

/// The rows of every table that do not read, and what the store's own checks find, in words.
std::vector<std::string> FindDamage(Database& database) {
    std::vector<std::string> found;
    for (const Row& problem : database.Run("PRAGMA integrity_check(20)")) {
        if (problem.OptionalText(0) != "ok") {
            found.push_back(problem.OptionalText(0).value_or("?"));
        }
    }
    for (const Row& orphan : database.Run("PRAGMA foreign_key_check")) {
        found.push_back(fmt::format("a row of {} refers to one that is not there", orphan.Text(0)));
    }
    for (const TableReader& table : TABLES) {
        const std::vector<ColumnKind> kinds = KindsOf(database, table);
        for (const Row& id : database.Run(table.rows)) {
            if (const auto row = database.First(table.row, {id.values.at(0)}); !row || !Reads(*row, kinds)) {
                found.push_back(fmt::format("row {} of {} does not read", id.Number(0), table.name));
            }
        }
    }
    return found;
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

/// How many rows there were and how many were carried over.
struct Carried {
    int64_t rows = 0;
    int64_t kept = 0;
};

// Row by row, so that one that cannot be read or that refers to one left behind costs only itself.
Carried CarryOver(Database& store, const std::filesystem::path& damaged) {
    Carried carried;
    try {
        store.Run("ATTACH DATABASE ? AS damaged", {damaged.string()});
    } catch (const DatabaseError&) {
        return carried;
    }
    store.RunScript("BEGIN IMMEDIATE");
    for (const TableReader& table : TABLES) {
        const std::vector<ColumnKind> kinds = KindsOf(store, table);
        std::vector<Row> ids;
        try {
            ids = store.Run(table.damagedRows);
        } catch (const DatabaseError&) {
            continue;
        }
        carried.rows += std::ssize(ids);
        for (const Row& id : ids) {
            try {
                const auto row = store.First(table.damagedRow, {id.values.at(0)});
                if (row && Reads(*row, kinds)) {
                    store.Run(table.carry, {id.values.at(0)});
                    ++carried.kept;
                }
            } catch (const DatabaseError&) {
                // Left behind: unreadable, or it refers to a row that was.
            }
        }
    }
    try {
        store.RunScript("COMMIT");
        store.RunScript("DETACH DATABASE damaged");
    } catch (const DatabaseError&) {
        // Some failures of the damaged file end the transaction by themselves, and what it carried with it.
        carried.kept = 0;
    }
    return carried;
}

} // namespace

std::string DocumentsHash(std::initializer_list<std::string_view> documents) {
    return HashOf(documents);
}

Database OpenStore(const std::filesystem::path& folder,
                   const std::function<void(const std::string&)>& announce) {
    engine::Files::ClaimFolder(folder);
    const std::filesystem::path file = folder / "platform.db";
    std::vector<std::string> damage;
    try {
        Database store = Open(file);
        damage = FindDamage(store);
        if (damage.empty()) {
            return store;
        }
    } catch (const DatabaseError& error) {
        if (!error.isDamaged) {
            throw;
        }
        damage = {error.what()};
    }

    const std::optional<std::filesystem::path> aside = engine::Files::SetAside(file);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (const std::filesystem::path part = file.string() + suffix; exists(part)) {
            engine::Files::SetAside(part);
        }
    }
    Database store = Open(file);
    const Carried carried = aside ? CarryOver(store, *aside) : Carried{};
    announce(
        fmt::format("The store {} was damaged ({}{}), and has been set aside with a name that ends in"
                    " \".damaged-N\". A new one is begun with the {} of its {} rows that could be read:"
                    " each player whose game was left behind fills it again from their own copy when they"
                    " next play.",
                    file.string(), damage.front(),
                    damage.size() > 1 ? fmt::format(", and {} more", damage.size() - 1) : "", carried.kept,
                    carried.rows));
    return store;
}

} // namespace server
