#include "game/menus/NotificationSettings.h"

#include "engine/io/Preferences.h"

namespace game {
namespace {

constexpr int ON = 1;
constexpr int OFF = 0;
/// What an absent key reads as, so that it can be told from a stored value.
constexpr int ABSENT = -1;

} // namespace

bool PeloraSharedNotificationManager::NotificationIsEnabled(std::string_view key) const {
    const int value = _preferences->GetInt(key, ABSENT);
    return value == ON || value == ABSENT;
}

void PeloraSharedNotificationManager::CheckAndChangeNotificationSetting(std::string_view key) {
    const int value = _preferences->GetInt(key, ABSENT);
    if (value == ON || value == ABSENT)
        _preferences->SetInt(key, OFF);
    else if (value == OFF)
        _preferences->SetInt(key, ON);
    _preferences->Save();
}

} // namespace game
