/*
 * Writes a parameter as key=value, where dataType decides which of the stored values is printed
 * after the key.
 */
#include "foundation/analytics/EventParameter.h"

#include <fmt/format.h>

namespace foundation {

std::string EventParameter::ToString() const {
    switch (dataType) {
    case EventDataType::Long: return fmt::format("{}={}", key, longValue);
    case EventDataType::Double: return fmt::format("{}={}", key, doubleValue);
    default: return key + "=" + value;
    }
}

} // namespace foundation
