#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// One design-data table.
struct DatabaseConfigurationItem {
    static void Describe(Fields<DatabaseConfigurationItem>& fields);

    /// The key of the table's asset.
    std::string AddressablePath() const;
    std::filesystem::path FullJsonFilename() const;

    std::string dbName;
    /// Where a tool that exports the table finds its source and puts its file. The game reads neither.
    std::string jsonPath;
    std::string connectionPath;
    /// The name under which the kind of record is registered.
    std::string recordType;
};

/// The tables that the game has.
struct DatabaseConfiguration {
    static void Describe(Fields<DatabaseConfiguration>& fields);

    std::optional<DatabaseConfigurationItem> GetConfigurationItem(std::string_view dbName) const;

    std::vector<DatabaseConfigurationItem> databaseTables;
};

} // namespace foundation
