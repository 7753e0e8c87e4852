/*
 * Tests the parts that live as long as the game: start and restart, saved settings, the event bus,
 * the server clock and the analytics queue. InstallFoundation() only sets up the bindings, while
 * StartFoundation() also gets the core running. Tests act through the loop's focus and pause
 * events, through files in DataDir(), or through a service whose readiness they control.
 */
#include "foundation/FoundationCore.h"

#include "engine/io/Files.h"
#include "foundation/EventBus.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsExtensions.h"
#include "foundation/analytics/IAnalyticsService.h"
#include "foundation/data/FoundationUserData.h"
#include "support/FoundationTest.h"

using namespace foundation;
using testing::ElementsAre, testing::IsEmpty, testing::ThrowsMessage;

namespace {

using FoundationCoreTest = FoundationTest;

TEST_F(FoundationCoreTest, StartingAgainRelaysFocusAndPauseOnlyOnce) {
    InstallFoundation();
    const auto core = Get<FoundationCore>();
    Await(WhenAll({core->InitialiseAsync(), core->InitialiseAsync()}));
    // Initialising, even twice at once, does not yet count as running.
    EXPECT_FALSE(core->IsCoreRunning());
    StartFoundation();
    EXPECT_TRUE(core->IsCoreRunning());

    std::vector<bool> heard;
    const auto listening =
        core->OnAppFocusChange.Subscribe([&](bool isFocused) { heard.push_back(isFocused); });
    // If a repeated start had subscribed again, this would be heard twice. The pause and its end
    // add nothing to the list.
    loop.OnFocus.Raise(false);
    loop.OnPause.Raise(true);
    loop.OnPause.Raise(false);
    EXPECT_THAT(heard, ElementsAre(false));
    // A second line would make this something other than one JSON value.
    EXPECT_EQ(Json::Parse(Files::Read(DataDir() / "analytics.log").value()).At("event"),
              "GameEnteredBackground");
}

TEST_F(FoundationCoreTest, AFailedStartCanBeTriedAgain) {
    InstallFoundation();
    AddContent("scenes/FoundationCoreView.xml", "<Scene><Node");
    EXPECT_THROW(Await(Get<FoundationCore>()->InitialiseAsync()), ContentError);

    // The scene is now readable but lacks the view. The different error shows that the second try
    // read the file afresh instead of repeating the first failure.
    AddContent("scenes/FoundationCoreView.xml", "<Scene><Node/></Scene>");
    EXPECT_THAT(
        [&] { Await(Get<FoundationCore>()->InitialiseAsync()); },
        ThrowsMessage<std::runtime_error>("Failed to find FoundationCoreView in \"FoundationCoreView\"!"));
}

TEST_F(FoundationCoreTest, SettingsAreSavedAfterADamagedFileAndARestart) {
    const auto file = DataDir() / "FoundationUserData.json";
    Files::Write(file, "{");
    StartFoundation();
    // The file was damaged before the first start and is damaged again here, so reloading fails
    // while the core is already running.
    Files::Write(file, "{");
    const auto settings = Get<FoundationUserData>();
    EXPECT_FALSE(settings->LoadState());
    StartFoundation();

    settings->musicVolume.SetValue(0.25f);
    settings->SaveState(true);
    // After quitting, the value can only come from the file. 0.25 is exact in binary, so it can be
    // compared for equality.
    QuitFoundation();
    StartFoundation();
    EXPECT_EQ(Get<FoundationUserData>()->musicVolume.Value(), 0.25f);
}

TEST_F(FoundationCoreTest, TheBusCallsOnlyTheListenersOfAKind) {
    struct Counter : Object {
        void Count() { ++count; }
        int count = 0;
    };
    const auto counter = std::make_shared<Counter>();
    EventBus bus;
    bus.AddListener(GlobalEventType::UIOpen, counter.get(), &Counter::Count);
    // Adding the same listener twice makes it count twice. UIOpen first gives 2, one removal takes
    // away one of the two entries, and the last event adds 1, which makes 3. Neither Generic call
    // has any effect.
    bus.AddListener(GlobalEventType::UIOpen, counter.get(), &Counter::Count);
    bus.RemoveListener(GlobalEventType::Generic, counter.get(), &Counter::Count);
    bus.FireEvent(GlobalEventType::Generic);
    bus.FireEvent(GlobalEventType::UIOpen);
    bus.RemoveListener(GlobalEventType::UIOpen, counter.get(), &Counter::Count);
    bus.FireEvent(GlobalEventType::UIOpen);
    EXPECT_EQ(counter->count, 3);
}

TEST_F(FoundationCoreTest, TheClockFollowsTheServerAndAddsTheOffsetOnce) {
    TimeManager time;
    loop.Skip(10.9);
    // Without an epoch the seconds since the start are returned, cut down to whole ones, and a
    // warning is logged.
    EXPECT_EQ(time.GetCurrentTimestamp(), 10);
    EXPECT_TRUE(Logged("Epoch has not been set"));

    time.SetEpoch(1000);
    loop.Skip(4.3);
    Clock::Set({});
    // Whole seconds are subtracted: the epoch was set at 10.9, read as 10, and now it is 15.2,
    // read as 15, so 1000 becomes 1005. Setting the device clock in between makes no difference.
    EXPECT_EQ(time.GetCurrentTimestamp(), 1005);

    time.SetTimeCheated(3600);
    // Adds to the 3600 already set. The fraction is dropped, so the offset is 3690 seconds, and
    // the uncheated time stays as it was.
    time.AddTimeCheated(TimeSpan::FromSeconds(90.9));
    EXPECT_EQ(time.GetCurrentUncheatedTimestamp(), 1005);
    EXPECT_EQ(time.GetCheatedDateTime(), DateTime::FromUnixSeconds(1005 + 3690));
}

// Becomes ready only when the test completes its readiness, and records the names in the order in
// which they arrive.
struct SlowAnalytics : Object, IAnalyticsService {
    Task<int> CheckReadiness() override { return readiness.AsTask(); }
    void LogEvent(const std::string& name, const EventParameters&) override { names.push_back(name); }
    void SetUserID(const std::string&) override {}
    void EnableCrashReports() override {}

    TaskSource<int> readiness;
    std::vector<std::string> names;
};

TEST_F(FoundationCoreTest, AnalyticsWaitInOrderUntilTheServiceIsReady) {
    InstallFoundation();
    Root().Bind<SlowAnalytics>().As<IAnalyticsService>();
    const auto analytics = Get<AnalyticsManager>();
    const auto service = Get<SlowAnalytics>();

    AnalyticsConstants::IsNewUser = AnalyticsConstants::ENABLE_NEW_USER_ANALYTICS = true;
    analytics->LogEvent("CoreStarted");
    // The flags are cleared before the service is ready, so the FTU_ prefix shows that a name is
    // settled when it is logged, not when it is sent. They are static and must not stay set for
    // other tests.
    AnalyticsConstants::IsNewUser = AnalyticsConstants::ENABLE_NEW_USER_ANALYTICS = false;
    AnalyticsExtensions::LogEventHCSink(*analytics, 50, "Shop", {{"Rate", 0.25}});
    EXPECT_THAT(service->names, IsEmpty());

    // Completing the readiness sends the waiting events first, so "Later" comes after them.
    service->readiness.SetResult(IAnalyticsService::AVAILABLE);
    analytics->LogEvent("Later", {});
    EXPECT_THAT(service->names, ElementsAre("FTU_CoreStarted", "HCSink", "Later"));
    // The amount and purpose given to the helper are logged as parameters next to the caller's own
    // Rate.
    EXPECT_TRUE(Logged("Logging analytic event: HCSink (Amount=50,Purpose=Shop,Rate=0.25)"));
    EXPECT_TRUE(Logged("Logging analytic event: Later ()"));
}

} // namespace
