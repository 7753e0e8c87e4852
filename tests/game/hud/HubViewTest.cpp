/*
 * Drives a hub's view through its controller and directly, with pebbles that can carry quick tips
 * and a shell that can only be a HUD target. The fixture adds a small scene as markup, shows the
 * hub so that its view exists, then gives the view its pools and registers three pebbles. Binding
 * a panel hands that panel to the pebble, so the tests can read the outcome from the pebbles as
 * well as from the view's own tip lists.
 */
#include "game/hud/HubView.h"

#include "engine/ui/Button.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/shell/InputControls.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class Pebble final : public SceneEntity, public IHudTarget, public IQuickTipEntity {
public:
    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
    bool CanShowQuickTip() const override { return canShow; }
    bool canShow = true;
};

class Shell final : public SceneEntity, public IHudTarget {
public:
    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
};

/// A panel that accepts one kind of target.
template <class Target>
class PanelOf final : public EntityStatusPanel {
public:
    bool TryBindEntity(const Ref<IHudTarget>& target) override {
        const Ref<Target> entity = target.As<Target>();
        // A target of the other kind fails the cast and is refused, which is how a shell passes
        // over the pebble panels and ends up in the ShellPanel.
        if (!entity)
            return false;
        FollowEntity(target);
        // Shell has no AssignQuickTipHUD, so the branch must be dropped at compile time; a plain
        // if would not compile for PanelOf<Shell>.
        if constexpr (std::is_same_v<Target, Pebble>)
            entity->AssignQuickTipHUD(this);
        return true;
    }
};
using PebblePanel = PanelOf<Pebble>;
using ShellPanel = PanelOf<Shell>;

class PebblePool final : public EntityPoolBase<Pebble> {};

class PebbleHubView final : public QuickTipView<Pebble, PebblePanel> {
public:
    static void Describe(Fields<PebbleHubView>& fields) { fields.Include<QuickTipView>(); }
    bool CanShowAllQuicktips() const override { return true; }
    bool CanHideQuicktips() const override { return canHide; }
    // The hub's own rule about hiding, switched by tests that need tips to stay while it is false.
    bool canHide = true;
};

const RegisterComponent<PebbleHubView> REGISTERED;
// The panel types are aliases of a template, so the names that the markup uses are given by hand.
const RegisterComponent<PebblePanel> PEBBLE_PANEL("PebblePanel");
const RegisterComponent<ShellPanel> SHELL_PANEL("ShellPanel");

class PebbleHub final : public BaseHudViewController<PebbleHubView> {
public:
    std::string SceneName() const override { return "PebbleHub"; }
};

class HubViewTest : public EngineTest {
protected:
    HubViewTest() {
        // The path has to match PebbleHub::SceneName, and the ids in the attributes have to match
        // the node names below them.
        AddContent("scenes/PebbleHub.xml", R"(<Node>
            <PebbleHubView panels="#Pebbles #Shells #Pebbles2" blocker="#Blocker" quickTipContainer="#Tips"/>
            <Node name="Blocker"><Button/></Node>
            <Node name="Pebbles"><PebblePanel/></Node>
            <Node name="Shells"><ShellPanel/></Node>
            <Node name="Pebbles2"><PebblePanel/></Node>
            <Node name="Tips"/>
          </Node>)");
        AddContent("templates/PebbleTip.xml", "<Node><PebblePanel/></Node>");
        Root().Bind<SceneLoader>().As<ISceneLoader>();
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        Root().Bind<SceneNavigationController>();
        Root().Bind<ChildControllerManager>();
        Root().Bind<InputControls>();
        Root().Bind<BackButtonProvider>();
        hub = Root().Create<PebbleHub>();
        pool = Root().Create<PebblePool>();
        tips = Root().Create<engine::Pool<PebblePanel>>(Template<PebblePanel>{"PebbleTip"});
        // The view is read only once the scene has been shown, and ManualInit must follow before a
        // test asks for tips.
        Await(hub->ShowUI({}));
        view = hub->View();
        view->ManualInit(pool, tips, {});
        for (const char* guid : {"a", "b", "c"}) {
            pebbles.push_back(Root().CreateNode(guid)->Add<Pebble>());
            pool->RegisterEntity(guid, pebbles.back());
        }
        // The shell stays out of the pool, which holds pebbles only.
        shell = Root().CreateNode("shell")->Add<Shell>();
    }

    // Counts from the pebbles' side, 0 to 3, so a tip that is gone from the view but still
    // assigned to its pebble would be noticed.
    int Shown() const {
        int shown = 0;
        for (const Ref<Pebble>& pebble : pebbles)
            shown += pebble->QuickTipHUD() ? 1 : 0;
        return shown;
    }

    std::shared_ptr<PebbleHub> hub;
    std::shared_ptr<PebblePool> pool;
    std::shared_ptr<engine::Pool<PebblePanel>> tips;
    Ref<PebbleHubView> view;
    std::vector<Ref<Pebble>> pebbles;
    Ref<Shell> shell;
};

TEST_F(HubViewTest, EachShowBeforeACloseHearsTheCloseWithTheLastTarget) {
    std::vector<Ref<IHudTarget>> hidden;
    const Subscription listening =
        hub->OnEntityHudHidden.Subscribe([&](const Ref<IHudTarget>& t) { hidden.push_back(t); });

    hub->ShowHUD(pebbles[0]);
    EXPECT_TRUE(hub->IsVisible());
    hub->ShowHUD(shell);
    // The pebble's panel stays beside the shell's, which is now the current one.
    EXPECT_TRUE(view->CurrentActiveHUD().As<ShellPanel>());
    hub->HideHUD();
    // Two shows and one hide raise the event twice, both times with the shell, because the target
    // is the one current at the close and not the one each show was given.
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0], Ref<IHudTarget>(shell));
    EXPECT_EQ(hidden[1], Ref<IHudTarget>(shell));
    EXPECT_FALSE(hub->IsVisible());

    // One more show and hide gives one event, so the earlier two shows are not counted again.
    hidden.clear();
    hub->ShowHUD(pebbles[1]);
    hub->HideHUD();
    EXPECT_EQ(hidden.size(), 1u);
}

TEST_F(HubViewTest, ATargetThatNoPanelTakesStillShowsTheBlocker) {
    const Ref<Shell> stray = Root().CreateNode("stray")->Add<Shell>();
    // The empty target goes straight to the view, so the blocker comes up although the hub does
    // not count as visible. A click on the blocker's button must still clear it.
    hub->View()->ShowHUD(Ref<IHudTarget>());
    EXPECT_FALSE(hub->IsVisible());
    const Ref<Node> blocker = view->GetNode().Find("Blocker");
    EXPECT_TRUE(blocker->IsActive());
    blocker->Get<Button>()->OnClick.Raise();
    EXPECT_FALSE(blocker->IsActive());
}

TEST_F(HubViewTest, AFinishedPanelClosesItsHub) {
    hub->ShowHUD(pebbles[0]);
    // The panel's own event does the closing here; HideHUD is not called.
    view->CurrentActiveHUD()->OnWorkFinishedAction.Raise();
    EXPECT_FALSE(hub->IsVisible());
}

TEST_F(HubViewTest, NoTipHidesWhileThePlayerHolds) {
    view->OnPressAndHoldHandle(true);
    EXPECT_EQ(Shown(), 3);
    // Even with both flags set, the hide has no effect during a hold, and neither does the forced
    // hide of them all. Releasing the hold then takes all three tips.
    view->HideQuickTipForEntity(pebbles[0], true, true);
    view->ForceHideAllQuickTips();
    EXPECT_EQ(Shown(), 3);
    view->OnPressAndHoldHandle(false);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(view->ShownTips().empty());
}

TEST_F(HubViewTest, TheHubsRuleKeepsTipsUnlessForcedOrIgnored) {
    view->ShowAllQuickTips(false, 0);
    view->canHide = false;
    view->TryHideAllQuickTips(false);
    EXPECT_EQ(Shown(), 3);
    // Either flag alone gets past canHide being false: the plain hide above left 3 tips, and these
    // two calls bring the count down to 1.
    view->HideQuickTipForEntity(pebbles[0], false, true);
    view->HideQuickTipForEntity(pebbles[1], true, false);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(HubViewTest, TipsShownForAModeAreLeftOverWhenItEndsWithoutThem) {
    // The mode holds its tips, those of one thing shown while it lasts too; one that hides by itself is not
    // the mode's.
    view->canHide = false;
    view->ShowAllQuickTips(false, 0);
    // Hidden first so that the next call makes a new tip with its own delay, since showing a tip
    // that is already up keeps the earlier delay.
    view->HideQuickTipForEntity(pebbles[2], true, false);
    view->ShowQuickTipForEntity(pebbles[2], true, 5);
    EXPECT_TRUE(view->LeftOverTips().empty());
    view->canHide = true;
    // Of the three tips, those of pebbles 0 and 1 are left over once hiding is allowed; pebble 2's
    // has a delay to end it and is not counted.
    EXPECT_EQ(view->LeftOverTips().size(), 2u);
    view->TryHideAllQuickTips(false);
    EXPECT_TRUE(view->LeftOverTips().empty());
}

TEST_F(HubViewTest, AnAutoHiddenTipOutlastsHidesUntilItsDelayEnds) {
    view->ShowQuickTipForEntity(pebbles[0], true, 1);
    // The second call neither adds a tip nor lengthens the first delay: the tip is gone after 1.1
    // seconds, although 5 were asked for here.
    view->ShowQuickTipForEntity(pebbles[0], true, 5);
    EXPECT_EQ(view->ShownTips().size(), 1u);
    view->TryHideAllQuickTips(false);
    view->OnPressAndHoldHandle(true);
    view->OnPressAndHoldHandle(false);
    EXPECT_TRUE(pebbles[0]->QuickTipHUD());

    RunFor(1.1);
    EXPECT_FALSE(pebbles[0]->QuickTipHUD());
    EXPECT_FALSE(pebbles[0]->ForceQuickTipToStayShown());
}

TEST_F(HubViewTest, AnAutoHideThatEndsDuringAHoldLeavesTheTipUntilTheNextHide) {
    view->ShowQuickTipForEntity(pebbles[0], true, 0.5f);
    view->OnPressAndHoldHandle(true);
    RunFor(0.6);
    // The delay ends at 0.5 seconds, inside the hold, so the tip stays up but loses its
    // protection. The release can then hide it.
    EXPECT_TRUE(pebbles[0]->QuickTipHUD());
    EXPECT_FALSE(pebbles[0]->ForceQuickTipToStayShown());
    view->OnPressAndHoldHandle(false);
    EXPECT_FALSE(pebbles[0]->QuickTipHUD());
}

TEST_F(HubViewTest, TipsGoBackToThePoolAndAreReused) {
    view->ShowQuickTipForEntity(pebbles[0], false, 0);
    const Ref<EntityStatusPanel> first = pebbles[0]->QuickTipHUD();
    view->HideQuickTipForEntity(pebbles[0], false, false);
    view->ShowQuickTipForEntity(pebbles[1], false, 0);
    // The panel given back by pebble 0 is the very one that pebble 1 receives, not a second
    // instance.
    EXPECT_EQ(pebbles[1]->QuickTipHUD(), first);
}

TEST_F(HubViewTest, ANotLoadedHubOnlyRemembersItsTarget) {
    Await(hub->UnloadView());
    hub->ShowHUD(pebbles[0]);
    hub->HideHUD();
    EXPECT_FALSE(hub->IsVisible());
    // Showing does not load the view again, and hiding does not clear the remembered target.
    EXPECT_EQ(hub->HudTarget(), Ref<IHudTarget>(pebbles[0]));
}

} // namespace
