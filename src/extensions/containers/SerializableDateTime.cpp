/*
 * Converts between the stored count of 100 ns steps since 1601 and a date, which counts from the
 * year 1, by adding or subtracting a fixed offset. The converted date is cached until the next
 * load, so a count of 10000000 is worked out once, as one second into 1601.
 */
#include "extensions/containers/SerializableDateTime.h"

namespace extensions {
namespace {

/// From the start of the year 1 to the start of 1601.
constexpr int64_t FILE_TIME_EPOCH_TICKS = 504911232000000000;

} // namespace

SerializableDateTime::SerializableDateTime() : SerializableDateTime(DateTime::UtcNow()) {}

void SerializableDateTime::Describe(Fields<SerializableDateTime>& fields) {
    fields.Add("_iDT", &SerializableDateTime::_iDT);
    fields.Optional("InternalDateTime", &SerializableDateTime::_iDT).ReadOnly();
    fields.AfterRead(&SerializableDateTime::ForgetCache);
}

DateTime SerializableDateTime::GetDateTime() const {
    if (_isCached)
        return _dateTimeCache;
    // The cache stays unmarked here, so each further read logs again.
    if (_iDT < 0) {
        Log::Info("Error trying to convert {0} to a DateTime:\n{1}", _iDT, "A file time cannot be negative.");
        Log::Info("{0}\n{1}", _iDT, MAX_FILE_TIME);
        return _dateTimeCache;
    }
    // The cut also replaces the stored count, not just the result.
    _iDT = std::min(_iDT, MAX_FILE_TIME);
    _dateTimeCache = DateTime::FromTicks(FILE_TIME_EPOCH_TICKS + _iDT, DateTimeKind::Utc);
    _isCached = true;
    return _dateTimeCache;
}

void SerializableDateTime::SetDateTime(DateTime value) {
    if (value.Ticks() != 0) {
        // Only local times are shifted; the ticks of any other kind are taken as UTC.
        const int64_t ticks = (value.Kind() == DateTimeKind::Local ? value.ToUniversalTime() : value).Ticks();
        if (ticks < FILE_TIME_EPOCH_TICKS)
            throw std::out_of_range("A date before 1601 cannot be stored");
        _iDT = ticks - FILE_TIME_EPOCH_TICKS;
    }
    _dateTimeCache = value;
    _isCached = true;
}

std::string SerializableDateTime::ToString() const {
    return fmt::format("SerializableDateTime({0})", _dateTimeCache.ToString());
}

} // namespace extensions
