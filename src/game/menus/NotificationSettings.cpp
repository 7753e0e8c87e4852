/*
 * Turns the pond's waiting times and the calendar's coming entries into local notifications, and
 * reads and flips the player's switches for them. A request from the notification manager starts a
 * pass: the waits are gathered, the clock is read once, and a candidate is built for each kind
 * that is switched on and far enough away. Candidates close to their neighbour are joined into one
 * message and the rest go out singly, followed by the one-day reminder and the calendar starts.
 * The pass keeps its clock and candidates in members, so the building and sending steps rely on
 * ScheduleNotifications having set them first.
 */
#include "game/menus/NotificationSettings.h"

#include "engine/io/Preferences.h"
#include "foundation/TimeManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/events/PlayerEventLoader.h"
#include "game/menus/Notifications.h"
#include "game/shell/GameConfiguration.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "platform/settings/CalendarItem.h"

namespace game {
namespace {

constexpr int ON = 1;
constexpr int OFF = 0;
constexpr std::string_view LOG_SOURCE = "PeloraSharedNotificationManager";
constexpr int SECONDS_IN_A_DAY = 86400;
/// The first two of each kind of calendar entry are announced; later ones would only crowd the first.
constexpr int STARTS_ANNOUNCED_PER_TYPE = 2;

} // namespace

void PeloraSharedNotificationManager::Inject(Injector& inject) {
    inject(_preferences, _notificationManager, _localisationProvider, _timeManager, _decorSlotEntityPool,
           _eggSlotEntityPool, _fishEntityPool, _gameConfiguration, _playerEventLoader);
}

// The manager is set up before its request is listened to, and Cleanup undoes the two in reverse.
// AddUnique matters if this is called again: a second copy of the handler would plan everything
// twice, and Cleanup's single Remove is meant to match a single entry.
void PeloraSharedNotificationManager::ManualStart() {
    _notificationManager->Setup();
    _notificationManager->ScheduleNotificationsRequest.AddUnique(
        this, &PeloraSharedNotificationManager::HandleScheduleNotificationsRequest);
}

void PeloraSharedNotificationManager::Cleanup() {
    _notificationManager->ScheduleNotificationsRequest.Remove(
        this, &PeloraSharedNotificationManager::HandleScheduleNotificationsRequest);
    _notificationManager->Cleanup();
}

bool PeloraSharedNotificationManager::NotificationIsEnabled(std::string_view key) const {
    return !_preferences->HasKey(key) || _preferences->GetInt(key, OFF) == ON;
}

void PeloraSharedNotificationManager::CheckAndChangeNotificationSetting(std::string_view key) {
    // A missing key counts as on, so the first flip of an untouched switch writes 0. From there it
    // alternates: 0 becomes 1, and 1 becomes 0. The two reads have opposite fallbacks, but a
    // fallback is never needed because the key is known to exist by then.
    if (!_preferences->HasKey(key) || _preferences->GetInt(key, OFF) == ON)
        _preferences->SetInt(key, OFF);
    else if (_preferences->GetInt(key, ON) == OFF)
        _preferences->SetInt(key, ON);
    _preferences->Save();
}

void PeloraSharedNotificationManager::HandleScheduleNotificationsRequest() {
    const NotificationWaits waits{
        .eventDecorYield = _decorSlotEntityPool->GetMaxEventDecorYieldWaitTime(),
        .decorYield = _decorSlotEntityPool->GetMaxDecorYieldWaitTime(),
        .eggHatch = _eggSlotEntityPool->GetMaxEggHatchWaitTime(),
        .fishFeed = _fishEntityPool->GetMaxFishFeedWaitTime(),
        .newSpeciesEgg = _eggSlotEntityPool->HasNewSpeciesEgg(),
    };
    ScheduleNotifications(waits, _playerEventLoader->GetAllFutureEvents(true));
}

void PeloraSharedNotificationManager::ScheduleNotifications(
    const NotificationWaits& waits,
    const std::optional<std::vector<std::shared_ptr<platform::CalendarItem>>>& futureEvents) {
    // Read once so that all times in the pass share one base: pond waits are added to the date,
    // and calendar starts are measured against the timestamp.
    _currentDateTime = _timeManager->GetCurrentTime();
    _currentDateTimestamp = _timeManager->GetCurrentTimestamp();
    // This minimum holds back pond candidates only; the reminder and the calendar starts are sent
    // without being compared to it.
    _notificationDeliveryMinimumTime =
        _currentDateTime + TimeSpan::FromMinutes(_gameConfiguration->NotificationDeliveryMinimumTime);
    _notificationDatas.clear();

    BuildEntityCandidates(waits);
    ScheduleEntityNotifications();

    // No switch governs this reminder. Title and body are drawn separately from seven each, so
    // title 2 may appear with body 5.
    SendNotification(RandomText("NOTIFICATION_DAY_SINCE_PLAYED_TITLE_", {1, 7}),
                     RandomText("NOTIFICATION_DAY_SINCE_PLAYED_", {1, 7}),
                     _currentDateTime + TimeSpan::FromSeconds(SECONDS_IN_A_DAY), "One Day Since Last Played");

    // A calendar that has not been read adds nothing, just as an empty list does.
    if (futureEvents)
        ScheduleCalendarStarts(*futureEvents);
}

// A negative wait means nothing of the kind exists and gives no date, which makes AddCandidate
// drop it. Zero is a real wait and gives the current time.
std::optional<DateTime> PeloraSharedNotificationManager::WaitDateTime(int waitSeconds) const {
    if (waitSeconds < 0)
        return std::nullopt;
    return _currentDateTime + TimeSpan::FromSeconds(waitSeconds);
}

void PeloraSharedNotificationManager::BuildEntityCandidates(const NotificationWaits& waits) {
    // The order matters: a candidate is merged only with the one built just before it.
    AddCandidate(waits.eventDecorYield, WaitDateTime(waits.eventDecorYield), EVENTS_NOTIFICATIONS_ENABLED,
                 "NOTIFICATION_EMOJI_EVENT_DECOR", "NOTIFICATION_EVENT_DECOR_READY_TITLE_", {1, 4},
                 "NOTIFICATION_EVENT_DECOR_READY_", {1, 4}, "All Event Decors Ready");
    // This uses the same wait and the same switch as the general egg candidate below, which is
    // built as well; only the texts and the emoji differ.
    if (waits.newSpeciesEgg) {
        AddCandidate(waits.eggHatch, WaitDateTime(waits.eggHatch), EGG_NOTIFICATIONS_ENABLED,
                     "NOTIFICATION_EMOJI_NEW_SPECIES", "NOTIFICATION_NEW_SPECIES_READY_TO_HATCH_TITLE_",
                     {1, 6}, "NOTIFICATION_NEW_SPECIES_READY_TO_HATCH_", {1, 6},
                     "All Eggs Ready With New Species");
    }
    AddCandidate(waits.fishFeed, WaitDateTime(waits.fishFeed), FISH_NOTIFICATIONS_ENABLED,
                 "NOTIFICATION_EMOJI_FISH", "NOTIFICATION_FISH_READY_TITLE_", {1, 5},
                 "NOTIFICATION_FISH_READY_", {1, 5}, "All Fish Ready");
    AddCandidate(waits.eggHatch, WaitDateTime(waits.eggHatch), EGG_NOTIFICATIONS_ENABLED,
                 "NOTIFICATION_EMOJI_EGG", "NOTIFICATION_EGGS_DONE_TITLE_", {1, 6}, "NOTIFICATION_EGGS_DONE_",
                 {3, 6}, "All Eggs Ready");
    AddCandidate(waits.decorYield, WaitDateTime(waits.decorYield), DECOR_NOTIFICATIONS_ENABLED,
                 "NOTIFICATION_EMOJI_DECOR", "NOTIFICATION_DECOR_READY_TITLE_", {1, 4},
                 "NOTIFICATION_DECOR_READY_", {1, 4}, "All Decors Ready");
}

// The wait comes in two forms of the same moment: the seconds are compared with the neighbour's,
// and the date is what gets sent. A candidate that is dropped here leaves no gap, so the next one
// is compared with the last that was kept.
void PeloraSharedNotificationManager::AddCandidate(
    int waitSeconds, const std::optional<DateTime>& waitDateTime, std::string_view switchKey,
    std::string_view emojiKey, std::string_view titleKey, std::pair<int, int> titleIndices,
    std::string_view bodyKey, std::pair<int, int> bodyIndices, std::string_view debugText) {
    if (!NotificationIsEnabled(switchKey) || !waitDateTime ||
        *waitDateTime <= _notificationDeliveryMinimumTime)
        return;
    NotificationData data{
        .EmojiLocalisationKey = _localisationProvider->GetString(emojiKey),
        .MaxWaitTimeInSeconds = waitSeconds,
        .MaxWaitDateTime = *waitDateTime,
        .NotificationTitleLocalisationKey = RandomText(titleKey, titleIndices),
        .NotificationDescriptionLocalisationKey = RandomText(bodyKey, bodyIndices),
        .DebugText = std::string(debugText),
    };
    if (!_notificationDatas.empty()) {
        NotificationData& previous = _notificationDatas.back();
        // Marks pass along a chain of neighbours. With a window of 300 seconds, waits of 1000,
        // 1200 and 1400 are all marked, although the first and last are 400 apart. The difference
        // is absolute, so a candidate may be ready before the one built ahead of it.
        if (std::abs(previous.MaxWaitTimeInSeconds - data.MaxWaitTimeInSeconds) <=
            _gameConfiguration->CombineNotificationsWithinTime) {
            previous.Combinable = true;
            data.Combinable = true;
        }
    }
    // The log shows the mark as it stands now. The first of a pair is logged as False, because its
    // mark is set only when the second arrives.
    Log::Info("{} added {}, and marked combinable: {}", LOG_SOURCE, data.DebugText,
              data.Combinable ? "True" : "False");
    _notificationDatas.push_back(std::move(data));
}

void PeloraSharedNotificationManager::ScheduleEntityNotifications() {
    // The predicate sends as well as selects: an unmarked candidate goes out under its own texts
    // and is erased in the same sweep. What is left afterwards is exactly the set to be joined.
    std::erase_if(_notificationDatas, [this](const NotificationData& data) {
        if (data.Combinable)
            return false;
        SendNotification(data.NotificationTitleLocalisationKey, data.NotificationDescriptionLocalisationKey,
                         data.MaxWaitDateTime, data.DebugText);
        return true;
    });
    if (_notificationDatas.size() == 1) {
        const NotificationData data = std::move(_notificationDatas.front());
        _notificationDatas.clear();
        SendNotification(data.NotificationTitleLocalisationKey, data.NotificationDescriptionLocalisationKey,
                         data.MaxWaitDateTime, data.DebugText);
    } else if (_notificationDatas.size() > 1) {
        ScheduleAnyCombinableNotifications();
    }
}

void PeloraSharedNotificationManager::ScheduleAnyCombinableNotifications() {
    // The time of the last one built, which the rule takes whether or not it is the latest.
    std::optional<DateTime> fireTime;
    std::string emojis;
    // Emojis follow the order of building, each with a space after it, so they run straight into
    // the body text. If the waits were built as 1200 and then 1000, the message fires at 1000.
    for (const NotificationData& data : _notificationDatas) {
        if (data.MaxWaitTimeInSeconds >= 0)
            fireTime = data.MaxWaitDateTime;
        emojis += data.EmojiLocalisationKey + " ";
    }
    // Emptied once the time and emojis have been copied out, and before the early return, so both
    // ways out leave no candidates behind.
    _notificationDatas.clear();
    if (!fireTime) {
        Log::Error(
            "{}'s ScheduleAnyCombinableNotifications couldn't find a maxWaitDateTime for it's combined "
            "notification",
            LOG_SOURCE);
        return;
    }
    SendNotification(RandomText("NOTIFICATION_COMBINED_TITLE_", {1, 2}),
                     emojis + RandomText("NOTIFICATION_COMBINED_", {1, 2}), *fireTime,
                     "Combined Things All Ready");
}

void PeloraSharedNotificationManager::ScheduleCalendarStarts(
    const std::vector<std::shared_ptr<platform::CalendarItem>>& futureEvents) {
    // Counts are kept per entry type, and a type seen for the first time starts at 0. Because the
    // entries come in order of start, the two announced are the nearest: of three events the third
    // is skipped, while a bonus after it still has its own count.
    std::map<std::string, int> announcedByType;
    for (const std::shared_ptr<platform::CalendarItem>& item : futureEvents) {
        const bool isEvent = item->type == platform::CorvaneGameCalendar::EVENT_TYPE_EVENT;
        const bool isBonus = item->type == platform::CorvaneGameCalendar::EVENT_TYPE_WEEKEND_BONUS;
        int& count = announcedByType[item->type];
        if ((isEvent || isBonus) && count >= STARTS_ANNOUNCED_PER_TYPE)
            continue;
        const auto secondsToStart = static_cast<int32_t>(std::llabs(item->startTime - _currentDateTimestamp));
        // The distance in seconds is laid on the pass's own date, so a start 7200 seconds after
        // the current timestamp fires two hours after the current date.
        const DateTime fireTime = _currentDateTime + TimeSpan::FromSeconds(secondsToStart);
        if (isEvent && NotificationIsEnabled(EVENTS_NOTIFICATIONS_ENABLED)) {
            const std::string narrative = item->narrativeVariant.empty()
                                              ? std::string()
                                              : _localisationProvider->GetString(item->narrativeVariant);
            // Title 1 stands without a narrative; title 2 takes the localised narrative as its
            // argument.
            const std::string titleKey =
                fmt::format("NOTIFICATION_EVENT_STARTED_TITLE_{}", item->narrativeVariant.empty() ? 1 : 2);
            SendNotification(_localisationProvider->GetString(titleKey, {narrative}),
                             RandomText("NOTIFICATION_EVENT_STARTED_", {1, 4}), fireTime, "Event Started");
        } else if (isBonus && NotificationIsEnabled(BONUSES_NOTIFICATIONS_ENABLED)) {
            const std::string duration = _localisationProvider->TimeSpanToLocalisedLongString(
                TimeSpan::FromSeconds(static_cast<double>(item->endTime - item->startTime)), false, true);
            // The entry's id is part of both keys, so each bonus needs a title and a body of its
            // own in the localisation. The body receives the bonus's length, from its start to its
            // end.
            SendNotification(_localisationProvider->GetString(
                                 fmt::format("NOTIFICATION_BONUS_STARTED_{}_TITLE_1", item->id)),
                             _localisationProvider->GetString(
                                 fmt::format("NOTIFICATION_BONUS_STARTED_{}_1", item->id), {duration}),
                             fireTime, "Bonus Started");
        }
        ++count;
    }
}

void PeloraSharedNotificationManager::SendNotification(std::string title, const std::string& body,
                                                       DateTime fireTime, std::string_view debugText) {
    // The game's name stands in when the title's text comes back empty.
    if (title.empty())
        title = _localisationProvider->GetString("APP_NAME");
    // The pass works on the time manager's clock throughout, and the change to local time is made
    // here alone, just before handing over.
    const DateTime localFireTime = fireTime.ToLocalTime();
    _notificationManager->SendNotification(title, body, localFireTime);
    Log::Info("{} Scheduled Notification for : {} at: {}", LOG_SOURCE, debugText, localFireTime.ToString());
}

std::string PeloraSharedNotificationManager::RandomText(std::string_view key,
                                                        std::pair<int, int> indices) const {
    // The upper bound of the range is exclusive, hence the added one: {3, 6} gives 3, 4, 5 or 6.
    // Each number in the pair needs a text, since the key is built without checking that it
    // exists.
    const int index = Random::Range(indices.first, indices.second + 1);
    return _localisationProvider->GetString(fmt::format("{}{}", key, index));
}

} // namespace game
