#pragma once

#include "engine/io/DateTime.h"
#include "extensions/Prelude.h"

namespace extensions {

/// A date that is stored as {"_iDT":n}, where n counts 100 ns since the start of 1601, UTC.
class SerializableDateTime {
public:
    /// The count of the last instant of 9999. A larger one is cut down to it when it is read.
    static constexpr int64_t MAX_FILE_TIME = 2650467743999999999;

    /// The present time.
    SerializableDateTime();
    explicit SerializableDateTime(DateTime value) { SetDateTime(value); }

    static void Describe(Fields<SerializableDateTime>& fields);

    /// A negative count is logged, and gives the last good value.
    DateTime GetDateTime() const;
    operator DateTime() const { return GetDateTime(); }
    /// The minimum date is kept in memory only. Any other before 1601 throws, and changes nothing.
    void SetDateTime(DateTime value);

    /// Changes only what is stored: reading gives the old value until the next load.
    void SetZero() { _iDT = 0; }
    bool IsZero() const { return _iDT == 0; }
    std::string ToString() const;

private:
    void ForgetCache() { _isCached = false; }

    mutable int64_t _iDT = 0;
    mutable DateTime _dateTimeCache;
    mutable bool _isCached = false;
};

} // namespace extensions
