/*
 * Opens, closes and switches scenes through the loader, with calls that overlap in time. SlowView
 * takes a second to clean up, which leaves room for other calls to arrive while its scene is
 * closing. The tests hold references to the view, which turn false once it is gone, and count
 * clean-ups to tell a scene closed by itself from one that ends with its main scene.
 */
#include "foundation/scenes/SceneLoader.h"

#include "foundation/scenes/UIViewBase.h"
#include "support/FoundationTest.h"

using namespace foundation;

namespace {

struct SlowView final : UIViewBase {
    Task<> CleanupSelf() override {
        ++cleanUps;
        return Delay(1);
    }

    // Static, so that the count can still be read after the view is destroyed. The fixture resets
    // it, as it would otherwise carry over from test to test.
    static inline int cleanUps = 0;
};

const RegisterComponent<SlowView> REGISTERED;

class SceneLoaderTest : public FoundationTest {
protected:
    SceneLoaderTest() {
        SlowView::cleanUps = 0;
        AddContent("scenes/Slow.xml", "<Scene><Node><SlowView/></Node></Scene>");
        AddContent("scenes/First.xml", R"(<Scene context="first" parent="application"/>)");
        AddContent("scenes/Second.xml", R"(<Scene parent="application"/>)");
        InstallFoundation();
        loader = Get<SceneLoader>();
    }

    Task<Ref<SlowView>> Open(bool autoUnload = false) {
        return loader->LoadUISceneAsync<SlowView>("Slow", autoUnload);
    }

    Ref<SceneLoader> loader;
};

TEST_F(SceneLoaderTest, OverlappingCallsLoadAndCleanUpOnce) {
    int loads = 0;
    const auto listening = loader->OnUISceneLoaded.Subscribe([&] { ++loads; });
    loader->SetLogAnalyticOnSceneLoad(true);
    // Not awaited, so the next call arrives while this load is still under way and must share its
    // result.
    const auto first = Open();
    const Ref<SlowView> view = Await(Open());
    EXPECT_EQ(view, first.Result());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Logged("Logging analytic event: SlowView_Loaded"));

    const auto closing = loader->UnloadUIAsync("Slow", view);
    // This request comes while the old view is cleaning up. It has to wait for that and load a
    // fresh view, which the second unload, still naming the old one, must not close.
    const auto reopening = Open();
    const auto closingAgain = loader->UnloadUIAsync("Slow", view);
    // Half of the one-second clean-up has passed, so the view must still be there.
    RunFor(0.5);
    EXPECT_TRUE(view);
    Await(WhenAll({closing, reopening, closingAgain}));
    EXPECT_FALSE(view);
    EXPECT_TRUE(reopening.Result());
    EXPECT_EQ(SlowView::cleanUps, 1);
}

TEST_F(SceneLoaderTest, SwitchingTheMainSceneTakesItsScreensAlong) {
    Await(Open(true));
    Await(loader->SwitchMainScene("First"));
    EXPECT_FALSE(loader->IsUILoaded("Slow"));
    EXPECT_TRUE(loader->IsCurrentMainScene("First"));

    // This copy lives in the first scene's context, and ends with it.
    Await(Open());
    // First is already the main scene, so this switch changes nothing and the screen stays.
    Await(loader->SwitchMainScene("First"));
    EXPECT_TRUE(loader->IsUILoaded("Slow"));
    Await(loader->SwitchMainScene("Second"));
    EXPECT_FALSE(loader->IsSceneLoaded("First"));
    EXPECT_FALSE(loader->IsUILoaded("Slow"));
    // Screens that end along with a main scene don't go through CleanupSelf.
    EXPECT_EQ(SlowView::cleanUps, 0);
    EXPECT_TRUE(Await(Open()));
}

TEST_F(SceneLoaderTest, ASceneWithoutTheViewStaysLoaded) {
    // The result is empty because the scene holds no SlowView, but the scene itself counts as
    // loaded afterwards.
    EXPECT_FALSE(Await(loader->LoadUISceneAsync<SlowView>("Second", false)));
    EXPECT_TRUE(Logged("Unable to find UI Scene object at path Second"));
    EXPECT_TRUE(loader->IsUILoaded("Second"));
}

TEST(ViewScaling, OnlyNarrowUprightScreensScaleByWidth) {
    // The first two ratios of width to height are 0.5625 and 0.65 and give 0. The third is 0.75
    // and gives 1, as does the landscape screen.
    EXPECT_EQ(UIViewBase::MatchFor({1080, 1920}), 0);
    EXPECT_EQ(UIViewBase::MatchFor({650, 1000}), 0);
    EXPECT_EQ(UIViewBase::MatchFor({1536, 2048}), 1);
    EXPECT_EQ(UIViewBase::MatchFor({2520, 1080}), 1);
}

} // namespace
