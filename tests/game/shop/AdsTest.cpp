#include "game/progression/ProgressionTest.h"
#include "game/shop/ads/AdPlayController.h"
#include "game/shop/ads/DesktopRewardedVideoSdk.h"

namespace game {
namespace {

class AdsTest : public ProgressionTest {
protected:
    AdsTest() {
        BindGame();
        Root().Bind<DesktopRewardedVideoSdk>().As<IRewardedVideoSdk>();
        Root().Bind<AdPlayController>().As<IAdService>();
        StartGame();
        ads = Get<AdPlayController>();
        sdk = Get<DesktopRewardedVideoSdk>();
        ads->OnAdRewardedEvent.Add(_listener.get(), [this] { heardAds.push_back("rewarded"); });
        ads->OnAdClosedEvent.Add(_listener.get(), [this] { heardAds.push_back("closed"); });
        ads->OnAdShowFailedEvent.Add(_listener.get(), [this] { heardAds.push_back("failed"); });
    }
    void Watch() {
        ads->ShowRewardedVideo("VIDEO_ADS_MENU");
        RunUntil([&] { return !sdk->IsPlaying(); });
    }

    Ref<AdPlayController> ads;
    Ref<DesktopRewardedVideoSdk> sdk;
    std::vector<std::string> heardAds;

private:
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

TEST_F(AdsTest, AVideoPaysWhenWatchedToTheEndAndNotWhenClosedEarlyOrFailed) {
    ads->ManualStart();
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    Watch();
    EXPECT_THAT(heardAds, testing::ElementsAre("rewarded", "closed"));
    heardAds.clear();
    ads->ShowRewardedVideo("VIDEO_ADS_MENU");
    Step(2);
    sdk->CloseEarly();
    RunUntil([&] { return !sdk->IsPlaying(); });
    sdk->failNextShow = true;
    Watch();
    EXPECT_THAT(heardAds, testing::ElementsAre("closed", "failed"));
}

TEST_F(AdsTest, ARestartLeavesOneListenerOfEachKind) {
    ads->ManualStart();
    ads->Cleanup();
    EXPECT_FALSE(sdk->OnImpressionData.HasListeners());
    EXPECT_FALSE(sdk->OnInitialisationCompleted.HasListeners());
    Watch();
    EXPECT_TRUE(heardAds.empty());
    ads->ManualStart();
    Watch();
    EXPECT_THAT(heardAds, testing::ElementsAre("rewarded", "closed"));
}

} // namespace
} // namespace game
