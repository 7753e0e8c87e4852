#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// A row of a design-data table.
class IDatabaseRecord {
public:
    virtual ~IDatabaseRecord() = default;
    virtual const std::string& ID() const = 0;
};

/// The design data of one kind, in the order of its file, loaded when it is first awaited.
///
/// Records are shared: everyone who asks gets the same ones. Identifiers are case-sensitive, the first
/// of two equal ones wins, and an unknown one gives null.
template <class T>
class IDatabaseTable {
public:
    using Record = std::shared_ptr<T>;
    using Records = std::vector<Record>;
    using Predicate = std::function<bool(const T&)>;

    virtual ~IDatabaseTable() = default;

    virtual Task<> PreloadData(CancellationToken token = {}) = 0;
    virtual Task<Records> GetAllItems(CancellationToken token = {}) = 0;
    virtual Task<int> GetCount(CancellationToken token = {}) = 0;
    virtual Task<Record> GetItem(std::string itemId, CancellationToken token = {}) = 0;
    /// Null past the end. A negative number throws.
    virtual Task<Record> GetItemNumber(int itemNum, CancellationToken token = {}) = 0;
    virtual Task<Records> GetItemsWhere(Predicate whereClause, CancellationToken token = {}) = 0;

    // These start no load: until something has been awaited, the table is empty.
    virtual int Count() const = 0;
    virtual Record GetItemSynchronous(std::string_view itemId) const = 0;
    virtual Records GetItemsWhereSynchronous(const Predicate& whereClause) const = 0;
    /// With `immediately`, the file is read first. Copy the list to keep it across a wait.
    virtual const Records& GetAllItemsSynchronous(bool immediately = false) = 0;
};

} // namespace foundation
