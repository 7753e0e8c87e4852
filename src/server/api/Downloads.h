#pragma once

#include "server/http/Call.h"

namespace server {

constexpr std::string_view DOWNLOADS_ROOT = "/dlc/";

/// Serves VERSION/NAME.json from the content folder's "dlc", enciphered. A version's
/// "_manifest.json" is made from the files that it has, which may be none.
Answer GetDownload(const Call& call);

} // namespace server
