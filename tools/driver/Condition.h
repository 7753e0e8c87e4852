#pragma once

#include "driver/Script.h"
#include "driver/Session.h"

namespace driver {

/// Says why a condition does not hold at this moment, or nothing when it does.
using Condition = std::function<std::optional<std::string>()>;

/// Reads `visible T`, `hidden T`, `pressable T`, `pointed T`, `text "…"`, `logged "…"` or `save /pointer OP
/// VALUE`.
Condition ReadCondition(Line& line, Session& session);

/// What a JSON pointer names; null when there is nothing. A last step `length` counts a list or a map.
Json Follow(const Json& root, const std::string& pointer);

} // namespace driver
