/*
 * Takes the main HUD through its life in a started world: unloaded, loaded, partly hidden,
 * restored and cleaned up. The floating text and flying widget controllers are bound beside it,
 * and the tests check that LoadView and Cleanup carry both along.
 */
#include "game/hud/MainHud.h"

#include "game/hud/FloatingText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"

namespace game {
namespace {

class MainHudTest : public HudTest {
protected:
    MainHudTest() {
        Root().Bind<FloatingTextController>();
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<MainHudController>();
        StartWorld();
        hud = Get<MainHudController>();
    }

    Ref<MainHudController> hud;
};

TEST_F(MainHudTest, UnloadedItShowsNothingAndChangesNothing) {
    EXPECT_EQ(hud->GetVisibility(), MainHudController::HudVisibility{});
    // With no view loaded, the call has to pass without effect, and both transforms stay null.
    hud->SetVisibility({.ShowSoftCurrencyBar = true});
    EXPECT_FALSE(hud->SoftCurrencyTransform());
    EXPECT_FALSE(hud->HardCurrencyTransform());
}

TEST_F(MainHudTest, ItLoadsItsLayersWithItselfAndTakesThemAway) {
    Await(hud->LoadView({}));
    EXPECT_TRUE(Get<HudFlyingWidgetViewController>()->IsLoaded());
    EXPECT_TRUE(Get<FloatingTextController>()->IsLoaded());
    ASSERT_TRUE(hud->SoftCurrencyTransform());

    // The whole state is kept so that one later call can put it back.
    const MainHudController::HudVisibility shown = hud->GetVisibility();
    EXPECT_TRUE(shown.ShowSoftCurrencyBar && shown.ShowHardCurrencyBar);
    // Fields left out of the initialiser take their defaults, so naming only the hard currency bar
    // also asks for the soft one to be hidden.
    hud->SetVisibility({.ShowHardCurrencyBar = true});
    EXPECT_FALSE(hud->SoftCurrencyTransform()->IsActive());
    EXPECT_FALSE(hud->GetVisibility().ShowSoftCurrencyBar);
    hud->SetVisibility(shown);
    EXPECT_TRUE(hud->SoftCurrencyTransform()->IsActive());

    Await(hud->Cleanup());
    EXPECT_FALSE(hud->IsLoaded());
    EXPECT_FALSE(Get<HudFlyingWidgetViewController>()->IsLoaded());
    EXPECT_FALSE(Get<FloatingTextController>()->IsLoaded());
}

} // namespace
} // namespace game
