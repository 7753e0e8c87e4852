#pragma once

#include <string>

namespace foundation {

/// The project's version, such as "1.2.0".
std::string ApplicationVersion();

} // namespace foundation
