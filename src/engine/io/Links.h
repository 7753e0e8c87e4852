#pragma once

#include "engine/task/Event.h"

/// Opens web addresses in the player's browser.
namespace engine::Links {

/// Only http and https addresses are opened, and never through a shell. False for any other.
bool Open(const std::string& address);

/// While this has a listener, addresses go to it and not to the browser. For the driver and for tests.
Event<std::string>& Intercept();

} // namespace engine::Links
