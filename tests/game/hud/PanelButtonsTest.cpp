/*
 * Drives a HurryWithAdButton with a fake ad service. The button is built from a template with the
 * service and EntityAdHurryManager bound, and the test raises the service's events by hand to play
 * out a reward, an opening or a failure. Results are read from the count of OnAdWatchSuccess
 * calls, the saved timestamp and the log.
 */
#include "game/hud/PanelButtons.h"

#include "engine/scene/Factory.h"
#include "engine/ui/Button.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/ProgressionTest.h"
#include "game/shop/ads/IAdService.h"

namespace game {
namespace {

/// Plays nothing: the test says what came of each video.
struct Videos final : Object, IAdService {
    bool IsRewardedVideoAvailable() const override { return available; }
    // Only the placement is noted. No event follows by itself, so a click alone neither opens nor
    // pays a video.
    void ShowRewardedVideo(const std::string& placementID) override { shown.push_back(placementID); }

    bool available = true;
    std::vector<std::string> shown;
};

class HurryWithAdButtonTest : public ProgressionTest {
protected:
    HurryWithAdButtonTest() {
        BindGame();
        // The test keeps the same pointer that is bound under the interface, so events raised on
        // it reach those who resolved IAdService.
        Root().BindInstance(videos).As<IAdService>();
        Root().Bind<EntityAdHurryManager>();
        StartGame();
        AddContent("templates/HurryRow.xml", R"(<Node><Node name="Play"/>
            <Node name="Hurry"><Button/><HurryWithAdButton playButton="#Play" placement="FishHurry"/></Node>
          </Node>)");
        button = Instantiate("HurryRow", Root().CreateNode("Panel"), Root())
                     ->FindDescendant("Hurry")
                     ->Get<HurryWithAdButton>();
        button->OnAdWatchSuccess.Add(_listener.get(), [this] { ++hurried; });
    }

    void Pay(const std::string& placement) {
        videos->OnAdRewardedEvent.Raise(AdPlacement{placement}, AdInfo{});
    }

    std::shared_ptr<Videos> videos = std::make_shared<Videos>();
    Ref<HurryWithAdButton> button;
    int hurried = 0;

private:
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

TEST_F(HurryWithAdButtonTest, OneVideoHurriesOnceHoweverOftenThePanelWasBound) {
    // Three bindings must still leave one subscription: if each Init added its own, the single
    // reward below would count three times.
    for (int fish = 0; fish < 3; ++fish)
        button->Init();
    // Time passes between binding and reward, so the saved stamp matches the clock only if it is
    // taken when the video pays.
    Skip(100);
    Pay("FishHurry");
    EXPECT_EQ(hurried, 1);
    EXPECT_EQ(Save().videoAdsDataBucket.lastEntityVideoWatchedTimestamp, Clock().GetCurrentTimestamp());
    // Another screen's video, and one after the panel has hidden, pay nothing here.
    Pay("SpinWheel");
    // From here even the button's own placement must go unheard.
    button->UnsubscribeFromEvents();
    Pay("FishHurry");
    EXPECT_EQ(hurried, 1);
}

TEST_F(HurryWithAdButtonTest, AVideoThatFailsOrIsMissingLeavesTheWaitAlone) {
    button->Init();
    // With no video to be had, the click must stop before ShowRewardedVideo, which the empty list
    // shows.
    videos->available = false;
    button->GetNode().Get<Button>()->Click();
    EXPECT_TRUE(videos->shown.empty());
    videos->available = true;
    button->GetNode().Get<Button>()->Click();
    videos->OnAdOpenedEvent.Raise(AdInfo{});
    EXPECT_TRUE(button->IsAdPlaying());
    videos->OnAdShowFailedEvent.Raise(AdError{"no fill"}, AdInfo{});
    EXPECT_FALSE(button->IsAdPlaying());
    EXPECT_EQ(hurried, 0);
    // A failed video must not touch the saved stamp, which is still at its starting zero.
    EXPECT_EQ(Save().videoAdsDataBucket.lastEntityVideoWatchedTimestamp, 0);
    EXPECT_TRUE(Logged("no fill"));
}

} // namespace
} // namespace game
