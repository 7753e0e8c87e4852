/*
 * Tests rewarded videos on the desktop provider, first through the ad service alone and then
 * through the spin wheel screen that pays for them. Both fixtures bind everything before StartGame
 * and fetch their objects after it. The first group starts the ad service in each test and records
 * its events in the order they come; the second starts it in the fixture, writes prizes and spins
 * straight into the save, presses the view's buttons and reads the save again. A video takes time
 * to play, so the tests run the game until the provider stops.
 */
#include "foundation/data/DatabaseTable.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/sheets/SpinWheelRewardItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/ProgressionTest.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/SilentAudio.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/SpinWheel.h"
#include "game/shop/ads/AdPlayController.h"
#include "game/shop/ads/DesktopRewardedVideoSdk.h"

namespace game {
namespace {

class AdsTest : public ProgressionTest {
protected:
    AdsTest() {
        BindGame();
        // Bound under its interface for the ad service, and fetched below by its own type, so that
        // a test can close a video or make it fail.
        Root().Bind<DesktopRewardedVideoSdk>().As<IRewardedVideoSdk>();
        Root().Bind<AdPlayController>().As<IAdService>();
        StartGame();
        ads = Get<AdPlayController>();
        sdk = Get<DesktopRewardedVideoSdk>();
        ads->OnAdRewardedEvent.Add(_listener.get(), [this] { heardAds.push_back("rewarded"); });
        ads->OnAdClosedEvent.Add(_listener.get(), [this] { heardAds.push_back("closed"); });
        ads->OnAdShowFailedEvent.Add(_listener.get(), [this] { heardAds.push_back("failed"); });
    }
    // Returns once nothing plays any more, whether the video ran to its end or failed to show.
    void Watch() {
        ads->ShowRewardedVideo("VIDEO_ADS_MENU");
        RunUntil([&] { return !sdk->IsPlaying(); });
    }

    Ref<AdPlayController> ads;
    Ref<DesktopRewardedVideoSdk> sdk;
    std::vector<std::string> heardAds;
    // The owner under which the handlers are added. It is declared last and so destroyed first,
    // before the list that the handlers write to.
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

TEST_F(AdsTest, AVideoPaysWhenWatchedToTheEndAndNotWhenClosedEarlyOrFailed) {
    ads->ManualStart();
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    Watch();
    EXPECT_THAT(heardAds, testing::ElementsAre("rewarded", "closed"));
    heardAds.clear();
    ads->ShowRewardedVideo("VIDEO_ADS_MENU");
    // Lets the video get under way, so that it is closed in the middle and not before it began.
    Step(2);
    sdk->CloseEarly();
    RunUntil([&] { return !sdk->IsPlaying(); });
    // Spoils one show only, so it has to be set again for each failure. A failed video reports
    // neither a reward nor a closing.
    sdk->failNextShow = true;
    Watch();
    EXPECT_THAT(heardAds, testing::ElementsAre("closed", "failed"));
}

TEST_F(AdsTest, TheProviderIsStartedWithTheKeyOfTheSettings) {
    ads->ManualStart();
    EXPECT_EQ(sdk->AppKey(), Content::LoadConfig<AdsSdkSettings>()->androidAppKey);
    // Two missing keys would be equal too, so the comparison above is not enough by itself.
    EXPECT_FALSE(sdk->AppKey().empty());
}

TEST_F(AdsTest, NoOtherVideoIsAvailableWhileOnePlays) {
    ads->ManualStart();
    std::vector<bool> availability;
    ads->OnAdAvailableEvent.Add(_listener.get(), [&] { availability.push_back(true); });
    ads->OnAdUnavailableEvent.Add(_listener.get(), [&] { availability.push_back(false); });
    ads->ShowRewardedVideo("VIDEO_ADS_MENU");
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // No frame has run since the call, so the event must come from within ShowRewardedVideo.
    EXPECT_EQ(availability, std::vector<bool>{false});
    RunUntil([&] { return !sdk->IsPlaying(); });
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_EQ(availability, (std::vector<bool>{false, true}));
    sdk->failNextShow = true;
    Watch();
    EXPECT_EQ(availability, (std::vector<bool>{false, true, false, true})) << "a failed video is over too";
}

TEST_F(AdsTest, ARestartLeavesOneListenerOfEachKind) {
    ads->ManualStart();
    ads->Cleanup();
    // Cleanup must take the service's own handlers off the provider, or the next start would add a
    // second set.
    EXPECT_FALSE(sdk->OnImpressionData.HasListeners());
    EXPECT_FALSE(sdk->OnInitialisationCompleted.HasListeners());
    Watch();
    EXPECT_TRUE(heardAds.empty());
    ads->ManualStart();
    Watch();
    // A handler left over from the first start would show here as a doubled entry.
    EXPECT_THAT(heardAds, testing::ElementsAre("rewarded", "closed"));
}

/// Sound that only says whether it is muted.
struct MutedSound final : SilentAudio {
    void MuteAudio(bool) override { muted = true; }
    void UnmuteAudio(bool) override { muted = false; }
    bool muted = false;
};

/// Whole numbers from a list, in turn.
struct ScriptedWholeNumbers final : IRandomSource {
    // The upper bound is exclusive and the scripted value is held inside the range: 39 asked for
    // between 0 and 40 stays 39, but between 0 and 10 it becomes 9. With the list used up, the
    // lowest number is given.
    int NextInt(int min, int max) override {
        const int value = values.empty() ? min : values.front();
        if (!values.empty())
            values.erase(values.begin());
        return std::clamp(value, min, max - 1);
    }
    float NextFloat() override { return 0.5f; }
    std::vector<int> values;
};

class WheelTest : public ProgressionTest {
protected:
    WheelTest() {
        BindGame();
        BindShopScreens(Root());
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        // The sound and the wheel's table are members with initialisers, so they are ready before
        // this body runs although they are declared below it.
        Root().BindInstance(sound).As<IAudioController>();
        Root().Bind<ItemLocalizer>();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        Root().Bind<HudFlyingWidgetViewController>();
        Root()
            .BindInstance(std::make_shared<DatabaseTable<SpinWheelRewardItem>>(
                DatabaseTable<SpinWheelRewardItem>::ParseRecords(Json::Parse(wheel))))
            .As<IDatabaseTable<SpinWheelRewardItem>>();
        Root().Bind<DesktopRewardedVideoSdk>().As<IRewardedVideoSdk>();
        Root().Bind<AdPlayController>().As<IAdService>();
        Root().Bind<AdsVideoMenuController>();
        StartGame();
        // Started here because the wheel's tests press the video button without starting the ad
        // service themselves.
        Get<AdPlayController>()->ManualStart();
        controller = Get<AdsVideoMenuController>();
    }

    VideoAdsDataBucket& Videos() { return Save().videoAdsDataBucket; }
    // Replaces the prizes with one slot for each pair of chance and still to be won. All pay a
    // single HC, so that only the chances and the flags differ.
    void Pool(std::vector<std::pair<int, bool>> chances) {
        // Without this, a shorter pool would keep the last slots of a longer one before it.
        Videos().ClearPlayerSpinWheelRewards();
        for (size_t i = 0; i < chances.size(); ++i) {
            auto reward = std::make_shared<PlayerSpinWheelReward>();
            reward->item = "HC";
            reward->quantity = 1;
            reward->index = static_cast<int>(i);
            reward->chance = chances[i].first;
            reward->isActive = chances[i].second;
            Videos().UpdatePlayerSpinWheelReward(reward);
        }
    }
    Ref<AdsVideoMenuView> Open() {
        Await(controller->ShowVideoAdsAsync(), 10);
        return controller->View();
    }

    // One row for each slot, in order: the first row fills pool[0] and the last pool[5]. The
    // quantities and scales are the ones that the test of a new pool checks.
    std::string wheel = R"([
        {"id": "W1", "spinRewardItems": [{"itemType": "SoftCurrency", "chance": 3, "scaleFactor": 200, "unlimited": true}]},
        {"id": "W2", "spinRewardItems": [{"itemType": "CraftingItem", "rarity": "Rare", "chance": 3, "quantity": 2}]},
        {"id": "W3", "spinRewardItems": [{"itemType": "Ticket", "chance": 2, "quantity": 4}]},
        {"id": "W4", "spinRewardItems": [{"itemType": "SoftCurrency", "chance": 2, "scaleFactor": 5}]},
        {"id": "W5", "spinRewardItems": [{"itemType": "HardCurrency", "chance": 1, "quantity": 1}]},
        {"id": "W6", "spinRewardItems": [{"itemType": "HardCurrency", "chance": 1, "quantity": 2}]}])";
    std::shared_ptr<MutedSound> sound = std::make_shared<MutedSound>();
    Ref<AdsVideoMenuController> controller;
};

TEST_F(WheelTest, TheDrawFollowsTheChancesOfThePrizesStillToBeWon) {
    // The chances still in play add up to 40. Numbers 0 to 9 fall to slot 0 and 10 to 39 to slot
    // 2; slot 1 has no share and slot 3 is already won. The script tries both ends of each
    // stretch.
    Pool({{10, true}, {0, true}, {30, true}, {50, false}});
    auto numbers = std::make_shared<ScriptedWholeNumbers>();
    numbers->values = {0, 9, 10, 39};
    Random::SetSource(numbers);
    std::vector<std::optional<int>> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(controller->DrawSlot());
    EXPECT_THAT(drawn, testing::ElementsAre(0, 0, 2, 2));

    // With no chance left in the pool there is no slot to name, whether the chances are zero or
    // the prizes are gone.
    Pool({{0, true}, {0, true}});
    EXPECT_EQ(controller->DrawSlot(), std::nullopt);
    Pool({{5, false}});
    EXPECT_EQ(controller->DrawSlot(), std::nullopt);
}

TEST_F(WheelTest, ANewPoolIsDrawnFromTheTablesForADayAndKeepsTheSpinsAndTheTotal) {
    // The spins and the total must outlive the reset, and today's count must not, so all three
    // start from something other than zero.
    Videos().playerWheelSpins = 2;
    Videos().totalVideosWatched = 7;
    Videos().numberOfVideosWatchedToday = 3;
    Draw({0.5f});
    controller->UpdateSpinWheelRewardsOnTimeReset();
    const auto& pool = Videos().playerSpinWheelRewards;
    ASSERT_EQ(pool.size(), 6u);
    // The field holds the time when the pool falls due, one day of 86400 seconds ahead, and not
    // the time when it was drawn.
    EXPECT_EQ(Videos().lastPoolRefreshTimestamp, Clock().GetCurrentTimestamp() + 86400);
    EXPECT_EQ(Videos().numberOfVideosWatchedToday, 0);
    EXPECT_EQ(Videos().totalVideosWatched, 7);
    EXPECT_EQ(Videos().playerWheelSpins, 2);
    // Level 1 and a scale of 200, at the middle of the spread: 200 coins. A scale of 5 is below 10, so 10.
    EXPECT_EQ(pool[0]->item + "|" + std::to_string(pool[0]->quantity), "SC|200");
    EXPECT_TRUE(pool[0]->unlimited);
    EXPECT_EQ(pool[3]->quantity, 10);
    // With no species to craft, the crafting prize is the plainest shell; any other kind pays diamonds.
    EXPECT_EQ(pool[1]->item, "I_R_C1");
    EXPECT_EQ(pool[2]->item + "|" + std::to_string(pool[2]->quantity), "HC|4");
    EXPECT_EQ(pool[5]->tier, "tier5");
    EXPECT_EQ(pool[5]->chance, 1);
}

TEST_F(WheelTest, AVideoThatFailsOrIsClosedEarlyPaysNothingAndLeavesTheSoundOn) {
    // Not due yet, so opening the screen keeps the pool set up on the next line instead of drawing
    // a new one.
    Videos().lastPoolRefreshTimestamp = Clock().GetCurrentTimestamp() + 1000;
    Pool({{1, true}, {1, true}, {1, true}, {1, true}, {1, true}, {1, true}});
    const Ref<AdsVideoMenuView> view = Open();
    const Ref<DesktopRewardedVideoSdk> sdk = Get<DesktopRewardedVideoSdk>();

    sdk->failNextShow = true;
    view->OnVideoButtonClicked();
    RunFor(0.2);
    EXPECT_FALSE(sound->muted);
    view->OnVideoButtonClicked();
    RunFor(0.5);
    EXPECT_TRUE(sound->muted);
    // Closed after the sound was seen to be muted, so the check that follows shows that closing
    // brings it back.
    sdk->CloseEarly();
    RunUntil([&] { return !sdk->IsPlaying(); }, 5);
    EXPECT_FALSE(sound->muted);
    EXPECT_EQ(Videos().playerWheelSpins, 0);

    view->OnVideoButtonClicked();
    // The time limit is the video's own length with 5 to spare, since this one has to play to its
    // end.
    RunUntil([&] { return !sdk->IsPlaying(); }, DesktopRewardedVideoSdk::VIDEO_SECONDS + 5);
    EXPECT_FALSE(sound->muted);
    EXPECT_EQ(Videos().playerWheelSpins, 1);
    EXPECT_EQ(view->TotalPlayerSpins(), 1);
}

TEST_F(WheelTest, ASpinBeforeTheCardsShowThePoolIsIgnoredAndOneWithNothingToWinIsGivenBack) {
    Videos().lastPoolRefreshTimestamp = Clock().GetCurrentTimestamp() + 1000;
    // Only slot 2 can be won, so the draw needs no scripted numbers.
    Pool({{1, false}, {1, false}, {1, true}, {1, false}, {1, false}, {1, false}});
    Videos().playerWheelSpins = 2;
    // Not awaited yet: the view exists before the opening is done, and the early press has to fall
    // in between.
    const Task<> opening = controller->ShowVideoAdsAsync();
    RunUntil([&] { return static_cast<bool>(controller->View()); }, 5);
    Ref<AdsVideoMenuView> view = controller->View();
    view->OnClaimButtonClicked();
    EXPECT_EQ(Videos().playerWheelSpins, 2);
    EXPECT_FALSE(view->IsSpinning());

    Await(opening, 10);
    const int64_t diamonds = Save().userData.hardC;
    view->OnClaimButtonClicked();
    // Granted at the decision, before the wheel has turned.
    EXPECT_EQ(Save().userData.hardC, diamonds + 1);
    // Won prizes leave the pool unless they are unlimited, and this was the last one.
    EXPECT_FALSE(Videos().playerSpinWheelRewards[2]->isActive);
    // Pressed while the wheel still turns, this must not use up another spin: of 2 spins, 1 is
    // left.
    view->OnClaimButtonClicked();
    EXPECT_EQ(Videos().playerWheelSpins, 1);
    // Gone in the middle of the spin: the prize stays won.
    Await(controller->UnloadView(), 5);

    // Nothing is left to win: the spin comes back and the screen can be closed.
    view = Open();
    view->OnClaimButtonClicked();
    EXPECT_FALSE(view->IsSpinning());
    EXPECT_EQ(Videos().playerWheelSpins, 1);
    // The view's count must show the returned spin too, and not just the save.
    EXPECT_EQ(view->TotalPlayerSpins(), 1);
    EXPECT_EQ(Save().userData.hardC, diamonds + 1);
}

} // namespace
} // namespace game
