#pragma once

#include <string>

namespace platform {

/// A JSON or form body as it may be logged: the values of credentials are starred, and a body in
/// which they cannot be found for certain is left out whole.
std::string MaskCredentials(const std::string& body);

} // namespace platform
