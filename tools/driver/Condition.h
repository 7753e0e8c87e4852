#pragma once

#include "driver/Script.h"
#include "driver/Session.h"

namespace driver {

/// Says why a condition does not hold at this moment, or nothing when it does.
using Condition = std::function<std::optional<std::string>()>;

/// Reads `visible T`, `hidden T`, `pressable T`, `pointed T`, `still T`, `text "…"`, `logged "…"` or `save
/// /pointer OP VALUE`, among others. `still T` holds once T has not moved since the look before.
Condition ReadCondition(Line& line, Session& session);

/// Why no press reaches the target now; nothing when one does.
std::optional<std::string> WhyNotPressable(const std::string& target);

/// What a JSON pointer names; null when there is nothing. A last step `length` counts a list or a map.
Json Follow(const Json& root, const std::string& pointer);

} // namespace driver
