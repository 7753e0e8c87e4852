/*
 * Opens, closes and stacks small screens to check the rules of scene navigation. Menus are child
 * screens that the back button can close, and main scenes replace one another on a stack of their
 * own. The views take three frames to start and the slow ones as many to close, which leaves time
 * for overlapping calls and cancellations. Each controller must be created before navigation is
 * asked to load it by type.
 */
#include "foundation/scenes/SceneLoader.h"
#include "game/shell/InputControls.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/Screens.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"
#include "game/shell/scenes/MainSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class SlowView final : public ChildSceneView {
public:
    // The wait ignores the token, which is looked at only afterwards. A cancelled start therefore
    // runs its three frames and then refuses by returning false, where StrictView throws.
    Task<bool> Startup(CancellationToken token) override {
        co_await DelayFrames(3);
        co_return !token.IsCancelled();
    }
    Task<> CleanupSelf() override { return DelayFrames(3); }
};

/// A start that checks its token by throwing, as the game's managers do.
class StrictView final : public ChildSceneView {
public:
    Task<bool> Startup(CancellationToken token) override {
        co_await DelayFrames(3);
        token.ThrowIfCancelled();
        co_return true;
    }
    Task<> CleanupSelf() override { return {}; }
};

const RegisterComponent<SlowView, StrictView> REGISTERED;

// The letter makes each menu a type of its own and is also its scene's name, so Menu<'A'> loads
// scenes/A.xml.
template <char Letter>
class Menu final : public ChildSceneControllerBase<SlowView> {
public:
    std::string SceneName() const override { return {Letter}; }
    bool SupportsBackButton() const override { return true; }
};

template <char Letter>
class Main final : public MainSceneControllerBase<SlowView> {
public:
    std::string SceneName() const override { return {Letter}; }
};

class StrictMain final : public MainSceneControllerBase<StrictView> {
public:
    std::string SceneName() const override { return "S"; }
};

class ScreenTest : public EngineTest {
protected:
    ScreenTest() {
        for (const char* name : {"A", "B", "M", "N"})
            AddContent(fmt::format("scenes/{}.xml", name), "<Node><SlowView/></Node>");
        // This scene lacks the view that Menu<'X'> needs, so that its load fails.
        AddContent("scenes/X.xml", "<Node/>");
        AddContent("scenes/S.xml", "<Node><StrictView/></Node>");
        BindScreens(Root());
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        navigation = Root().Resolve<SceneNavigationController>();
        lower = Root().Create<Menu<'A'>>();
        upper = Root().Create<Menu<'B'>>();
        // opened counts every child screen that navigation reports, but closed counts only the
        // lower menu.
        counting = {navigation->OnChildSceneLoaded.Subscribe([this] { ++opened; }),
                    lower->OnClosed.Subscribe([this] { ++closed; })};
    }

    // Ten frames are more than the three that a SlowView needs to close, so the result can be
    // checked at once.
    void PressBack() {
        Root().Resolve<InputControls>()->BackButton().Performed.Raise();
        Step(10);
    }

    Ref<SceneNavigationController> navigation;
    std::shared_ptr<Menu<'A'>> lower;
    std::shared_ptr<Menu<'B'>> upper;
    std::vector<Subscription> counting;
    int opened = 0;
    int closed = 0;
};

TEST_F(ScreenTest, OverlappingOpensAndClosesEachCountOnce) {
    // Two calls share one opening, so opened is 1 and not 2.
    Await(WhenAll({lower->ShowUI({}), lower->ShowUI({})}));
    const Ref<SlowView> first = lower->View();
    EXPECT_EQ(opened, 1);

    // The two unloads count as one close, and the ShowUI among them opens the screen afresh.
    // opened goes from 1 to 2, and the first view is gone.
    Await(WhenAll({lower->UnloadView(), lower->UnloadView(), lower->ShowUI({})}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(!first && lower->View());
    EXPECT_EQ(navigation->GetAllActiveChildControllers().size(), 1u);
}

TEST_F(ScreenTest, AScreenClosedWhileItStartsIsNotRecorded) {
    const Task<> opening = lower->ShowUI({});
    // The scene counts as loaded while its Startup still runs, so the close lands inside those
    // three frames.
    RunUntil([&] { return lower->IsLoaded(); });
    Await(WhenAll({lower->UnloadView(), opening}));
    EXPECT_FALSE(lower->IsLoaded());
    EXPECT_TRUE(navigation->GetAllActiveChildControllers().empty());
}

TEST_F(ScreenTest, ASecondCallerStopsWaitingWhenTheFirstLoadFails) {
    const auto broken = Root().Create<Menu<'X'>>();
    const Task<> first = broken->ShowUI({});
    Await(broken->ShowUI({}));
    // The failure belongs to the first caller. The second was awaited above and ended without an
    // exception.
    EXPECT_THROW(first.Result(), MissingReference);
}

// A restart while the pond starts: the half-built pond must go, or the next start would find it on show.
TEST_F(ScreenTest, AStartCancelledByAThrowLeavesNoSceneBehind) {
    const auto pond = Root().Create<StrictMain>();
    const CancellationSource restart;
    const Task<Ref<StrictMain>> start = navigation->LoadMainSceneAsync<StrictMain>(restart.Token());
    RunUntil([&] { return pond->IsLoaded(); });
    // Cancelled while StrictView is still in its delay, so the throw comes after the scene is on
    // show.
    restart.Cancel();
    RunUntil([&] { return start.IsDone(); });
    EXPECT_THROW(start.Result(), Cancelled);
    EXPECT_FALSE(pond->IsLoaded());
    // The loader is asked as well as the controller, since a scene could stay behind after its
    // controller has let it go.
    EXPECT_FALSE(Root().Resolve<SceneLoader>()->IsUILoaded("S"));
}

TEST_F(ScreenTest, BackClosesTheTopScreenAndARefusedOneLeavesTheStack) {
    Await(lower->ShowUI({}));
    Await(upper->ShowUI({}));
    PressBack();
    EXPECT_TRUE(lower->IsLoaded() && !upper->IsLoaded());

    const CancellationSource source;
    source.Cancel();
    // A refused opening ends quietly, without a throw. If it left an entry on the stack, the next
    // back press would go to it and not to the lower screen.
    Await(upper->ShowUI(source.Token()));
    EXPECT_FALSE(upper->IsLoaded());
    PressBack();
    EXPECT_FALSE(lower->IsLoaded());
    EXPECT_FALSE(Logged("not in the stack"));
}

TEST_F(ScreenTest, PushingAMainSceneReplacesTheLowerOneWithItsScreens) {
    const auto pond = Root().Create<Main<'M'>>();
    const auto event = Root().Create<Main<'N'>>();
    Await(navigation->LoadMainSceneAsync<Main<'M'>>({}));
    Await(upper->ShowUI({}));

    Await(navigation->PushMainSceneAsync<Main<'N'>>({}));
    // The push takes down the lower main scene and the child screen that was open over it.
    EXPECT_TRUE(event->IsLoaded() && !pond->IsLoaded() && !upper->IsLoaded());

    EXPECT_TRUE(Await(navigation->PopMainSceneAsync({})) == pond.get());
    EXPECT_TRUE(pond->IsLoaded() && !event->IsLoaded());
    Await(navigation->PopMainSceneAsync({}));
    // The last main scene is never popped: the call leaves it on show and logs that the stack is
    // empty.
    EXPECT_TRUE(pond->IsLoaded() && Logged("stack is empty"));

    // The screen that the push closed has given up the back button too.
    Await(lower->ShowUI({}));
    PressBack();
    EXPECT_FALSE(lower->IsLoaded());
}

} // namespace
