/*
 * Keeps planned notifications in the game and shows them through libnotify when their time comes.
 * `ScheduleNotification` puts one in `_scheduled`; a loop takes out those that are due, hands them
 * to `DesktopNotices::Show` and records the results in `_shown`. Two kinds of id are in play: the
 * notification's own, which callers use, and the one that `Show` gives out, to which `_shown` maps
 * it. The open notices and the outcome of starting libnotify belong to the whole process, not to
 * one platform object.
 */
#include "desktop/DesktopNotifications.h"

#include <libnotify/notify.h>

namespace desktop {
namespace {

constexpr float DELIVERY_CHECK_SECONDS = 1;

/// The notices on the desktop, by the ids that `Show` gave them.
std::map<int, NotifyNotification*>& ShownNotices() {
    static std::map<int, NotifyNotification*> shown;
    return shown;
}

// libnotify is started on first use and the outcome is kept: after a failure, later calls return
// false without trying again.
bool Initialise() {
    static const bool initialised = notify_init("Reedmere");
    return initialised;
}

/// Binds the desktop's stand-ins for what a phone would supply.
class DesktopInstaller final : public Installer {
public:
    static void Describe(Fields<DesktopInstaller>&) {}

    void InstallBindings(Context& context) override {
        context.Bind<NotificationPlatformDesktop>().As<INotificationPlatform>();
    }
};

const RegisterComponent<DesktopInstaller> REGISTERED;

} // namespace

NotificationDesktop::NotificationDesktop(std::string title, std::string body, std::optional<int> id,
                                         std::string channel)
    : _title(std::move(title)), _body(std::move(body)), _id(id), _deliveredChannel(std::move(channel)) {}

void NotificationDesktop::SetGroup(std::optional<std::string> group) {
    if (!group)
        throw std::invalid_argument("value");
    _deliveredChannel = std::move(*group);
}

std::optional<int> NotificationDesktop::BadgeNumber() const {
    // -1 stands for no number, so a badge set to -1 reads back as none.
    return _number == NO_NUMBER ? std::nullopt : std::optional(_number);
}

void NotificationDesktop::SetDeliveryTime(std::optional<DateTime> deliveryTime) {
    if (!deliveryTime)
        throw std::invalid_argument("value");
    _fireTime = deliveryTime;
}

namespace DesktopNotices {

Event<ShownNotice>& Intercept() {
    static Event<ShownNotice> intercept;
    return intercept;
}

bool Available() {
    // Looked at on every call, unlike the answer below, so a listener that comes or goes later
    // still counts.
    if (Intercept().HasListeners())
        return true;
    // Something must be listening on the desktop's bus for notices to be seen. Asked once: without a
    // server the bus may take many seconds to say so, and the game asks at every return to it.
    static const bool served = Initialise() && notify_get_server_info(nullptr, nullptr, nullptr, nullptr);
    return served;
}

std::optional<int> Show(const ShownNotice& notice) {
    static int lastID = 0;
    if (Intercept().HasListeners()) {
        Intercept().Raise(notice);
        // An intercepted notice takes its id from the same count but is not put in `ShownNotices`,
        // so `Close` finds nothing for it and returns.
        return ++lastID;
    }
    if (!Initialise())
        return std::nullopt;
    NotifyNotification* shown = notify_notification_new(notice.title.c_str(), notice.body.c_str(), nullptr);
    notify_notification_set_category(shown, notice.channel.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        Log::Warning("A desktop notice could not be shown: {}", error ? error->message : "no reason given");
        if (error)
            g_error_free(error);
        // No id is given out for this notice, so `Close` could never release it later.
        g_object_unref(shown);
        return std::nullopt;
    }
    // The map now holds the reference that `notify_notification_new` returned, and `Close` gives
    // it up.
    ShownNotices()[++lastID] = shown;
    return lastID;
}

void Close(int shownID) {
    const auto found = ShownNotices().find(shownID);
    if (found == ShownNotices().end())
        return;
    // A notice that the player has closed already cannot be closed again, which is no fault.
    notify_notification_close(found->second, nullptr);
    g_object_unref(found->second);
    ShownNotices().erase(found);
}

} // namespace DesktopNotices

void NotificationPlatformDesktop::RegisterChannel(const NotificationChannel& channel) {
    Log::Info("Desktop notices go out on \"{}\" ({}): {}", channel.id, channel.name, channel.description);
}

std::shared_ptr<INotification> NotificationPlatformDesktop::CreateNotification(const std::string& title,
                                                                               const std::string& body) {
    return std::make_shared<NotificationDesktop>(title, body, std::nullopt, _defaultChannelID);
}

void NotificationPlatformDesktop::ScheduleNotification(const std::shared_ptr<INotification>& notification) {
    if (!notification)
        throw std::invalid_argument("notification");
    auto desktopNotification = std::dynamic_pointer_cast<NotificationDesktop>(notification);
    if (!desktopNotification)
        throw std::logic_error("Provided notification must be of type NotificationDesktop.");
    // The id must exist before the cancel below, which works by id. Ids given here start at 1.
    if (!desktopNotification->ID())
        desktopNotification->SetID(++_lastID);
    // One id, one notification: sending it again replaces the one before.
    CancelNotification(*desktopNotification->ID());
    _scheduled.push_back(std::move(desktopNotification));
    _scheduled.back()->SetIsScheduled(true);
}

// Covers both places a notification can be: still waiting in `_scheduled`, or already on the
// desktop through `_shown`. An id found in neither is ignored.
void NotificationPlatformDesktop::CancelNotification(int id) {
    std::erase_if(_scheduled, [id](const auto& notification) { return notification->ID() == id; });
    if (const auto shown = _shown.find(id); shown != _shown.end()) {
        DesktopNotices::Close(shown->second);
        _shown.erase(shown);
    }
}

void NotificationPlatformDesktop::CancelAllNotifications() {
    _scheduled.clear();
    for (const auto& [id, shownID] : _shown)
        DesktopNotices::Close(shownID);
    _shown.clear();
}

void NotificationPlatformDesktop::StartPermissionRequest() {
    // There is no prompt, so the answer is settled before this returns. It is a snapshot, whereas
    // `PermissionGranted` asks `Available` each time.
    _requestStatus =
        PermissionGranted() ? NotificationPermissionStatus::Allowed : NotificationPermissionStatus::Blocked;
}

void NotificationPlatformDesktop::OpenNotificationSettings() {
    throw std::runtime_error("this desktop has no page of notification settings for the game");
}

// Takes everything due off the list before showing any of it. `Show` may run `Intercept`
// listeners, and one that scheduled or cancelled a notification would otherwise change
// `_scheduled` in the middle of the sweep. A time equal to now counts as due.
void NotificationPlatformDesktop::DeliverDueNotifications() {
    const DateTime now = DateTime::Now();
    std::vector<std::shared_ptr<NotificationDesktop>> due;
    std::erase_if(_scheduled, [&](const auto& notification) {
        if (*notification->DeliveryTime() > now)
            return false;
        due.push_back(notification);
        return true;
    });
    for (const auto& notification : due) {
        notification->SetIsScheduled(false);
        const std::optional<int> shownID = DesktopNotices::Show(
            {.title = notification->Title(), .body = notification->Body(), .channel = notification->Group()});
        // A notice that could not be shown is not tried again, as it has already left
        // `_scheduled`.
        if (shownID)
            _shown[*notification->ID()] = *shownID;
    }
}

// A notification that falls due just after a check waits about a second for the next one. The loop
// has no end of its own.
Task<> NotificationPlatformDesktop::DeliverLoop() {
    while (true) {
        co_await DelayUnscaled(DELIVERY_CHECK_SECONDS);
        DeliverDueNotifications();
    }
}

} // namespace desktop
