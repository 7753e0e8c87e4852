/*
 * Wraps one SQLite connection so that statements take typed parameters, rows come back as plain
 * copied values, and failed calls turn into DatabaseError. Run prepares, binds, steps and
 * finalizes a statement within a single call, so no cursor outlives it. Transaction brackets
 * several such calls and rolls them back unless Commit has succeeded.
 */
#include "server/store/Database.h"

#include <sqlite3.h>

namespace server {

namespace {

// How long SQLite keeps retrying a lock held by another connection before the call fails as busy,
// which Check then throws as a failure without damage.
constexpr int BUSY_TIMEOUT_MS = 5000;

// SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the value must stay
// unchanged until the statement is finished. Run ensures this by holding the caller's parameters
// throughout.
int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return sqlite3_bind_int64(statement, index, *number);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, index);
}

// Anything but NULL and integers is returned as text, reals and blobs included. The byte count is
// asked for after the text, because the conversion to text can change it.
SqlValue ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return int64_t{sqlite3_column_int64(statement, column)};
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, sqlite3_column_bytes(statement, column));
    }
}

} // namespace

// A missing column or a wrong type throws a standard library exception, not DatabaseError, so
// handlers for store failures do not catch it.
int64_t Row::Number(size_t column) const {
    return std::get<int64_t>(values.at(column));
}

// The reference lives only as long as the row. NULL throws here, so columns that may be empty go
// through OptionalText.
const std::string& Row::Text(size_t column) const {
    return std::get<std::string>(values.at(column));
}

std::optional<std::string> Row::OptionalText(size_t column) const {
    if (std::holds_alternative<std::monostate>(values.at(column))) {
        return std::nullopt;
    }
    return Text(column);
}

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // SQLite usually hands back a connection even when opening fails, so it is owned before
    // anything can throw.
    _connection.reset(connection);
    // The file is opened only when it is first read, so a folder or a file that cannot be read in its place
    // shows here or at the first statement; either way the operator is told which file, and what to do.
    const int reading = result == SQLITE_OK
                            ? sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr)
                            : result;
    // Marked as not damaged, so that OpenStore passes the error on instead of setting the file
    // aside.
    if (reading == SQLITE_CANTOPEN || reading == SQLITE_PERM || reading == SQLITE_READONLY) {
        throw DatabaseError(fmt::format("The server's store {} cannot be opened ({}). Make it and its folder "
                                        "readable and writable, or move it away to start an empty store, and "
                                        "start again.",
                                        file.string(), sqlite3_errstr(reading)),
                            false);
    }
    // Covers the opening alone. Another failure of the read above, such as a file that is no
    // database, is left to the next statement that meets it.
    Check(result);
    Check(sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS));
}

// Statements run in order up to the first failure, and those before it are not undone by this
// call. Any rows are discarded.
void Database::RunScript(Sql script) {
    Check(sqlite3_exec(_connection.get(), script.text, nullptr, nullptr, nullptr));
}

std::vector<Row> Database::Run(Sql statement, const std::vector<SqlValue>& parameters) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), statement.text, -1, &prepared, nullptr));
    // Finalizes the statement on every way out, including when a Check below throws.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);

    int index = 0;
    for (const SqlValue& parameter : parameters) {
        // SQLite numbers parameters from 1, hence the increment first: two values go to 1 and 2.
        // One value too many fails here, while a placeholder left without one reads as NULL.
        Check(Bind(prepared, ++index, parameter));
    }

    std::vector<Row> rows;
    int result = sqlite3_step(prepared);
    for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            row.values.push_back(ReadColumn(prepared, column));
        }
    }
    // The loop also ends on an error, so a failure after some rows throws and those rows are lost
    // with it.
    Check(result);
    return rows;
}

// Runs the statement to its end and reads all rows before keeping one, so a query that may match
// many should limit itself.
std::optional<Row> Database::First(Sql statement, const std::vector<SqlValue>& parameters) {
    std::vector<Row> rows = Run(statement, parameters);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

// Must directly follow the call it judges, because the message is that of the connection's latest
// call. SQLITE_ROW would count as a failure, which is why Run checks only after its loop.
void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        throw DatabaseError(sqlite3_errmsg(_connection.get()),
                            result == SQLITE_CORRUPT || result == SQLITE_NOTADB);
    }
}

Transaction::Transaction(Database& database) : _database(database) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // midway through the changes. Transactions cannot be nested: SQLite refuses a second BEGIN.
    _database.RunScript("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (_committed) {
        return;
    }
    try {
        _database.RunScript("ROLLBACK");
    } catch (const DatabaseError&) {
        // After a full disk or an I/O error SQLite has rolled back by itself.
    }
}

void Transaction::Commit() {
    _database.RunScript("COMMIT");
    // Set only after COMMIT has succeeded, so that a failed one still leads to the rollback in the
    // destructor.
    _committed = true;
}

// An empty text stays a text; only a missing one becomes NULL.
SqlValue Nullable(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue();
}

} // namespace server
