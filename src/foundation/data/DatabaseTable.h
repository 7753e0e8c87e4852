/*
 * Keeps a table's records in one list and offers them in two ways: tasks that first await
 * `EnsureAssetLoaded`, and synchronous calls that use whatever the list holds at the moment. The
 * base class does the loading and hands the parsed "_items" back through `ReadRecords`. The
 * overridable table hooks into the same load to remember the original records, then swaps entries
 * in the inherited list. Records are shared pointers throughout, so copying a list doesn't copy
 * its records.
 */
#pragma once

#include "extensions/collections/ListExtensions.h"
#include "foundation/data/DatabaseTableBase.h"
#include "foundation/data/IDatabaseTable.h"

namespace foundation {

/// A table of the records in the asset "Database_" + its name.
template <class T>
class DatabaseTable : public DatabaseTableBase, public IDatabaseTable<T> {
public:
    using Record = std::shared_ptr<T>;
    using Records = std::vector<Record>;
    using Predicate = typename IDatabaseTable<T>::Predicate;

    /// A table that is loaded already, with these records or none.
    explicit DatabaseTable(Records items = {}) : _items(std::move(items)) {}
    explicit DatabaseTable(std::string addressablePath) : DatabaseTableBase(std::move(addressablePath)) {}
    // The file is read in this body and not in the base's constructor, because there `ReadRecords`
    // is still pure virtual and `_items` doesn't exist yet.
    explicit DatabaseTable(const FromFile& file) : DatabaseTableBase(std::string()) {
        LoadFile(file.jsonPath);
    }

    Task<> PreloadData(CancellationToken token = {}) override { return EnsureAssetLoaded(token); }

    Task<Records> GetAllItems(CancellationToken token = {}) override {
        co_await EnsureAssetLoaded(token);
        co_return _items;
    }

    Task<int> GetCount(CancellationToken token = {}) override {
        co_await EnsureAssetLoaded(token);
        co_return Count();
    }

    // The identifier is taken by value because the task may be suspended during the load, when a
    // caller's string could already be gone.
    Task<Record> GetItem(std::string itemId, CancellationToken token = {}) override {
        co_await EnsureAssetLoaded(token);
        co_return GetItemSynchronous(itemId);
    }

    Task<Record> GetItemNumber(int itemNum, CancellationToken token = {}) override {
        co_await EnsureAssetLoaded(token);
        // Only the upper end is tested here. With -1 the comparison holds, the index turns into a
        // huge unsigned number, and `at` throws.
        co_return itemNum < Count() ? _items.at(itemNum) : nullptr;
    }

    Task<RecordsWhere<T>> GetItemsWhere(Predicate whereClause, CancellationToken token = {}) override {
        co_await EnsureAssetLoaded(token);
        // Nothing is filtered yet: the result refers to `_items` itself and runs the predicate
        // while it is read. `shared_from_this` keeps the table alive for that long, so the table
        // must be owned by a shared pointer.
        co_return RecordsWhere<T>(shared_from_this(), _items, std::move(whereClause));
    }

    /// Null when the table is empty.
    Task<Record> GetRandomItem(CancellationToken token = {}) {
        co_await EnsureAssetLoaded(token);
        co_return RandomItem(_items);
    }

    int Count() const override { return static_cast<int>(_items.size()); }

    Record GetItemSynchronous(std::string_view itemId) const override { return FindIn(_items, itemId); }

    // Filters at once into a list of its own, which later changes to the table don't affect.
    Records GetItemsWhereSynchronous(const Predicate& whereClause) const override {
        Records matches;
        std::ranges::copy_if(_items, std::back_inserter(matches),
                             [&](const Record& item) { return whereClause(*item); });
        return matches;
    }

    // Gives a reference to the live list, which a reload or an override changes under the caller.
    // Each call with `immediately` reads the asset again, even if the table is loaded already.
    const Records& GetAllItemsSynchronous(bool immediately = false) override {
        if (immediately) {
            LoadBlocking();
        }
        return _items;
    }

    /// Reads the "_items" of a table's file.
    static Records ParseRecords(const Json& items, ReadOptions options = {}) {
        Records records = ReadJson<Records>(items, options);
        // Lookups and predicates dereference records without a test, so a null must be stopped
        // before it gets into the list.
        if (std::ranges::count(records, nullptr) > 0) {
            throw JsonError(JsonError::Kind::WrongShape, "a record is null", items.Line());
        }
        return records;
    }

protected:
    static Record FindIn(const Records& records, std::string_view id) {
        const auto found =
            std::ranges::find_if(records, [id](const Record& item) { return item->ID() == id; });
        return found == records.end() ? nullptr : *found;
    }

    Records _items;

private:
    // `ParseRecords` finishes before the assignment starts, so text that doesn't fit throws while
    // the old records are still in place.
    void ReadRecords(const Json& items) final { _items = ParseRecords(items); }
};

/// A table whose records can be swapped for others for a while. Swapped and restored records move to the end.
template <class T>
class OverridableDatabaseTable final : public DatabaseTable<T> {
public:
    using Records = std::vector<std::shared_ptr<T>>;
    using DatabaseTable<T>::DatabaseTable;

    // The overrides must not be null, as their identifiers are read. One whose identifier the
    // table lacks is simply added.
    Task<> LoadOverrides(Records overrides, CancellationToken token = {}) {
        co_await EnsureAssetLoaded(token);
        for (const auto& record : overrides) {
            Replace(record->ID(), record);
        }
    }

    Task<> UnloadOverrides(Records overrides, CancellationToken token = {}) {
        co_await EnsureAssetLoaded(token);
        for (const auto& record : overrides) {
            // With the originals A, B, C, overriding B gives A, C, B', and undoing it gives A, C,
            // B. An override D that had no original is only removed.
            Replace(record->ID(), _originalList ? this->FindIn(*_originalList, record->ID()) : nullptr);
        }
    }

protected:
    // The inherited tasks call this override too, so the original list is saved before any awaited
    // override can change the records.
    Task<> EnsureAssetLoaded(CancellationToken token) override {
        co_await DatabaseTable<T>::EnsureAssetLoaded(token);
        // The records of the first good load are what an undone override goes back to.
        if (!_originalList && this->IsLoaded()) {
            _originalList = this->_items;
        }
    }

private:
    void Replace(const std::string& id, const std::shared_ptr<T>& replacement) {
        Records& items = this->_items;
        if (const auto current = this->FindIn(items, id)) {
            // `current` came from this list, so the search by pointer always finds it and `erase`
            // never gets the end iterator.
            items.erase(std::ranges::find(items, current));
        }
        if (replacement) {
            items.push_back(replacement);
        }
    }

    // Empty until an awaited load has succeeded. It shares its records with the table, so a change
    // made inside a record shows in both.
    std::optional<Records> _originalList;
};

} // namespace foundation
