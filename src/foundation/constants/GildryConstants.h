#pragma once

/// The version of the save's layout.
namespace foundation::GildryConstants {

/// A save that carries another version is migrated, then stamped with this one.
inline constexpr char SCHEMA_VERSION[] = "rebuild2401";
/// Versions whose entities need no conversion during that migration.
inline constexpr char SCHEMA_VERSION_REGEX[] = R"(^rebuild\d{4})";

} // namespace foundation::GildryConstants
