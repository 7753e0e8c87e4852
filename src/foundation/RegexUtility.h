#pragma once

#include <string_view>

namespace foundation::RegexUtility {

/// Whether the whole text has the form of an e-mail address, such as "name@example.org".
bool IsValidEmailString(std::string_view text);

} // namespace foundation::RegexUtility
