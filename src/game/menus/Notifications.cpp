/*
 * Gates the device's local notifications behind three conditions: a platform exists, the system
 * permits them, and the player has got far enough in the tutorials. Setup subscribes to focus
 * changes and tutorial completions, and these drive the rest. Losing focus raises
 * ScheduleNotificationsRequest, whose listeners can plan through SendNotification; regaining it
 * rereads the permission and cancels the schedule. Completing one particular tutorial starts the
 * permission request. The flag _scheduleNotificationsRequested ties the two directions together:
 * one planning request stands until a cancellation clears it.
 */
#include "game/menus/Notifications.h"

#include "foundation/FoundationCore.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"

namespace game {
namespace {

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

void NotificationManager::Inject(Injector& inject) {
    inject(_foundationCore, _analyticsManager, _peloraGameData);
    // The platform may be absent, so this reference can stay empty, and code that uses it has to
    // test it first.
    inject.Optional(_notificationPlatform);
}

bool NotificationManager::NotificationPrerequisitesMet() const {
    const TutorialDataBucket& tutorial = _peloraGameData->tutorialData;
    // Either condition is enough. The save is read on each call, so the answer follows the
    // tutorial data without any cached state here.
    return tutorial.allComplete ||
           tutorial.completeList.contains(std::string(ENABLE_NOTIFICATIONS_AFTER_TUTORIAL_COMPLETE_ID));
}

bool NotificationManager::CanSendNotifications() const {
    // The platform is tested first, so a caller that gets true may use it without a test of its
    // own, as SendNotification and CancelAllNotifications do.
    return _notificationPlatform && NotificationsAllowed() && NotificationPrerequisitesMet();
}

void NotificationManager::Setup() {
    // Both subscriptions come before the platform test, so Cleanup has the same two to remove
    // whether or not the device has a platform.
    MessagePost::Listen(MessageIDs::OnTutorialCompleted, this,
                        &NotificationManager::HandleOnTutorialCompleted);
    _foundationCore->OnAppFocusChange.AddUnique(this, &NotificationManager::HandleAppFocusChange);
    if (!_notificationPlatform) {
        Log::Info("No notification platform available.");
        return;
    }
    _notificationPlatform->RegisterChannel({.id = std::string(DEFAULT_CHANNEL_ID),
                                            .name = "Default Game Channel",
                                            .description = "Generic Notifications"});
    // Whatever an earlier run left behind: the planner starts from an empty schedule.
    _notificationPlatform->CancelAllNotifications();
    // The cancellation above goes straight to the platform, because this class's own
    // CancelAllNotifications returns early while the permission flag is false, as it is until this
    // first read. The log lines below need the fresh value too.
    CheckPermissionStatus();
    Log::Info("NotificationManager - system permission given for notifications: {}",
              TrueOrFalse(NotificationsAllowed()));
    Log::Info("NotificationManager - notification prerequisite met: {}",
              TrueOrFalse(NotificationPrerequisitesMet()));
    Log::Info("NotificationManager - can send notifications: {}", TrueOrFalse(CanSendNotifications()));
}

void NotificationManager::Cleanup() {
    _foundationCore->OnAppFocusChange.Remove(this, &NotificationManager::HandleAppFocusChange);
    MessagePost::Unlisten(MessageIDs::OnTutorialCompleted, this,
                          &NotificationManager::HandleOnTutorialCompleted);
}

void NotificationManager::CheckPermissionStatus() {
    if (_notificationPlatform)
        _notificationsAllowed = _notificationPlatform->PermissionGranted();
}

Task<> NotificationManager::RequestPermissionsAsync(bool ifLeadingToAppSettings) {
    if (_notificationPlatform) {
        _notificationPlatform->StartPermissionRequest();
        // The waiting lambda holds its own reference, so the platform it polls stays alive for as
        // long as the wait lasts.
        const Ref<INotificationPlatform> platform = _notificationPlatform;
        co_await WaitUntil([platform] {
            return platform->PermissionRequestStatus() != NotificationPermissionStatus::Pending;
        });
        // Any status but Pending ends the wait, yet only Allowed changes the flag. The other
        // answers either open the settings page or, with ifLeadingToAppSettings false, change
        // nothing.
        if (_notificationPlatform->PermissionRequestStatus() == NotificationPermissionStatus::Allowed)
            _notificationsAllowed = true;
        else if (ifLeadingToAppSettings)
            OpenAppNotificationSettings();
    }
    // Raised outside the platform test, so listeners hear of the end even where there was nobody
    // to ask.
    OnNotificationPermissionRequested.Raise();
}

void NotificationManager::OpenAppNotificationSettings() {
    // A missing platform is thrown and caught in the same place as a failure of the platform
    // itself, so both end in one log line and the caller sees neither.
    try {
        if (!_notificationPlatform)
            throw std::runtime_error("there is no notification platform");
        _notificationPlatform->OpenNotificationSettings();
    } catch (const std::exception& error) {
        Log::Error("Failed to open app settings: {}", error.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           DateTime deliveryTime) {
    if (!CanSendNotifications())
        return;
    const std::shared_ptr<INotification> notification =
        _notificationPlatform->CreateNotification(title, body);
    notification->SetDeliveryTime(deliveryTime);
    // An id that the platform has already given is kept. Otherwise the count is raised before use:
    // from 0, the first two notifications get 1 and 2.
    if (!notification->ID())
        notification->SetID(++_lastNotificationID);
    Log::Info("[Notification scheduled - {}] {}, {}\n{}", deliveryTime.ToString(), notification->Title(),
              notification->Subtitle().value_or(""), notification->Body());
    _notificationPlatform->ScheduleNotification(notification);
}

void NotificationManager::CancelAllNotifications() {
    if (!CanSendNotifications())
        return;
    Log::Info("NotificationManager, HandleAppFocusChange, cancelling all scheduled notifications");
    // Clearing the flag lets the next loss of focus raise a planning request again. The early
    // return above leaves it untouched.
    _scheduleNotificationsRequested = false;
    _notificationPlatform->CancelAllNotifications();
    _notificationPlatform->OnForeground();
}

void NotificationManager::InvokeScheduleNotificationsRequest() {
    // Shares its flag with HandleAppFocusChange, so a loss of focus after this call does not raise
    // a second request.
    if (!_scheduleNotificationsRequested)
        ScheduleNotificationsRequest.Raise();
    _scheduleNotificationsRequested = true;
}

void NotificationManager::HandleAppFocusChange(bool hasFocus) {
    if (hasFocus) {
        // The permission may have been changed while the game was away, and CancelAllNotifications
        // depends on it, so it is read first.
        CheckPermissionStatus();
        CancelAllNotifications();
        return;
    }
    if (_notificationPlatform && NotificationsAllowed() && NotificationPrerequisitesMet() &&
        !_scheduleNotificationsRequested) {
        // Set before raising, so a second loss of focus during or after the planning raises
        // nothing. Lost, lost, gained, lost gives two requests when sending is possible: on the
        // first loss and on the last.
        _scheduleNotificationsRequested = true;
        ScheduleNotificationsRequest.Raise();
    }
}

void NotificationManager::HandleOnTutorialCompleted(const std::string& tutorialID) {
    if (tutorialID != ENABLE_NOTIFICATIONS_AFTER_TUTORIAL_COMPLETE_ID)
        return;
    // What the device allowed before the player answered, even where the answer comes at once.
    const bool allowedBefore = NotificationsAllowed();
    // Not awaited: the event below is logged without waiting for the player's answer.
    RequestPermissionsAsync(false).Forget();
    _analyticsManager->LogEvent("NotificationPermission", {{"PermissionGiven", TrueOrFalse(allowedBefore)},
                                                           {"PermissionContext", "Initial"}});
}

} // namespace game
