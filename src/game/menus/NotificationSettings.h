#pragma once

#include "engine/io/DateTime.h"
#include "game/Prelude.h"

namespace engine {
class Preferences;
}

namespace foundation {
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace platform {
struct CalendarItem;
}

namespace game {

class DecorSlotEntityPool;
class EggSlotEntityPool;
class FishEntityPool;
class NotificationManager;
class PlayerEventLoader;
struct GameConfiguration;

/// One kind of thing in the pond that the player would come back for, when all of it is ready. The texts
/// are localised already.
struct NotificationData {
    std::string EmojiLocalisationKey;
    int MaxWaitTimeInSeconds = 0;
    DateTime MaxWaitDateTime;
    std::string NotificationTitleLocalisationKey;
    std::string NotificationDescriptionLocalisationKey;
    /// For the log.
    std::string DebugText;
    /// Sent together with the others that are ready at about the same time.
    bool Combinable = false;
};

/// What the pond waits for, in seconds from now; -1 where there is nothing of the kind.
struct NotificationWaits {
    int eventDecorYield = -1;
    int decorYield = -1;
    int eggHatch = -1;
    int fishFeed = -1;
    /// Whether an egg of a species that the player has never seen is waiting.
    bool newSpeciesEgg = false;
};

/// Plans the local notifications that the game leaves behind when it goes to the background: the pond's
/// things when all of a kind are ready (those ready at about the same time as one), a reminder a day
/// later, and the starts of the next events and bonuses. It also keeps the player's switches for these
/// kinds, and for the offer of rewarded videos, in the device's preferences as 1 for on and 0 for off; a
/// switch that was never touched is on.
class PeloraSharedNotificationManager final : public Object {
public:
    static constexpr std::string_view ADS_ENABLED = "ADS_ENABLED";
    static constexpr std::string_view EGG_NOTIFICATIONS_ENABLED = "EGG_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view DECOR_NOTIFICATIONS_ENABLED = "DECOR_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view FISH_NOTIFICATIONS_ENABLED = "FISH_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view EVENTS_NOTIFICATIONS_ENABLED = "EVENTS_NOTIFICATIONS_ENABLED";
    static constexpr std::string_view BONUSES_NOTIFICATIONS_ENABLED = "BONUSES_NOTIFICATIONS_ENABLED";

    void ManualStart();
    void Cleanup();

    /// Only 1, or no value at all, is on.
    bool NotificationIsEnabled(std::string_view key) const;
    /// Flips a switch that holds 1, 0 or nothing; a switch that holds anything else is left as it is.
    void CheckAndChangeNotificationSetting(std::string_view key);

    /// One planning pass over what the pond and the calendar hold now.
    void HandleScheduleNotificationsRequest();
    /// The same pass over the given waits and the calendar's entries to come, in order of their start;
    /// none when the calendar has not been read.
    void ScheduleNotifications(
        const NotificationWaits& waits,
        const std::optional<std::vector<std::shared_ptr<platform::CalendarItem>>>& futureEvents);
    /// Sends the candidates of the pass: each on its own, or those ready together as one.
    void ScheduleEntityNotifications();

private:
    void Inject(Injector& inject) override;

    void BuildEntityCandidates(const NotificationWaits& waits);
    void AddCandidate(int waitSeconds, const std::optional<DateTime>& waitDateTime,
                      std::string_view switchKey, std::string_view emojiKey, std::string_view titleKey,
                      std::pair<int, int> titleIndices, std::string_view bodyKey,
                      std::pair<int, int> bodyIndices, std::string_view debugText);
    void ScheduleAnyCombinableNotifications();
    void ScheduleCalendarStarts(const std::vector<std::shared_ptr<platform::CalendarItem>>& futureEvents);
    void SendNotification(std::string title, const std::string& body, DateTime fireTime,
                          std::string_view debugText);
    /// The text of the key followed by a number from `indices.first` to `indices.second`, both included.
    std::string RandomText(std::string_view key, std::pair<int, int> indices) const;
    std::optional<DateTime> WaitDateTime(int waitSeconds) const;

    Ref<Preferences> _preferences;
    Ref<NotificationManager> _notificationManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<TimeManager> _timeManager;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    std::shared_ptr<GameConfiguration> _gameConfiguration;
    Ref<PlayerEventLoader> _playerEventLoader;

    // The values of the pass under way.
    DateTime _currentDateTime;
    int64_t _currentDateTimestamp = 0;
    DateTime _notificationDeliveryMinimumTime;
    std::vector<NotificationData> _notificationDatas;
};

} // namespace game
