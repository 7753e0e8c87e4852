#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

/// What a column or a statement's parameter holds.
using SqlValue = std::variant<std::monostate, int64_t, std::string>;

/// SQL that is written in the program. Outside text can reach a statement only as a parameter.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

/// A failure of the store.
struct DatabaseError : std::runtime_error {
    DatabaseError(const std::string& message, bool damaged) : runtime_error(message), isDamaged(damaged) {}

    /// The file itself is at fault, so trying again will not help.
    bool isDamaged;
};

/// One row of a query's result. Reading a column as what it is not throws.
struct Row {
    int64_t Number(size_t column) const;
    const std::string& Text(size_t column) const;
    std::optional<std::string> OptionalText(size_t column) const;

    std::vector<SqlValue> values;
};

/// One SQLite connection, for one thread at a time.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Runs statements that take no parameters.
    void RunScript(Sql script);

    /// Runs one statement and returns its rows.
    std::vector<Row> Run(Sql statement, const std::vector<SqlValue>& parameters = {});

    /// Runs one statement and returns its first row.
    std::optional<Row> First(Sql statement, const std::vector<SqlValue>& parameters = {});

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

/// Undoes everything done during its life, unless it is committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    /// Returns once the changes are on disk.
    void Commit();

private:
    Database& _database;
    bool _committed = false;
};

/// A text as a parameter, or NULL.
SqlValue Nullable(const std::optional<std::string>& text);

} // namespace server
