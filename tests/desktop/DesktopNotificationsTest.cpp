/*
 * Drives the desktop notification platform through scheduling, cancelling and permission requests
 * while the engine's time is run forward. The fixture subscribes to the intercepted desktop and
 * records each notice as "title: body", so a test schedules, runs for some seconds and compares
 * that record with what should have appeared.
 */
#include "desktop/DesktopNotifications.h"

#include "support/EngineTest.h"

namespace desktop {
namespace {

/// The platform over an intercepted desktop, so that nothing pops up on the machine that runs the test.
class DesktopNotificationsTest : public EngineTest {
protected:
    DesktopNotificationsTest() {
        Root().Bind<NotificationPlatformDesktop>();
        platform = Root().Resolve<NotificationPlatformDesktop>();
        _intercepting = DesktopNotices::Intercept().Subscribe(
            [this](const ShownNotice& notice) { shown.push_back(notice.title + ": " + notice.body); });
    }

    // The delivery time counts from the moment of this call, not from scheduling.
    std::shared_ptr<INotification> Notice(const std::string& title, double secondsAhead) {
        auto notice = platform->CreateNotification(title, "body");
        notice->SetDeliveryTime(DateTime::Now().AddSeconds(secondsAhead));
        return notice;
    }

    Ref<NotificationPlatformDesktop> platform;
    std::vector<std::string> shown;

private:
    // Declared last, so it is destroyed before `shown`, which its handler writes to.
    Subscription _intercepting;
};

TEST_F(DesktopNotificationsTest, ANoticeIsShownWhenItsTimeComesAndNotBefore) {
    platform->ScheduleNotification(Notice("Eggs", 5));
    platform->ScheduleNotification(Notice("Fish", 60));
    RunFor(3);
    EXPECT_TRUE(shown.empty());
    // Six seconds have now passed: beyond the 5 of Eggs, well short of the 60 of Fish, which is
    // the one still counted.
    RunFor(3);
    EXPECT_EQ(shown, std::vector<std::string>{"Eggs: body"});
    EXPECT_EQ(platform->ScheduledCount(), 1u);

    // Coming back to the game takes away both what waits and what was shown.
    platform->CancelAllNotifications();
    // Long enough to pass the time of Fish, so a cancel that missed it would add a second entry.
    // The record only grows, which is why Eggs stays in it.
    RunFor(60);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(platform->ScheduledCount(), 0u);
}

TEST_F(DesktopNotificationsTest, OneIdIsOneNotification) {
    const auto first = Notice("First", 10);
    first->SetID(7);
    platform->ScheduleNotification(first);
    // Scheduling a second notice under ID 7 replaces the first, although both are due at the same
    // time.
    const auto second = Notice("Second", 10);
    second->SetID(7);
    platform->ScheduleNotification(second);
    // With no ID set, scheduling must supply one, or there would be nothing to cancel it by.
    const auto third = Notice("Third", 10);
    platform->ScheduleNotification(third);
    EXPECT_TRUE(third->ID().has_value());
    EXPECT_TRUE(third->IsScheduled());
    platform->CancelNotification(*third->ID());
    RunFor(12);
    EXPECT_EQ(shown, std::vector<std::string>{"Second: body"});
}

TEST_F(DesktopNotificationsTest, ANotificationRefusesToLoseItsChannelOrTime) {
    NotificationDesktop notice;
    EXPECT_THROW(notice.SetGroup(std::nullopt), std::invalid_argument);
    EXPECT_THROW(notice.SetDeliveryTime(std::nullopt), std::invalid_argument);
    notice.SetBadgeNumber(3);
    EXPECT_EQ(notice.BadgeNumber(), 3);
    notice.SetBadgeNumber(std::nullopt);
    EXPECT_EQ(notice.BadgeNumber(), std::nullopt);
    EXPECT_EQ(notice.Subtitle(), std::nullopt);
    EXPECT_THROW(platform->ScheduleNotification(nullptr), std::invalid_argument);
}

TEST_F(DesktopNotificationsTest, AnInterceptedDesktopAllowsNoticesAtOnce) {
    EXPECT_TRUE(platform->PermissionGranted());
    // No time is run between the request and the check, so the answer has to be there at once.
    // Opening the settings throws here.
    platform->StartPermissionRequest();
    EXPECT_EQ(platform->PermissionRequestStatus(), NotificationPermissionStatus::Allowed);
    EXPECT_THROW(platform->OpenNotificationSettings(), std::runtime_error);
}

} // namespace
} // namespace desktop
