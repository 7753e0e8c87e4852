#pragma once

#include "engine/io/DateTime.h"
#include "foundation/Prelude.h"

namespace foundation {

/// The game's clock. It is anchored to the server's time and advances with the time since start-up,
/// so changing the device's date changes nothing. Timestamps are Unix seconds, and dates are UTC.
class TimeManager final : public Object {
public:
    /// The server's time when it was handed over; -1 until then.
    int64_t Epoch() const { return _epoch; }
    bool EpochSet() const { return _epoch >= 0; }
    void SetEpoch(int64_t timestamp);
    void Invalidate() { _epoch = -1; }

    /// Without an epoch, these warn and answer with a time near 1970.
    int64_t GetCurrentTimestamp() const { return GetCurrentUncheatedTimestamp() + _timeCheated; }
    int64_t GetCurrentUncheatedTimestamp() const;
    DateTime GetCurrentTime() const;
    DateTime GetCheatedDateTime() const { return GetCurrentTime(); }

    /// Sets the offset, in seconds, by which the developer tools move the game's time.
    void SetTimeCheated(int64_t timeCheated);
    void AddTimeCheated(TimeSpan extraTimeCheated);

    /// Raised with the new offset.
    Event<int64_t> OnCheatedTimeChanged;

private:
    int64_t _epoch = -1;
    int64_t _timeSinceServerTimeSet = 0;
    int64_t _timeCheated = 0;
};

} // namespace foundation
