#include "game/hud/CountingIcons.h"

#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "game/hud/hubs/HubsTest.h"
#include "game/progression/BuffManager.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/LTOManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/shop/NeedMoreCash.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/ads/AdPlayController.h"
#include "game/shop/ads/DesktopRewardedVideoSdk.h"

namespace game {
namespace {

using testing::ElementsAre;

/// The HUD's column over the game's real buff, offer and otter managers.
class CountingIconsTest : public HubsTest {
protected:
    CountingIconsTest() {
        AddTexts("Hud_English", {{"SALE", "Sale"},
                                 {"COMING_SOON", "Coming soon"},
                                 {"EVENT_SOON_HUD_PARAM", "Starts in {0}"},
                                 {"MED_SEC", "sec"},
                                 {"MED_SECS", "secs"}});
        StartFoundation();
        BindGame();
        Root().Bind<DesktopRewardedVideoSdk>().As<IRewardedVideoSdk>();
        Root().Bind<AdPlayController>().As<IAdService>();
        Root().Bind<EntityAdHurryManager>();
        // The hurry button looks among the decorations too.
        Root().Bind<DecorManager>();
        Root().Bind<DecorCollection>();
        Root().Bind<CountingIconViewController>();
        Save().buffData.buffDict["B_XP"] = START_TIME + 100;
        Save().buffData.buffDict["B_C"] = START_TIME + 300;
        Save().shopData.activeLTOs["SALE1"] = START_TIME + 50;
        StartHubs();
        Await(Get<LTOManager>()->ManualStart({}));
        column = Get<CountingIconViewController>();
        Await(column->LoadView({}));
    }

    Ref<CountingIconView> View() { return column->View(); }

    /// What the column holds, top to bottom: the ids of the icons, and the two things without one.
    std::vector<std::string> Column() {
        std::vector<std::string> shown;
        for (const Ref<Node>& child : View()->Grid()->GetNode().Children()) {
            if (child->IsDestroyed())
                continue;
            if (const Ref<CountingIconItem> icon = child->Get<CountingIconItem>())
                shown.push_back(icon->IconData().ID);
            else if (child->Get<LTOIconItem>())
                shown.push_back("starter");
            else if (child->Get<HurryWithAdButtonHud>())
                shown.push_back("hurry");
        }
        return shown;
    }

    Ref<CountingIconViewController> column;
};

TEST_F(CountingIconsTest, OffersComeFirstThenTheBuffsLatestFirstAndIconsAreKeptByTheirIds) {
    // The starter offer's icon, made when the view was first enabled, outlives the column's start-up.
    EXPECT_THAT(Column(), ElementsAre("starter", "SALE1", "B_C", "B_XP", "hurry"));
    const auto icons = View()->Grid()->Icons();
    const Ref<CountingIconItem> buff = icons.at("B_XP");
    EXPECT_EQ(buff->IconData().CountdownFunc(), 100);
    EXPECT_TRUE(buff->GetNode().FindDescendant("Time")->IsActive());
    EXPECT_FALSE(buff->GetNode().FindDescendant("Center")->IsActive());
    EXPECT_EQ(icons.at("SALE1")->GetNode().FindDescendant("Center")->Get<Label>()->Text(), "Sale");

    // An offer that runs out goes, through its own countdown; the others keep their icons.
    Skip(60);
    RunFor(1.5);
    EXPECT_THAT(Column(), ElementsAre("starter", "B_C", "B_XP", "hurry"));
    EXPECT_EQ(View()->Grid()->Icons().at("B_XP"), buff);
    EXPECT_LE(std::abs(buff->IconData().CountdownFunc() - 40), 1);
    EXPECT_TRUE(Save().shopData.activeLTOs.empty());

    // An empty list leaves the starter offer and the hurry button.
    Save().buffData.buffDict.clear();
    Get<BuffManager>()->OnBuffChanged.Raise();
    Step();
    EXPECT_THAT(Column(), ElementsAre("starter", "hurry"));
}

TEST_F(CountingIconsTest, TheNoticeCountsDownToTheNextEventAndHidesWithoutOne) {
    // Nothing else in the column changes meanwhile.
    Save().buffData.buffDict.clear();
    Save().shopData.activeLTOs.clear();
    column->RefreshIcons();
    const Ref<EventNoticeIcon> notice = View()->EventNotice();
    EXPECT_FALSE(notice->GetNode().IsActive());

    column->UpdateNextEventStartTimestamp(START_TIME + 90);
    RunFor(0.2);
    ASSERT_TRUE(notice->GetNode().IsActive());
    EXPECT_EQ(notice->Text(), "Starts in <color=#79FF00>90 secs</color>");

    // At the start it says so, until the next refresh takes it away.
    Skip(89);
    RunFor(1.1);
    EXPECT_EQ(notice->Text(), "Coming soon");
    column->RefreshIcons();
    EXPECT_FALSE(notice->GetNode().IsActive());

    column->UpdateNextEventStartTimestamp(START_TIME + 3 * 3600);
    EXPECT_TRUE(notice->GetNode().IsActive());
    column->UpdateNextEventStartTimestamp(-1);
    EXPECT_FALSE(notice->GetNode().IsActive());
}

// The column stands by the left edge, and the starter offer's time is wider than its gift: centred under the
// gift it ran off the screen, the clock and the pill's rounded end cut away.
TEST_F(CountingIconsTest, EveryIconOfTheColumnWithItsTimeStaysOnTheScreenAtEveryShape) {
    // The starter offer shows from level four on, with a day to go.
    ASSERT_TRUE(View()->StarterPackIcon());
    View()->StarterPackIcon()->GetNode().SetActive(true);
    View()->SetCountdownText(24 * 3600 - 60);
    for (const Vec2 window :
         {Vec2(1280, 720), Vec2(1024, 768), Vec2(800, 600), Vec2(1920, 1080), Vec2(2560, 1080)}) {
        Screen::Set(window);
        Step(3);
        const Rect screen = Screen::Bounds();
        for (const Ref<Node>& icon : View()->Grid()->GetNode().Children()) {
            if (icon->IsDestroyed() || !icon->IsActiveInHierarchy())
                continue;
            for (const Ref<Node>& part : {icon, icon->FindDescendant("Time")}) {
                if (!part || !part->IsActiveInHierarchy())
                    continue;
                const Rect drawn = part->WorldRect();
                EXPECT_TRUE(screen.Contains(drawn.min) && screen.Contains(drawn.max))
                    << part->Path() << " at " << window.x << "x" << window.y;
            }
        }
    }
    Screen::Set({1280, 720});
}

TEST_F(CountingIconsTest, TheColumnStaysOverTheShopAndHidesUnderOtherMenus) {
    const auto navigation = Get<SceneNavigationController>();
    const Ref<ISceneController> shop = Get<ShopMenuController>();
    const Ref<ISceneController> other = Get<NeedMoreCashController>();
    ASSERT_TRUE(shop->ShouldHideMenu() && other->ShouldHideMenu());

    navigation->OnChildSceneLoaded.Raise(shop);
    EXPECT_TRUE(View()->IsColumnShown());
    navigation->OnChildSceneLoaded.Raise(other);
    EXPECT_FALSE(View()->IsColumnShown());
    navigation->OnChildSceneUnloaded.Raise(other);
    EXPECT_FALSE(View()->IsColumnShown());
    navigation->OnChildSceneUnloaded.Raise(shop);
    EXPECT_TRUE(View()->IsColumnShown());
}

} // namespace
} // namespace game
