#pragma once

#include "foundation/data/DatabaseTable.h"

namespace foundation {

/// What the table configuration needs to know of a kind of record, which it knows only by name.
struct RecordKind {
    /// Throws for a name that nobody has registered.
    static const RecordKind& Named(const std::string& name);
    static void Register(const std::string& name, RecordKind kind);

    /// Binds a table of this kind as `IDatabaseTable<T>`.
    void (*bindTable)(Context& context, const std::string& addressablePath);
    /// Reads a table's "_items" strictly, as the content check does, and throws what is wrong.
    void (*checkRecords)(const Json& items);
};

/// Makes a kind of record known by its type's name. Put one in the record's source file:
///
///     const RegisterRecordKind<Species> REGISTERED;
template <std::derived_from<IDatabaseRecord> T>
struct RegisterRecordKind {
    RegisterRecordKind() {
        RecordKind::Register(
            TypeName<T>(),
            {
                .bindTable =
                    [](Context& context, const std::string& addressablePath) {
                        context.Bind<DatabaseTable<T>>(addressablePath).template As<IDatabaseTable<T>>();
                    },
                .checkRecords =
                    [](const Json& items) { DatabaseTable<T>::ParseRecords(items, {.rejectUnknown = true}); },
            });
    }
};

} // namespace foundation
