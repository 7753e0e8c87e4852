#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace foundation {

enum class EventDataType { String, Long, Double };

/// A named text, whole number or real number that goes with an analytics event.
struct EventParameter {
    EventParameter(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
    EventParameter(std::string key, std::integral auto value)
        : key(std::move(key)), longValue(static_cast<int64_t>(value)), dataType(EventDataType::Long) {}
    EventParameter(std::string key, std::floating_point auto value)
        : key(std::move(key)), doubleValue(value), dataType(EventDataType::Double) {}

    /// Such as "Amount=25".
    std::string ToString() const;
    bool operator==(const EventParameter&) const = default;

    std::string key;
    std::string value;
    int64_t longValue = 0;
    double doubleValue = 0;
    /// Which of the three values counts.
    EventDataType dataType = EventDataType::String;
};

using EventParameters = std::vector<EventParameter>;

} // namespace foundation
