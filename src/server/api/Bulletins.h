#pragma once

#include "server/http/Call.h"

namespace server {

/// The name under which the platform files this game's calendar and coupons.
constexpr const char* GAME_KEY = "Brennock";

/// The settings of the content folder, with the time, the download address and the calendar added.
Document GetSettings(const Call& call);

/// The version of the server's data. A client that logged in under another one restarts.
int64_t DataVersion(const Call& call);

bool IsInMaintenance(const Call& call);

Document GetNews(const Call& call);
Document GetGlobalNews(const Call& call);

} // namespace server
