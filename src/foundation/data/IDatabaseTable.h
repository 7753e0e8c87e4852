#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// A row of a design-data table.
class IDatabaseRecord {
public:
    virtual ~IDatabaseRecord() = default;
    virtual const std::string& ID() const = 0;
};

/// The records of a table that a predicate picks, picked as the sequence is read: each reading goes through
/// the records as the table holds them then, and asks the predicate again. It keeps its table alive.
template <class T>
class RecordsWhere {
public:
    using Record = std::shared_ptr<T>;
    using Records = std::vector<Record>;
    using Predicate = std::function<bool(const T&)>;

    class Iterator {
    public:
        using value_type = Record;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const Records* records, const Predicate* where) : _records(records), _where(where) {
            Skip();
        }

        const Record& operator*() const { return _records->at(_at); }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _at >= _records->size(); }

    private:
        void Skip() {
            while (_at < _records->size() && !(*_where)(*_records->at(_at)))
                ++_at;
        }

        const Records* _records = nullptr;
        const Predicate* _where = nullptr;
        size_t _at = 0;
    };

    /// Empty.
    RecordsWhere() : _records(&None()) {}
    RecordsWhere(std::shared_ptr<const void> table, const Records& records, Predicate where)
        : _table(std::move(table)), _records(&records), _where(std::move(where)) {}

    Iterator begin() const { return {_records, &_where}; }
    std::default_sentinel_t end() const { return {}; }
    /// Reads the sequence into a list.
    operator Records() const {
        Records records;
        for (const Record& record : *this)
            records.push_back(record);
        return records;
    }

private:
    static const Records& None() {
        static const Records none;
        return none;
    }

    std::shared_ptr<const void> _table;
    const Records* _records;
    Predicate _where;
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
    virtual Task<RecordsWhere<T>> GetItemsWhere(Predicate whereClause, CancellationToken token = {}) = 0;

    // These start no load: until something has been awaited, the table is empty.
    virtual int Count() const = 0;
    virtual Record GetItemSynchronous(std::string_view itemId) const = 0;
    virtual Records GetItemsWhereSynchronous(const Predicate& whereClause) const = 0;
    /// With `immediately`, the file is read first. Copy the list to keep it across a wait.
    virtual const Records& GetAllItemsSynchronous(bool immediately = false) = 0;
};

} // namespace foundation
