#pragma once

#include "game/Prelude.h"

namespace engine {
class Preferences;
}

namespace game {

/// The player's switches for the kinds of local notification, and for the offer of rewarded videos, kept
/// in the device's preferences as 1 for on and 0 for off; a switch that was never touched is on.
class PeloraSharedNotificationManager final : public Object {
public:
    static constexpr std::string_view ADS_ENABLED = "ADS_ENABLED";
    static constexpr std::string_view EGG_NOTIFICATIONS_ENABLED = "EGG_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view DECOR_NOTIFICATIONS_ENABLED = "DECOR_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view FISH_NOTIFICATIONS_ENABLED = "FISH_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view EVENTS_NOTIFICATIONS_ENABLED = "EVENTS_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view BONUSES_NOTIFICATIONS_ENABLED = "BONUSES_NOTIFICATIONS_ENABLED";

    /// Only 1, or no value at all, is on.
    bool NotificationIsEnabled(std::string_view key) const;
    /// Flips a switch that holds 1, 0 or nothing; a switch that holds anything else is left as it is.
    void CheckAndChangeNotificationSetting(std::string_view key);

private:
    void Inject(Injector& inject) override { inject(_preferences); }

    Ref<Preferences> _preferences;
};

} // namespace game
