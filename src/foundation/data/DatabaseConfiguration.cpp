/*
 * Maps the list of tables from its JSON keys and derives from a table's name both its asset key
 * and its file name. A table called "Fish" has the key "Database_Fish", and with the `jsonPath`
 * "Data" its file is "Data/Fish.json".
 */
#include "foundation/data/DatabaseConfiguration.h"

namespace foundation {

void DatabaseConfigurationItem::Describe(Fields<DatabaseConfigurationItem>& fields) {
    fields.Optional("DBName", &DatabaseConfigurationItem::dbName);
    fields.Optional("JsonPath", &DatabaseConfigurationItem::jsonPath);
    fields.Optional("ConnectionPath", &DatabaseConfigurationItem::connectionPath);
    fields.Optional("RecordType", &DatabaseConfigurationItem::recordType);
}

void DatabaseConfiguration::Describe(Fields<DatabaseConfiguration>& fields) {
    fields.Optional("DatabaseTables", &DatabaseConfiguration::databaseTables);
}

std::string DatabaseConfigurationItem::AddressablePath() const {
    return "Database_" + dbName;
}

std::filesystem::path DatabaseConfigurationItem::FullJsonFilename() const {
    return std::filesystem::path(jsonPath) / (dbName + ".json");
}

std::optional<DatabaseConfigurationItem>
DatabaseConfiguration::GetConfigurationItem(std::string_view dbName) const {
    // The match is exact and case-sensitive, and the first of two equal names wins. The caller
    // gets a copy, so changing it leaves the configuration as it was.
    const auto found = std::ranges::find(databaseTables, dbName, &DatabaseConfigurationItem::dbName);
    return found == databaseTables.end() ? std::nullopt : std::optional(*found);
}

} // namespace foundation
