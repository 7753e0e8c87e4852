#pragma once

#include "desktop/Prelude.h"
#include "game/menus/Notifications.h"

namespace desktop {

/// A notification that waits in the game until its time, and is then shown as a desktop notice.
class NotificationDesktop final : public INotification {
public:
    NotificationDesktop() = default;
    NotificationDesktop(std::string title, std::string body, std::optional<int> id, std::string channel);

    std::optional<int> ID() const override { return _id; }
    void SetID(std::optional<int> id) override { _id = id; }
    std::string Title() const override { return _title; }
    void SetTitle(std::string title) override { _title = std::move(title); }
    std::string Body() const override { return _body; }
    void SetBody(std::string body) override { _body = std::move(body); }
    /// A desktop notice has a title and a body only.
    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    void SetSubtitle(std::optional<std::string>) override {}
    std::string Data() const override { return _data; }
    void SetData(std::string data) override { _data = std::move(data); }
    std::string Group() const override { return _deliveredChannel; }
    /// Throws `std::invalid_argument` for none.
    void SetGroup(std::optional<std::string> group) override;
    std::optional<int> BadgeNumber() const override;
    void SetBadgeNumber(std::optional<int> badgeNumber) override {
        _number = badgeNumber.value_or(NO_NUMBER);
    }
    std::optional<DateTime> DeliveryTime() const override { return _fireTime; }
    /// Throws `std::invalid_argument` for none.
    void SetDeliveryTime(std::optional<DateTime> deliveryTime) override;
    bool IsScheduled() const override { return _isScheduled; }
    void SetIsScheduled(bool isScheduled) override { _isScheduled = isScheduled; }

private:
    static constexpr int NO_NUMBER = -1;

    std::string _title;
    std::string _body;
    std::string _data;
    int _number = NO_NUMBER;
    std::optional<DateTime> _fireTime;
    std::optional<int> _id;
    bool _isScheduled = false;
    std::string _deliveredChannel;
};

/// What a desktop notice shows.
struct ShownNotice {
    std::string title;
    std::string body;
    std::string channel;
};

/// The desktop's notices. While `Intercept` has a listener, notices go to it and not to the desktop, as
/// the driver wants.
namespace DesktopNotices {

bool Available();
/// Returns an id by which `Close` takes the notice away again, or none when it could not be shown.
std::optional<int> Show(const ShownNotice& notice);
void Close(int shownID);
Event<ShownNotice>& Intercept();

} // namespace DesktopNotices

/// Local notifications for a desktop, which schedules nothing by itself: the game keeps what it has
/// planned and shows each as a desktop notice when its time comes, for as long as it runs. A desktop asks
/// no permission; notices are allowed when something is there to show them.
class NotificationPlatformDesktop final : public Object, public INotificationPlatform {
public:
    std::string DefaultChannelID() const { return _defaultChannelID; }

    void RegisterChannel(const NotificationChannel& channel) override;
    void ScheduleNotification(const std::shared_ptr<INotification>& notification) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    std::shared_ptr<INotification> CreateNotification(const std::string& title,
                                                      const std::string& body) override;
    void OnForeground() override {}

    bool PermissionGranted() const override { return DesktopNotices::Available(); }
    void StartPermissionRequest() override;
    NotificationPermissionStatus PermissionRequestStatus() const override { return _requestStatus; }
    /// Throws: the game's own settings screen holds its switches, and a desktop has no page for them.
    void OpenNotificationSettings() override;

    /// Shows what is due by the device's clock.
    void DeliverDueNotifications();
    size_t ScheduledCount() const { return _scheduled.size(); }

private:
    void OnCreated() override { DeliverLoop().Forget(); }
    Task<> DeliverLoop();

    std::string _defaultChannelID = std::string(NotificationManager::DEFAULT_CHANNEL_ID);
    std::vector<std::shared_ptr<NotificationDesktop>> _scheduled;
    /// Notification id to the id of its notice on the desktop.
    std::map<int, int> _shown;
    int _lastID = 0;
    NotificationPermissionStatus _requestStatus = NotificationPermissionStatus::NotRequested;
};

} // namespace desktop
