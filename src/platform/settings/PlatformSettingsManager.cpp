#include "platform/settings/PlatformSettingsManager.h"

#include "platform/Device.h"

namespace platform {

void PlatformSettingsManager::Inject(Injector& inject) {
    inject(_device);
}

template <class T>
const T& PlatformSettingsManager::ForStore(const T& amazon, const T& android, const T& other) const {
    if (_isAmazonBuild) {
        return amazon;
    }
    return _device->platform == RuntimePlatform::Android ? android : other;
}

int64_t PlatformSettingsManager::GetUnixTimeStampNow() {
    return Clock::UnixSeconds();
}

int PlatformSettingsManager::ServerVersion() const {
    return Settings().version;
}

bool PlatformSettingsManager::ServerVersionHasValue() const {
    return ServerVersion() > 0;
}

float PlatformSettingsManager::MinVersion() const {
    const PlatformSettingsData& data = Settings();
    return ForStore(data.min_version_amazon, data.min_version_android, data.min_version_ios);
}

float PlatformSettingsManager::RecommendedVersion() const {
    const PlatformSettingsData& data = Settings();
    return ForStore(data.recommended_version_amazon, data.recommended_version_android,
                    data.recommended_version_ios);
}

float PlatformSettingsManager::MaxAnalyticsBuild() const {
    if (!_data) {
        return 9999999.0f;
    }
    return ForStore(_data->max_analytics_version_amazon, _data->max_analytics_version_android,
                    _data->max_analytics_version_ios);
}

std::string PlatformSettingsManager::StoreURL() const {
    const PlatformSettingsData& data = Settings();
    const bool isIPhone = _device->platform == RuntimePlatform::IPhone;
    return ForStore(data.store_url_amazon, data.store_url_android,
                    isIPhone ? data.store_url_ios : data.store_url_android);
}

const std::vector<DLCBuildVersionPair>& PlatformSettingsManager::BuildVersionList() const {
    const InnerSettings& inner = Settings().settings;
    return ForStore(inner.dlcVersionsAmazon, inner.dlcVersionsAndroid, inner.dlcVersionsiOS);
}

std::optional<std::string> PlatformSettingsManager::GetDLCVersion(int currentBuildNumber) const {
    const DLCBuildVersionPair* best = nullptr;
    for (const DLCBuildVersionPair& pair : BuildVersionList()) {
        if (pair.maxBuild <= static_cast<float>(currentBuildNumber) &&
            (!best || pair.maxBuild >= best->maxBuild)) {
            best = &pair;
        }
    }
    std::optional<std::string> version = best ? best->dlcVersion : std::nullopt;
    Log::Info("BuildVersion: {} <==requires==> DLC version: {}", currentBuildNumber, version.value_or(""));
    return version;
}

std::optional<std::string> PlatformSettingsManager::GetDLCEndPoint(int currentBuildNumber) const {
    const auto version = GetDLCVersion(currentBuildNumber);
    const auto& url = Settings().dlc_url;
    return version && url ? std::optional(*url + *version) : std::nullopt;
}

const Calendar* PlatformSettingsManager::GetCalendarForGame(CorvaneGame game) const {
    const InnerPlatformSettings& games = Settings().settings.platformSettings;
    const auto listOf = [](const auto& record) { return record ? &record->calendar : nullptr; };
    switch (game) {
    case CorvaneGame::Quenby: return listOf(games.quenby);
    case CorvaneGame::Dunmore: return listOf(games.dunmore);
    case CorvaneGame::Pelora: return listOf(games.pelora);
    case CorvaneGame::Pawtrell: return listOf(games.pawtrell);
    case CorvaneGame::Wrenlow: return listOf(games.wrenlow);
    case CorvaneGame::Ashgrove: return listOf(games.ashgrove);
    case CorvaneGame::Halvane: return listOf(games.halvane);
    default: return nullptr;
    }
}

std::shared_ptr<CalendarItem> PlatformSettingsManager::GetActiveEventCalendarItem(CorvaneGame game) const {
    const Calendar active = ActiveItems(game);
    return active.empty() ? nullptr : active.front();
}

CalendarEventType PlatformSettingsManager::GetActiveEventTypeForGame(CorvaneGame game) const {
    for (const auto& item : ActiveItems(game)) {
        if (item->type == CorvaneGameCalendar::EVENT_TYPE_WEEKEND_BONUS) {
            return CalendarEventType::Bonus;
        }
        if (item->type == CorvaneGameCalendar::EVENT_TYPE_EVENT) {
            return CalendarEventType::Event;
        }
        if (item->type == CorvaneGameCalendar::EVENT_TYPE_MINI_EVENT) {
            return CalendarEventType::MiniEvent;
        }
    }
    return CalendarEventType::None;
}

bool PlatformSettingsManager::IsEventActiveForGame(CorvaneGame game) const {
    return !ActiveItems(game).empty();
}

std::shared_ptr<CalendarItem> PlatformSettingsManager::GetEventCalendarItem(CorvaneGame game,
                                                                            const std::string& id) const {
    const auto items = GetEventCalendarItemsForID(game, id);
    return items && !items->empty() ? items->front() : nullptr;
}

std::optional<Calendar> PlatformSettingsManager::GetEventCalendarItemsForID(CorvaneGame game,
                                                                            const std::string& id) const {
    const Calendar* calendar = GetCalendarForGame(game);
    if (!calendar || calendar->empty()) {
        return std::nullopt;
    }
    Calendar items = *calendar;
    std::erase_if(items, [&](const auto& item) { return item->id != id; });
    return items;
}

const PlatformSettingsData& PlatformSettingsManager::Settings() const {
    if (!_data) {
        throw std::logic_error("The platform's settings have not been fetched yet");
    }
    return *_data;
}

Calendar PlatformSettingsManager::ActiveItems(CorvaneGame game) const {
    const Calendar* calendar = GetCalendarForGame(game);
    Calendar items = calendar ? *calendar : Calendar();
    std::erase_if(items, [now = GetUnixTimeStampNow()](const auto& item) { return !item->IsActiveAt(now); });
    return items;
}

} // namespace platform
