#pragma once

#include "server/store/Database.h"

namespace server {

/// Opens the server's store in a folder, creating it when there is none. A damaged store is set
/// aside and a new one begun; the devices' own copies of their saves then fill it again.
Database OpenStore(const std::filesystem::path& folder);

} // namespace server
