#include "server/api/Bulletins.h"

#include "server/api/Calendar.h"
#include "server/api/Downloads.h"

namespace server {

Document GetSettings(const Call& call) {
    // Downloads go to whatever address the client reached the server by.
    const std::string host = call.Header("host");
    Document settings = call.Content("settings.json");
    settings["time"] = call.now;
    settings["dlc_url"] = fmt::format("{}{}", host.empty() ? call.origin : "http://" + host, DOWNLOADS_ROOT);
    settings["settings"]["platformSettings"][GAME_KEY]["calendar"] =
        ExpandCalendar(call.Content("calendar.json"), call.now);
    return settings;
}

int64_t DataVersion(const Call& call) {
    return call.Content("settings.json").at("version");
}

bool IsInMaintenance(const Call& call) {
    return call.Content("settings.json").value("maintenance", false);
}

Document GetNews(const Call& call) {
    Document items = call.Content("news.json").at("game");
    for (Document& item : items) {
        // On the wire these two are JSON inside a text; the file has them as plain objects.
        for (const char* key : {"bodyText", "rewardData"}) {
            if (item.contains(key) && item.at(key).is_object()) {
                item[key] = item.at(key).dump();
            }
        }
    }
    return {{"newsItems", std::move(items)}};
}

Document GetGlobalNews(const Call& call) {
    return {{"news_items", call.Content("news.json").at("global")}};
}

} // namespace server
