#pragma once

#include "server/store/Database.h"

#include <functional>

namespace server {

/// Opens the server's store in a folder, creating it when there is none. A damaged store is set
/// aside, with a line to whoever runs the server, and a new one begun; the devices' own copies of
/// their saves then fill it again.
Database OpenStore(const std::filesystem::path& folder,
                   const std::function<void(const std::string&)>& announce);

/// What a row keeps beside its documents, so that a start tells them from documents that damage changed and
/// that still parse: the hash of their texts, in the order of their columns.
std::string DocumentsHash(std::initializer_list<std::string_view> documents);

} // namespace server
