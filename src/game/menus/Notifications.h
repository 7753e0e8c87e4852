#pragma once

#include "engine/io/DateTime.h"
#include "game/Prelude.h"

namespace foundation {
class AnalyticsManager;
class FoundationCore;
} // namespace foundation

namespace game {

class PeloraGameData;

/// One local notification, as the device keeps it until its time comes.
class INotification {
public:
    virtual ~INotification() = default;

    /// None until it is sent, or set.
    virtual std::optional<int> ID() const = 0;
    virtual void SetID(std::optional<int> id) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(std::string body) = 0;
    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(std::optional<std::string> subtitle) = 0;
    virtual std::string Data() const = 0;
    virtual void SetData(std::string data) = 0;
    /// The channel it is shown on.
    virtual std::string Group() const = 0;
    virtual void SetGroup(std::optional<std::string> group) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> badgeNumber) = 0;
    /// In the device's local time.
    virtual std::optional<DateTime> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<DateTime> deliveryTime) = 0;
    virtual bool IsScheduled() const = 0;
    virtual void SetIsScheduled(bool isScheduled) = 0;
};

/// How the player answered the question whether the game may post notifications.
enum class NotificationPermissionStatus {
    NotRequested,
    Pending,
    Allowed,
    Denied,
    DeniedAndDontAskAgain,
    Blocked
};

/// A channel on which the game's notifications are shown; the system lets the player silence each.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

/// The device's side of local notifications: it keeps what is scheduled, and shows each at its time.
class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// A notification of another platform is refused with `std::logic_error`, none with
    /// `std::invalid_argument`.
    virtual void ScheduleNotification(const std::shared_ptr<INotification>& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    /// Both those still waiting and those shown already.
    virtual void CancelAllNotifications() = 0;
    virtual std::shared_ptr<INotification> CreateNotification(const std::string& title,
                                                              const std::string& body) = 0;
    virtual void OnForeground() = 0;

    /// Whether the system lets the game post notifications now.
    virtual bool PermissionGranted() const = 0;
    /// Asks the player, where the system asks; the answer arrives in `PermissionRequestStatus`.
    virtual void StartPermissionRequest() = 0;
    virtual NotificationPermissionStatus PermissionRequestStatus() const = 0;
    /// The system's page of the game's notification settings. Throws when there is none.
    virtual void OpenNotificationSettings() = 0;
};

/// The game's one way to the device's local notifications. Nothing is planned, sent or cancelled until
/// the player has come to the step of the first tutorial at which notifications begin to matter, and
/// the system allows them.
class NotificationManager final : public Object {
public:
    static constexpr std::string_view ENABLE_NOTIFICATIONS_AFTER_TUTORIAL_COMPLETE_ID = "craftSecondSetEgg";
    static constexpr std::string_view DEFAULT_CHANNEL_ID = "game_channel";

    /// The game has gone to the background, and its notifications should be planned.
    Event<> ScheduleNotificationsRequest;
    /// The end of every permission request.
    Event<> OnNotificationPermissionRequested;

    /// As last read or granted; false until the first read.
    bool NotificationsAllowed() const { return _notificationsAllowed; }
    void SetNotificationsAllowed(bool allowed) { _notificationsAllowed = allowed; }
    bool NotificationPrerequisitesMet() const;
    bool CanSendNotifications() const;

    /// Follows the focus and the tutorial, registers the channel, clears what an earlier run left, and
    /// reads the permission.
    void Setup();
    /// Stops following; what is scheduled stays.
    void Cleanup();
    void CheckPermissionStatus();
    /// Refusal leaves `NotificationsAllowed` as it was; the next read after a return to the game sets it.
    Task<> RequestPermissionsAsync(bool ifLeadingToAppSettings);
    void OpenAppNotificationSettings();
    /// The time is the device's local time.
    void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime);
    void CancelAllNotifications();
    /// Raises the request once until the notifications are cancelled, whatever the conditions.
    void InvokeScheduleNotificationsRequest();
    void HandleAppFocusChange(bool hasFocus);
    void HandleOnTutorialCompleted(const std::string& tutorialID);

private:
    void Inject(Injector& inject) override;

    Ref<FoundationCore> _foundationCore;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<PeloraGameData> _peloraGameData;
    /// Empty where the device has none.
    Ref<INotificationPlatform> _notificationPlatform;
    bool _notificationsAllowed = false;
    bool _scheduleNotificationsRequested = false;
    /// Ids come from a count, so that the notifications of one planning pass never share one.
    int _lastNotificationID = 0;
};

} // namespace game
