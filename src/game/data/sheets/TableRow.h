#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"

namespace game {

/// A row that is found by its text `id`. A row's public fields are the keys of its table; its methods give
/// what is worked out from them when the table is read.
template <class Interface = IDatabaseRecord>
struct TableRow : Interface {
    const std::string& ID() const override { return id; }

    std::string id;
};

/// A row that is found by its number, written in decimal.
class NumberedTableRow : public IDatabaseRecord {
public:
    const std::string& ID() const override { return _idText = std::to_string(id); }

    int id = 0;

private:
    mutable std::string _idText;
};

/// For a column that names an enumerator, in any case, or is left empty. Throws for an unknown name.
template <class E>
std::optional<E> ParseOptionalColumn(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(ParseEnum<E>(text, true));
}

/// For a row that the design data guarantees: a missing one throws, naming it.
template <class T>
std::shared_ptr<T> RequireRow(const IDatabaseTable<T>& table, const std::string& id) {
    if (auto row = table.GetItemSynchronous(id))
        return row;
    throw std::out_of_range(fmt::format("There is no {} with the id '{}'", TypeName<T>(), id));
}

} // namespace game
