#pragma once

#include "server/http/Call.h"

namespace server {

/// Answers a request by its method and path. Throws `Refusal` for an answer that is an error code.
Answer Route(std::string_view method, Call& call);

} // namespace server
