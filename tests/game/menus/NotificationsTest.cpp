/*
 * Tests how the planner turns the pond's waits and the calendar's entries into scheduled notices,
 * and when it may do so. The planner makes its notices through the platform's interface, and the
 * recording platform keeps them in a list that the tests read back through Planned. Planning on a
 * lost focus needs a completed tutorial step and a granted permission, so the tests that plan set
 * up both first. A pass adds to the list, so a test with several passes clears it in between;
 * regaining the focus clears it through a cancellation.
 */
#include "game/menus/Notifications.h"

#include "engine/io/Preferences.h"
#include "foundation/FoundationCore.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/events/PlayerEventLoader.h"
#include "game/menus/NotificationSettings.h"
#include "game/progression/decor/DecorTest.h"
#include "game/shell/GameConfiguration.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "platform/settings/CalendarItem.h"

namespace game {
namespace {

/// The device's side, as a test sees it: what is scheduled, and how the player answers.
class RecordingPlatform final : public Object, public INotificationPlatform {
public:
    // Keeps the id, the title, the body and the time; the other properties drop what is set and
    // return a fixed answer.
    struct Notice final : INotification {
        std::optional<int> ID() const override { return id; }
        void SetID(std::optional<int> value) override { id = value; }
        std::string Title() const override { return title; }
        void SetTitle(std::string value) override { title = std::move(value); }
        std::string Body() const override { return body; }
        void SetBody(std::string value) override { body = std::move(value); }
        std::optional<std::string> Subtitle() const override { return std::nullopt; }
        void SetSubtitle(std::optional<std::string>) override {}
        std::string Data() const override { return {}; }
        void SetData(std::string) override {}
        std::string Group() const override { return {}; }
        void SetGroup(std::optional<std::string>) override {}
        std::optional<int> BadgeNumber() const override { return std::nullopt; }
        void SetBadgeNumber(std::optional<int>) override {}
        std::optional<DateTime> DeliveryTime() const override { return time; }
        void SetDeliveryTime(std::optional<DateTime> value) override { time = value; }
        bool IsScheduled() const override { return true; }
        void SetIsScheduled(bool) override {}

        std::optional<int> id;
        std::string title;
        std::string body;
        std::optional<DateTime> time;
    };

    void RegisterChannel(const NotificationChannel&) override {}
    // The notices handed in come from CreateNotification below, so the cast finds its type;
    // another implementation would be stored as null.
    void ScheduleNotification(const std::shared_ptr<INotification>& notification) override {
        scheduled.push_back(std::dynamic_pointer_cast<Notice>(notification));
    }
    void CancelNotification(int) override {}
    void CancelAllNotifications() override {
        // The count tells a cancellation of an empty list from none at all.
        scheduled.clear();
        ++cancellations;
    }
    std::shared_ptr<INotification> CreateNotification(const std::string& title,
                                                      const std::string& body) override {
        auto notice = std::make_shared<Notice>();
        notice->title = title;
        notice->body = body;
        return notice;
    }
    void OnForeground() override {}
    // The grant and the state of the request are separate fields, and a test sets each by hand.
    // Starting a request only moves the state to Pending; the answer is the test's to give.
    bool PermissionGranted() const override { return granted; }
    void StartPermissionRequest() override { status = NotificationPermissionStatus::Pending; }
    NotificationPermissionStatus PermissionRequestStatus() const override { return status; }
    void OpenNotificationSettings() override { ++settingsOpened; }

    std::vector<std::shared_ptr<Notice>> scheduled;
    bool granted = true;
    NotificationPermissionStatus status = NotificationPermissionStatus::NotRequested;
    int cancellations = 0;
    int settingsOpened = 0;
};

/// A calendar of the test's own, and no strategies for its entries.
class CalendarEvents final : public PlayerEventLoader {
public:
    std::optional<Calendar> calendar;

protected:
    std::optional<Calendar> GetAllEvents() const override { return calendar; }
};

class NoStrategies final : public EventStrategyFactory {
public:
    // A null strategy for every entry lets the loader run with no event's own code behind it.
    std::shared_ptr<IEventStrategy> Create(std::shared_ptr<PlayerEventConfig>,
                                           std::shared_ptr<CalendarItem>) override {
        return nullptr;
    }
};

/// The planner and the platform over a small pond, with notices merged within 600 s and none sooner
/// than 10 minutes from now.
class NotificationsTest : public DecorTest {
protected:
    // The platform, the loader and the strategies are bound under the base types their users ask
    // for, so the planner gets the test's own. The switches are wiped before ManualStart, because
    // values left in the preferences would otherwise decide which kinds are planned.
    NotificationsTest() {
        Root().Bind<EggSlotEntityPool>();
        Root().Bind<FishEntityPool>();
        Root().BindInstance(std::make_shared<GameConfiguration>(
            GameConfiguration{.CombineNotificationsWithinTime = 600, .NotificationDeliveryMinimumTime = 10}));
        Root().BindInstance(platform).As<INotificationPlatform>();
        Root().Bind<NoStrategies>().As<EventStrategyFactory>();
        Root().BindInstance(events).As<PlayerEventLoader>();
        Root().Bind<NotificationManager>();
        Root().Bind<PeloraSharedNotificationManager>();
        StartDecor();
        // Every random index is the lowest of its range.
        Draw({});
        planner = Get<PeloraSharedNotificationManager>();
        notifications = Get<NotificationManager>();
        for (std::string_view key : SWITCHES)
            Get<Preferences>()->DeleteKey(key);
        planner->ManualStart();
    }

    static constexpr std::array SWITCHES{PeloraSharedNotificationManager::EGG_NOTIFICATIONS_ENABLED,
                                         PeloraSharedNotificationManager::DECOR_NOTIFICATIONS_ENABLED,
                                         PeloraSharedNotificationManager::FISH_NOTIFICATIONS_ENABLED,
                                         PeloraSharedNotificationManager::EVENTS_NOTIFICATIONS_ENABLED,
                                         PeloraSharedNotificationManager::BONUSES_NOTIFICATIONS_ENABLED};

    // The tests ask for titles ending in 1, the lowest of the numbered variants, which the fixed
    // draws pick.
    std::string Text(const std::string& key) { return Get<ILocalisationProvider>()->GetString(key); }
    /// Seconds from now at which the notice comes.
    int64_t SecondsAhead(const RecordingPlatform::Notice& notice) {
        return static_cast<int64_t>((*notice.time - Clock().GetCurrentTime().ToLocalTime()).TotalSeconds());
    }
    /// "TITLE_KEY @seconds", with the body's emojis where it has some.
    std::vector<std::string> Planned() {
        std::vector<std::string> planned;
        for (const auto& notice : platform->scheduled)
            planned.push_back(fmt::format("{} @{}", notice->title, SecondsAhead(*notice)));
        return planned;
    }
    // Writes to the save without broadcasting the message, so no permission is asked for on the
    // way.
    void CompleteTheTutorialStep() {
        Save().tutorialData.CompleteTutorial(
            std::string(NotificationManager::ENABLE_NOTIFICATIONS_AFTER_TUTORIAL_COMPLETE_ID));
    }
    void Focus(bool focused) { Get<FoundationCore>()->OnAppFocusChange.Raise(focused); }

    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    std::shared_ptr<CalendarEvents> events = std::make_shared<CalendarEvents>();
    Ref<PeloraSharedNotificationManager> planner;
    Ref<NotificationManager> notifications;
};

TEST_F(NotificationsTest, ASwitchNeverTouchedIsOnAndEachPressFlipsIt) {
    constexpr std::string_view KEY = PeloraSharedNotificationManager::EGG_NOTIFICATIONS_ENABLED;
    const Ref<Preferences> preferences = Get<Preferences>();
    EXPECT_TRUE(planner->NotificationIsEnabled(KEY));
    // The key has no value yet; the first press takes that as on and stores 0, and the second
    // stores 1. The default of -1 in GetInt would betray a key that was not written.
    planner->CheckAndChangeNotificationSetting(KEY);
    EXPECT_EQ(preferences->GetInt(KEY, -1), 0);
    EXPECT_FALSE(planner->NotificationIsEnabled(KEY));
    planner->CheckAndChangeNotificationSetting(KEY);
    EXPECT_EQ(preferences->GetInt(KEY, -1), 1);
    EXPECT_TRUE(planner->NotificationIsEnabled(KEY));
}

TEST_F(NotificationsTest, AValueOtherThanOnOrOffCountsAsOffAndIsLeftAlone) {
    constexpr std::string_view KEY = PeloraSharedNotificationManager::EGG_NOTIFICATIONS_ENABLED;
    const Ref<Preferences> preferences = Get<Preferences>();
    for (const int value : {7, -1}) {
        // Only 0 and 1 are flipped. 7 and -1 read as off, and a press leaves them as they are.
        preferences->SetInt(KEY, value);
        EXPECT_FALSE(planner->NotificationIsEnabled(KEY)) << value;
        planner->CheckAndChangeNotificationSetting(KEY);
        EXPECT_EQ(preferences->GetInt(KEY, 0), value);
    }
}

TEST_F(NotificationsTest, APassPlansEachKindOnItsOwnOrThoseReadyTogetherAsOneThenTheReminder) {
    CompleteTheTutorialStep();
    // The manager keeps its own record of the permission, and this call fills it from the
    // platform.
    notifications->CheckPermissionStatus();
    const std::string reminder = Text("NOTIFICATION_DAY_SINCE_PLAYED_TITLE_1") + " @86400";
    const std::string combined = Text("NOTIFICATION_COMBINED_TITLE_1");
    struct Case {
        const char* name;
        NotificationWaits waits;
        std::vector<std::string> planned;
        /// The emojis that the combined notice begins with.
        std::vector<std::string> emojis = {};
    };
    // The expected lists show the order of building: event decorations, a new species' egg, fish,
    // eggs, decorations. A notice joins the one built before it when their times lie within 600 s,
    // and the group takes the time of its last. In the second case the times run 1000, 1400, 1800,
    // 1400, 1900: the gaps are 400, 400, 400 and 500, so all five merge at 1900 though the first
    // and last are 900 s apart.
    const std::vector<Case> cases{
        {"fish and eggs together, decorations later",
         {.decorYield = 9000, .eggHatch = 3100, .fishFeed = 3000},
         {Text("NOTIFICATION_DECOR_READY_TITLE_1") + " @9000", combined + " @3100", reminder},
         {"NOTIFICATION_EMOJI_FISH", "NOTIFICATION_EMOJI_EGG"}},
        {"all five, each close to the one before, at the time of the last one built",
         {.eventDecorYield = 1000,
          .decorYield = 1900,
          .eggHatch = 1400,
          .fishFeed = 1800,
          .newSpeciesEgg = true},
         {combined + " @1900", reminder},
         {"NOTIFICATION_EMOJI_EVENT_DECOR", "NOTIFICATION_EMOJI_NEW_SPECIES", "NOTIFICATION_EMOJI_FISH",
          "NOTIFICATION_EMOJI_EGG", "NOTIFICATION_EMOJI_DECOR"}},
        {"two apart, then two together",
         {.decorYield = 1200, .eggHatch = 1000, .fishFeed = 5000, .newSpeciesEgg = true},
         {Text("NOTIFICATION_NEW_SPECIES_READY_TO_HATCH_TITLE_1") + " @1000",
          Text("NOTIFICATION_FISH_READY_TITLE_1") + " @5000", combined + " @1200", reminder},
         {"NOTIFICATION_EMOJI_EGG", "NOTIFICATION_EMOJI_DECOR"}},
        {"one alone keeps its own title",
         {.eggHatch = 5000},
         {Text("NOTIFICATION_EGGS_DONE_TITLE_1") + " @5000", reminder}},
        {"hungry fish already, and fish ready sooner than the least delay", {.fishFeed = 0}, {reminder}},
        {"fish ready sooner than the least delay", {.fishFeed = 599}, {reminder}},
        {"nothing in the pond", {}, {reminder}},
    };
    // In the third case the new species' egg and the eggs both come at 1000, yet stay apart
    // because the fish at 5000 are built between them; the eggs then join the decorations at 1200.
    // Notices on their own are scheduled first, then the combined one, then the reminder. Waits
    // under the least delay of 10 minutes, such as 0 and 599 s, are left out.
    for (const Case& c : cases) {
        platform->scheduled.clear();
        planner->ScheduleNotifications(c.waits, std::nullopt);
        EXPECT_EQ(Planned(), c.planned) << c.name;
        if (c.emojis.empty())
            continue;
        std::string start;
        for (const std::string& key : c.emojis)
            start += Text(key) + " ";
        // Looked up by title, since its place in the list differs from case to case.
        const auto found =
            std::ranges::find_if(platform->scheduled, [&](const auto& n) { return n->title == combined; });
        ASSERT_NE(found, platform->scheduled.end()) << c.name;
        EXPECT_EQ((*found)->body, start + Text("NOTIFICATION_COMBINED_1")) << c.name;
    }
}

TEST_F(NotificationsTest, SwitchesLeaveTheirKindsOutButNeverTheReminder) {
    CompleteTheTutorialStep();
    notifications->CheckPermissionStatus();
    planner->CheckAndChangeNotificationSetting(PeloraSharedNotificationManager::FISH_NOTIFICATIONS_ENABLED);
    // 3000 and 3100 are close enough to merge, but fish that are switched off take no part in it,
    // so the eggs keep their own title.
    planner->ScheduleNotifications({.eggHatch = 3100, .fishFeed = 3000}, std::nullopt);
    EXPECT_EQ(Planned(),
              (std::vector<std::string>{Text("NOTIFICATION_EGGS_DONE_TITLE_1") + " @3100",
                                        Text("NOTIFICATION_DAY_SINCE_PLAYED_TITLE_1") + " @86400"}));

    platform->scheduled.clear();
    // Written straight as 0, since a press would turn the fish back on.
    for (std::string_view key : SWITCHES)
        Get<Preferences>()->SetInt(key, 0);
    planner->ScheduleNotifications({.eventDecorYield = 2000,
                                    .decorYield = 2000,
                                    .eggHatch = 2000,
                                    .fishFeed = 2000,
                                    .newSpeciesEgg = true},
                                   std::nullopt);
    EXPECT_EQ(Planned(),
              (std::vector<std::string>{Text("NOTIFICATION_DAY_SINCE_PLAYED_TITLE_1") + " @86400"}));
}

TEST_F(NotificationsTest, TheFirstTwoEventsAndBonusesToComeAreAnnounced) {
    CompleteTheTutorialStep();
    notifications->CheckPermissionStatus();
    const int64_t now = Clock().GetCurrentTimestamp();
    // Times are given in seconds from now; an entry lasts a day unless told otherwise.
    const auto item = [&](std::string id, std::string type, int64_t startsIn, int64_t lasts = 86400) {
        auto entry = std::make_shared<platform::CalendarItem>();
        entry->id = std::move(id);
        entry->type = std::move(type);
        entry->startTime = now + startsIn;
        entry->endTime = entry->startTime + lasts;
        return entry;
    };
    // Events and bonuses are counted apart, two of each in the calendar's order: E1, E2, B and B2.
    // E3 and B3 are beyond the count, and the theme and the limited sale get no notice.
    const std::vector<std::shared_ptr<platform::CalendarItem>> calendar{
        item("E1", "event", 1000),
        item("T1", "theme", 1500),
        item("B", "weekendBonus", 2000, 172800),
        item("E2", "event", 3000),
        item("S1", "limitedSale", 3500),
        item("E3", "event", 4000),
        item("B2", "weekendBonus", 5000),
        item("B3", "weekendBonus", 6000)};
    // The pass reads the calendar that the events' loop has read.
    events->calendar = calendar;
    Await(events->StartController());
    Step(2);
    planner->HandleScheduleNotificationsRequest();
    const std::string eventTitle =
        Get<ILocalisationProvider>()->GetString("NOTIFICATION_EVENT_STARTED_TITLE_1", {""});
    EXPECT_EQ(Planned(), (std::vector<std::string>{
                             Text("NOTIFICATION_DAY_SINCE_PLAYED_TITLE_1") + " @86400", eventTitle + " @1000",
                             Text("NOTIFICATION_BONUS_STARTED_B_TITLE_1") + " @2000", eventTitle + " @3000",
                             Text("NOTIFICATION_BONUS_STARTED_B2_TITLE_1") + " @5000"}));
    // Index 2 is the bonus B, after the reminder and E1. It lasts 172800 s, so its body speaks of
    // two days.
    EXPECT_EQ(platform->scheduled[2]->body, Get<ILocalisationProvider>()->GetString(
                                                "NOTIFICATION_BONUS_STARTED_B_1",
                                                {Get<ILocalisationProvider>()->TimeSpanToLocalisedLongString(
                                                    TimeSpan::FromDays(2), false, true)}));

    // With the events' switch off the first two events still use up the count: the third is not told.
    platform->scheduled.clear();
    planner->CheckAndChangeNotificationSetting(PeloraSharedNotificationManager::EVENTS_NOTIFICATIONS_ENABLED);
    planner->ScheduleNotifications({}, calendar);
    // What remains is the reminder and the two bonuses.
    EXPECT_EQ(Planned().size(), 3u);
}

TEST_F(NotificationsTest, TheNoticesOfOnePassHaveIdsOfTheirOwn) {
    CompleteTheTutorialStep();
    notifications->CheckPermissionStatus();
    // The waits lie more than 600 s apart, so nothing merges: three notices and the reminder make
    // 4 ids. The set would fold a repeated id into one, and value() throws if a notice has none.
    planner->ScheduleNotifications({.decorYield = 9000, .eggHatch = 4000, .fishFeed = 1000}, std::nullopt);
    std::set<int> ids;
    for (const auto& notice : platform->scheduled)
        ids.insert(notice->id.value());
    EXPECT_EQ(ids.size(), 4u);
}

TEST_F(NotificationsTest, LosingTheFocusPlansOnceAndRegainingItCancels) {
    // Before the tutorial's step nothing is planned or cancelled.
    notifications->CheckPermissionStatus();
    Focus(false);
    Focus(true);
    EXPECT_TRUE(platform->scheduled.empty());
    // Taken as a base, so the check below covers just the focus regained after the tutorial's
    // step.
    const int cancelledAtSetup = platform->cancellations;

    CompleteTheTutorialStep();
    Focus(false);
    Focus(false);
    // The pond is empty: only the reminder, and only once.
    EXPECT_EQ(platform->scheduled.size(), 1u);
    Focus(true);
    EXPECT_TRUE(platform->scheduled.empty());
    EXPECT_EQ(platform->cancellations, cancelledAtSetup + 1);

    // A permission taken away in the background: nothing is cancelled, and nothing planned until it is back.
    Focus(false);
    platform->granted = false;
    // The notice planned before the permission went is still there, and the next loss of focus
    // adds none, so the size stays 1 both times.
    Focus(true);
    EXPECT_EQ(platform->scheduled.size(), 1u);
    Focus(false);
    EXPECT_EQ(platform->scheduled.size(), 1u);
    platform->granted = true;
    // With the grant back, regaining the focus clears the old notice and losing it plans a new
    // one. A size of 2 would mean that the old one had stayed.
    Focus(true);
    Focus(false);
    EXPECT_EQ(platform->scheduled.size(), 1u);

    // After a clean-up the focus is not followed.
    planner->Cleanup();
    // This would cancel the remaining notice if the planner still listened.
    Focus(true);
    EXPECT_EQ(platform->scheduled.size(), 1u);
}

TEST_F(NotificationsTest, APassAsksThePondForItsWaits) {
    CompleteTheTutorialStep();
    notifications->CheckPermissionStatus();
    // A lasting ability waits for nothing; a decoration with coins is waited for.
    Place("I_D2_007", "a");
    planner->HandleScheduleNotificationsRequest();
    EXPECT_EQ(Planned().size(), 1u);
    platform->scheduled.clear();
    // With no least delay the decoration's notice is planned however short its wait is.
    Get<GameConfiguration>()->NotificationDeliveryMinimumTime = 0;
    // Read just before the pass with no frame between, so the planned second matches exactly. The
    // decoration stands first in the list because the reminder is scheduled after it.
    const int wait = Place("I_D2_004", "b")->YieldCountdown();
    planner->HandleScheduleNotificationsRequest();
    EXPECT_EQ(Planned().front(), fmt::format("{} @{}", Text("NOTIFICATION_DECOR_READY_TITLE_1"), wait));
}

TEST_F(NotificationsTest, TheTutorialStepAsksForThePermissionOnce) {
    platform->granted = false;
    notifications->CheckPermissionStatus();
    // The step's name is compared with its case, so this spelling is taken for another step and
    // asks for nothing.
    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, std::string("CRAFTSECONDSETEGG"));
    EXPECT_EQ(platform->status, NotificationPermissionStatus::NotRequested);

    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, std::string("craftSecondSetEgg"));
    EXPECT_EQ(platform->status, NotificationPermissionStatus::Pending);
    Step(3);
    // The request has stayed open over the frames spent in Pending; the manager picks up the
    // answer in the frames that follow.
    platform->status = NotificationPermissionStatus::Allowed;
    Step(2);
    EXPECT_TRUE(notifications->NotificationsAllowed());
    EXPECT_EQ(platform->settingsOpened, 0);

    // The developers' request leads to the settings on refusal, and a refusal changes nothing.
    notifications->SetNotificationsAllowed(false);
    const Task<> request = notifications->RequestPermissionsAsync(true);
    // Answered after the call, because starting a request on the platform sets the state to
    // Pending.
    platform->status = NotificationPermissionStatus::Denied;
    Await(request);
    EXPECT_FALSE(notifications->NotificationsAllowed());
    EXPECT_EQ(platform->settingsOpened, 1);
}

} // namespace
} // namespace game
