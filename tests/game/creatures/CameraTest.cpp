#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "engine/math/Collider.h"
#include "engine/render/Screen.h"
#include "engine/scene/Factory.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/creatures/camera/TouchHandler.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/HubView.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"
#include "support/EngineTest.h"
#include "support/MouseEvents.h"
#include "support/PondCamera.h"

#include <SDL_events.h>

using namespace game;

namespace {

class CameraTest : public EngineTest {
protected:
    ~CameraTest() override { Screen::Set({1280, 720}, 1); }
};

TEST_F(CameraTest, AScreenOfUnknownDensityStillTellsATapFromADrag) {
    Screen::Set({1280, 720}, 0);
    ASSERT_EQ(Screen::DotsPerInch(), 0);
    const struct {
        Vec2 moved;
        bool significant;
    } cases[] = {{{0, 0}, false}, {{49, 0}, false}, {{30, 39}, false}, {{50, 0}, true}, {{-40, -40}, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("{} {}", expected.moved.x, expected.moved.y));
        PointerEvent event;
        event.pressPosition = {300, 200};
        event.position = event.pressPosition + expected.moved;
        EXPECT_EQ(TouchHandler::IsTapMoveSignificant(event), expected.significant);
    }
}

} // namespace

namespace game {
namespace {

/// The camera of the pond, over a pond of 100 by 60 units.
class FollowingCameraTest : public WithPondCamera<EngineTest> {
protected:
    FollowingCameraTest() {
        Root().Bind<GlobalEntitySpawner>();
        camera = MakePondCamera(Root().CreateNode("Pond"))->Get<CameraController>();
    }

    /// A row of the HUD 240 pixels high along the foot of the screen.
    Ref<Node> HudRowAtFoot() {
        AddContent("templates/TestHud.xml", R"(<Node><Canvas/>
                       <Node name="Row" anchor="fill-bottom" size="0 240"><KeepClear margin="0"/></Node></Node>)");
        return Instantiate("TestHud", Root().CreateNode("Hud"))->FindDescendant("Row");
    }

    /// A column of the HUD 200 units wide down the left edge of the screen.
    Ref<Node> HudColumnAtLeft() {
        AddContent("templates/TestColumn.xml", R"(<Node><Canvas/>
                       <Node name="Column" anchor="fill-left" pivot="0 0.5" size="200 0"><KeepClear margin="0"/></Node></Node>)");
        return Instantiate("TestColumn", Root().CreateNode("Hud"))->FindDescendant("Column");
    }

    /// The template "TestEgg": a thing that raises its arrow two units above itself, as a ready egg does.
    void AddEggTemplate() {
        AddContent("templates/TestEgg.xml",
                   R"(<Node><Node name="Arrow" pos="0 2"><RaisedArrow/></Node></Node>)");
    }

    /// Bounds of the pond that stay where they are as the view moves, with the view at `start` and `zoom`.
    void StillPond(const Rect& area, Vec2 start, float zoom) {
        const Ref<WorldBounds> pond = Root().CreateNode("Pond")->Add<WorldBounds>();
        pond->ExpandToContainBounds(area);
        camera->Setup(pond, start, zoom, 8);
    }

    /// A thing that stands in place on the floor, over `area`.
    Ref<Node> FloorThing(const char* name, const Rect& area) {
        const Ref<Node> thing = Root().CreateNode(name);
        thing->Add<BoxCollider>()->SetSize(area.Size());
        thing->Add<SceneEntity>();
        thing->SetPosition(area.Centre());
        return thing;
    }

    /// A part of the HUD that the camera keeps things clear of, from the bottom left in units of the layout.
    struct HudArea {
        const char* name;
        Vec2 pos;
        Vec2 size;
    };
    /// The HUD of a screen made of such parts.
    Ref<Node> HudOf(std::initializer_list<HudArea> areas) {
        std::string xml = "<Node><Canvas/>";
        for (const HudArea& area : areas)
            xml += fmt::format(R"(<Node name="{}" anchor="bottom-left" pivot="0 0" pos="{} {}" size="{} {}">)"
                               R"(<KeepClear margin="0"/></Node>)",
                               area.name, area.pos.x, area.pos.y, area.size.x, area.size.y);
        AddContent("templates/TestButtons.xml", xml + "</Node>");
        return Instantiate("TestButtons", Root().CreateNode("Hud"));
    }

    /// Follows a fish at the middle of the view for a second, then ends following and lets the view settle.
    void FollowAndEnd() {
        const Ref<Node> fish = Root().CreateNode("Fish");
        fish->SetPosition(camera->Position());
        camera->FollowCamera(fish);
        RunFor(1);
        camera->StopFollowCamera();
        RunFor(2.5);
    }

    /// How much of `thing` the named parts of `hud` cover on the screen, in square pixels.
    float UnderHud(const Ref<Node>& thing, const Ref<Node>& hud,
                   std::initializer_list<const char*> names) const {
        const Rect drawn = camera->MainCamera()->WorldToScreen().Bounds(thing->Get<Collider>()->Bounds());
        float sum = 0;
        for (const char* name : names)
            if (const Rect r = drawn.Intersection(hud->FindDescendant(name)->WorldRect()); !r.IsEmpty())
                sum += r.Width() * r.Height();
        return sum;
    }

    Ref<CameraController> camera;
};

// The wheel zooms the pond over the water and over what swims in it, though that belongs to a scene of its
// own, as the hired otter does: over her, the wheel did nothing. Over a screen the wheel is the screen's.
TEST_F(FollowingCameraTest, TheWheelZoomsThePondOverWhatSwimsInItButNotOverAScreen) {
    Input::Attach();
    AddContent("scenes/TestOtter.xml",
               R"(<Scene><Node name="Otter"><BoxCollider size="6 6"/><TouchHandler/></Node></Scene>)");
    AddContent(
        "scenes/TestScreen.xml",
        R"(<Scene><Node name="Screen"><Canvas/><Node name="Card" anchor="fill"><Image/></Node></Node></Scene>)");
    const Ref<Scene> otter = stage->Load("TestOtter");
    const Vec2 middle = Screen::Size() / 2.0f;
    Input::Handle({.motion = {.type = SDL_MOUSEMOTION,
                              .x = static_cast<int>(middle.x),
                              .y = static_cast<int>(middle.y)}});
    const auto wheeled = [&] {
        RunFor(0.5);
        const float before = camera->CurrentZoom();
        Input::Handle({.wheel = {.type = SDL_MOUSEWHEEL, .y = -2}});
        RunFor(1);
        return camera->CurrentZoom() != before;
    };
    RunFor(0.5);
    ASSERT_TRUE(Input::Hovered() && Input::Hovered()->GetScene() == otter)
        << "the pointer rests on the otter";
    EXPECT_TRUE(wheeled()) << "over the otter";
    stage->Load("TestScreen");
    EXPECT_FALSE(wheeled()) << "over a screen";
}

TEST_F(FollowingCameraTest, ANewFishThatIsFollowedStaysClearOfADialoguePanel) {
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->SetPosition({6, 4});
    const Ref<Node> panel = Root().CreateNode("Panel");
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, panel);

    // A fish in the player's hand is followed as it is.
    camera->FollowCamera(fish);
    RunFor(3);
    EXPECT_NEAR(camera->Position().x, 6, 0.01);
    EXPECT_NEAR(camera->Position().y, 4, 0.01);

    // While the guide speaks of a new one, the camera looks lower, so that the fish shows above her panel.
    camera->FollowCamera(fish, true);
    RunFor(3);
    EXPECT_NEAR(camera->Position().y, 4 - camera->InvertedOffsetWhenDialogPanelOnDisplay(), 0.01);
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, panel);
    RunFor(3);
    EXPECT_NEAR(camera->Position().y, 4, 0.01);
}

// A look at something keeps that thing clear of the HUD along the edges of the screen, both as it sets out
// and for a few seconds after, while the HUD may still move, until the player's own hand moves the view.
TEST_F(FollowingCameraTest, ALookKeepsWhatItLooksAtClearOfTheHud) {
    const Ref<Node> row = HudRowAtFoot();
    RunFor(0.1);
    const Vec2 egg{0, -6};
    const auto clearance = [&] {
        // From the top of the row to the foot of what is looked at, in pixels.
        return camera->WorldToScreenPoint(egg).y - row->WorldRect().max.y;
    };
    ASSERT_LT(clearance(), 0) << "at first the egg lies under the row";

    camera->AutoPanSequence({0, 0}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, egg);
    RunFor(1);
    EXPECT_GT(clearance(), 0);
    EXPECT_LT(clearance(), 200) << "no farther than it takes";

    // The row grows, as the guide's panel rises: the egg is brought clear again.
    row->SetSizeDelta({0, 480});
    RunFor(1.5);
    EXPECT_GT(clearance(), 0);

    // Once the player has moved the view, it is theirs.
    camera->PanByDelta({0, 3}, true);
    camera->ReleaseFromMoving();
    RunFor(0.5);
    row->SetSizeDelta({0, 600});
    const Vec2 left = camera->Position();
    RunFor(1.5);
    EXPECT_NEAR(camera->Position().y, left.y, 0.3f);
}

// What only passes along an edge while a look keeps its subject framed, or follows the view, as an idle
// hint's arrow at the edge, does not move the view: an arrow that showed as the view moved, and moved the
// view as it showed, shook it every frame. What the floating tips keep clear of still holds it. What comes to
// stay there, as a panel that opens, is kept clear of as the HUD is.
TEST_F(FollowingCameraTest, ALooksFramingLeavesWhatOnlyPassesAlongTheEdgesOutOfItsGoal) {
    AddContent("templates/TestToast.xml", R"(<Node><Canvas/>
                   <Node name="Toast" anchor="bottom" pivot="0.5 0" size="1000 420" active="false">
                   <KeepClear margin="0"/></Node></Node>)");
    const Ref<Node> row = HudRowAtFoot();
    const Ref<Node> toast = Instantiate("TestToast", Root().CreateNode("Toasts"))->FindDescendant("Toast");
    const Rect screen{{}, Screen::Size()};
    const Vec2 egg{0, -6};
    for (const bool passes : {true, false}) {
        SCOPED_TRACE(passes ? "passes" : "stays");
        toast->Get<KeepClear>()->SetPasses(passes);
        toast->SetActive(false);
        camera->SetPosition({0, 0});
        RunFor(0.1);
        camera->AutoPanSequence({0, 0}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, egg);
        RunFor(1);
        const Vec2 framed = camera->Position();
        ASSERT_GT(camera->WorldToScreenPoint(egg).y, row->WorldRect().max.y);
        ASSERT_LT(camera->WorldToScreenPoint(egg).y, toast->WorldRect().max.y) << "under where it shows";

        // It comes along the foot over the egg, and goes again, while the framing still holds.
        toast->SetActive(true);
        RunFor(0.6);
        EXPECT_EQ(EntityStatusPanel::InterfaceAlongEdges(screen).size(), 2u) << "the tips keep clear of it";
        EXPECT_EQ(EntityStatusPanel::InterfaceAlongEdges(screen, true).size(), passes ? 1u : 2u);
        if (passes)
            EXPECT_LT(glm::distance(camera->Position(), framed), 0.01f);
        else
            EXPECT_GT(camera->WorldToScreenPoint(egg).y, toast->WorldRect().max.y) << "brought clear of it";
        toast->SetActive(false);
        RunFor(0.6);
        if (passes)
            EXPECT_LT(glm::distance(camera->Position(), framed), 0.01f);
    }
}

// A zoom of the player's hand about the middle of the view leaves what lay by its edges where it falls: once
// the zoom comes to rest, a thing that raises its arrow for a tap and lies under the HUD is brought clear of
// it, as the subject of a look is. Where the player's own pan takes it, it stays.
TEST_F(FollowingCameraTest, AZoomThatComesToRestBringsARaisedArrowClearOfTheHud) {
    AddContent("templates/TestHud.xml", R"(<Node><Canvas/>
                   <Node name="Row" anchor="fill-top" size="0 240"><KeepClear margin="0"/></Node></Node>)");
    AddContent("templates/TestChest.xml",
               R"(<Node><Node name="Arrow" pos="0 2"><RaisedArrow/></Node></Node>)");
    const Ref<Node> row = Instantiate("TestHud", Root().CreateNode("Hud"))->FindDescendant("Row");
    const Ref<Node> chest = Instantiate("TestChest", Root().CreateNode("Chest"));
    chest->SetPosition({3, 9});
    RunFor(0.1);
    const auto clearance = [&] {
        // From the top of the arrow, with its bob, to the foot of the row, in pixels.
        return row->WorldRect().min.y - camera->WorldToScreenPoint({3, 11.8f}).y;
    };
    ASSERT_FALSE(camera->IsInView({3, 9})) << "at first the chest is out of view";

    camera->ZoomByScalar(2);
    ASSERT_LT(clearance(), 0) << "the zoom out leaves the chest under the row";
    RunFor(1.5);
    EXPECT_GE(clearance(), -1) << "within the glide's last step";
    EXPECT_LT(clearance(), 60) << "no farther than it takes";
    EXPECT_FALSE(camera->IsWherePanLeftIt());

    // The player pans it under the row again: it is theirs to bring back.
    camera->PanByDelta({0, -4}, true);
    camera->ReleaseFromMoving();
    RunFor(1.5);
    EXPECT_LT(clearance(), 0);
    EXPECT_TRUE(camera->IsWherePanLeftIt());
}

// Following a fish keeps a thing in view that raises its arrow clear of the HUD at the foot, where both fit
// above it: the fish is not the only thing that the view is about. So it does a thing of the floor that is
// not yet ready: as a tapped fish was followed, the eggs below it stayed under the buttons at the foot until
// following ended.
TEST_F(FollowingCameraTest, AFollowKeepsARaisedArrowOrAThingOfTheFloorInViewClearOfTheHud) {
    AddEggTemplate();
    const Ref<Node> row = HudRowAtFoot();
    const struct {
        const char* name;
        bool raised;
        /// Where its foot stands.
        float foot;
    } cases[] = {{"an egg that raises its arrow", true, 3}, {"an egg not yet ready", false, 2.2f}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const Ref<Node> fish = Root().CreateNode("Fish");
        fish->SetPosition({0, 10});
        const Ref<Node> egg = expected.raised ? Instantiate("TestEgg", Root().CreateNode("Egg"))
                                              : FloorThing("Egg", Rect::FromCentre({0, 3}, {1.3f, 1.6f}));
        egg->SetPosition({0, 3});
        const auto clearance = [&] {
            // From the top of the row to the egg's foot, in pixels.
            return camera->WorldToScreenPoint({0, expected.foot}).y - row->WorldRect().max.y;
        };
        camera->TeleportTo(fish->Position());
        RunFor(0.1);
        ASSERT_LT(clearance(), 0) << "looking straight at the fish leaves the egg under the row";
        camera->FollowCamera(fish);
        RunFor(3);
        EXPECT_GE(clearance(), -1) << "within the glide's last step";
        EXPECT_LT(clearance(), 60) << "no farther than it takes";
        EXPECT_GT(camera->WorldToScreenPoint(fish->Position()).y, row->WorldRect().max.y)
            << "the fish shows too";
        EXPECT_TRUE(camera->IsAtRest(4)) << "following is not a move that anything waits for";
        camera->StopFollowCamera();
        RunFor(1);
        EXPECT_GE(clearance(), -1);
        EXPECT_TRUE(camera->IsAtRest(4));
        egg->Destroy();
        fish->Destroy();
        RunFor(3);
    }
}

// A grown fish reaches well past the size of a thing that a look keeps clear: followed with its middle just
// clear of the HUD at the foot, it lay half under the row, as under the guide's panel. All of what is pressed
// of it is kept clear.
TEST_F(FollowingCameraTest, AFollowKeepsAllOfALargeThingClearOfTheHud) {
    const Ref<Node> row = HudRowAtFoot();
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->Add<BoxCollider>()->SetSize({6, 10});
    fish->SetPosition({0, 0});
    const auto clearance = [&] {
        // From the top of the row to the foot of the fish, in pixels.
        return camera->WorldToScreenPoint({0, -5}).y - row->WorldRect().max.y;
    };
    camera->TeleportTo(fish->Position());
    RunFor(0.1);
    ASSERT_GT(camera->WorldToScreenPoint({0, -1.2f}).y, row->WorldRect().max.y)
        << "looking straight at it, a thing of the usual size would show clear of the row";
    ASSERT_LT(clearance(), 0) << "but the foot of this one lies under the row";
    camera->FollowCamera(fish);
    RunFor(3);
    EXPECT_GE(clearance(), -1) << "within the glide's last step";
    EXPECT_LT(clearance(), 120) << "no farther than it takes";
}

// A look is not at rest until it has all but reached its end, nor is the zoom back after it while the size
// still changes.
TEST_F(FollowingCameraTest, ALookIsAtRestOnlyOnceItHasAllButEnded) {
    camera->AutoPanZoomSequence({10, 0}, 1.5f, 1, Ease::Linear);
    RunFor(0.5);
    EXPECT_FALSE(camera->IsAtRest(4));
    RunFor(0.6);
    EXPECT_TRUE(camera->IsAtRest(4));
    camera->ResetPanAndZoomCamera(1, 1, false, false);
    RunFor(0.5);
    EXPECT_FALSE(camera->IsAtRest(4));
    RunFor(0.6);
    EXPECT_TRUE(camera->IsAtRest(4));
    // The same size again leaves the view where it is: nothing to wait for, and it ends at once.
    camera->ResetPanAndZoomCamera(1, 1, false, false);
    EXPECT_FALSE(camera->IsMovingOnItsOwn());
    Step(2);
    EXPECT_TRUE(camera->IsAtRest(4));
}

// A move of the camera that is asked for while the player's finger is down waits for it to lift, so that
// what was pressed is still under it at the release; so does following, but for following what the press
// drags, and a reset asked for meanwhile comes after the move that it ends.
TEST_F(FollowingCameraTest, NothingMovesTheCameraWhileAPressIsDown) {
    Input::Attach();
    const auto button = [this](uint32_t type) {
        Input::Handle({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = 640, .y = 360}});
        Step();
    };
    button(SDL_MOUSEBUTTONDOWN);
    camera->AutoPanZoomSequence({10, 0}, 1, 0.5f, true, true);
    RunFor(1);
    EXPECT_EQ(camera->Position(), Vec2(0, 0));
    camera->ResetPanAndZoomCamera(1, 0.5f, false, false);
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->SetPosition({-6, 4});
    RunFor(1);
    EXPECT_EQ(camera->Position(), Vec2(0, 0));
    EXPECT_TRUE(camera->IsAutoSequencePlaying()) << "the move waits; it was not cut short";

    button(SDL_MOUSEBUTTONUP);
    RunFor(1);
    EXPECT_NEAR(camera->Position().x, 10, 0.01) << "the move plays on once the finger lifts";
    EXPECT_FALSE(camera->LockCamera);

    // Following stops where it is for as long as the finger stays down.
    camera->FollowCamera(fish);
    button(SDL_MOUSEBUTTONDOWN);
    RunFor(1);
    EXPECT_NEAR(camera->Position().x, 10, 0.01);
    button(SDL_MOUSEBUTTONUP);
    RunFor(3);
    EXPECT_NEAR(camera->Position().x, -6, 0.05);

    // What the press drags, and the camera follows from then on, is followed while the finger is down.
    camera->StopFollowCamera();
    button(SDL_MOUSEBUTTONDOWN);
    fish->SetPosition({6, 4});
    camera->FollowCamera(fish);
    RunFor(3);
    EXPECT_NEAR(camera->Position().x, 6, 0.05);
    button(SDL_MOUSEBUTTONUP);
}

// A screen that hid the row at the foot closes over the view that it left: the row comes back over an egg
// that is ready, and once told, the camera brings the egg's arrow clear of it.
TEST_F(FollowingCameraTest, ARowThatComesBackAtTheFootHasWhatRaisesItsArrowBroughtClearOfIt) {
    AddEggTemplate();
    Instantiate("TestEgg", Root().CreateNode("Egg"))->SetPosition({0, -6});
    RunFor(1);
    const Vec2 rested = camera->Position();
    const Ref<Node> row = HudRowAtFoot();
    const auto clearance = [&] { return camera->WorldToScreenPoint({0, -6}).y - row->WorldRect().max.y; };
    RunFor(1);
    ASSERT_LT(clearance(), 0) << "the row came back over the egg";
    EXPECT_EQ(camera->Position(), rested) << "nothing moves the view until it is told";

    camera->LookAgainAtRaisedArrows();
    RunFor(1.5);
    EXPECT_GE(clearance(), -1) << "within the glide's last step";
    EXPECT_LT(clearance(), 60) << "no farther than it takes";
}

/// A thing of the pond that counts its taps, and takes its own drags while it is `draggable`.
class Tappable final : public Component, public ITouchTarget {
public:
    bool IsAcceptingDrags(const PointerEventPtr&) override { return draggable; }
    void OnTap(const PointerEventPtr&) override { ++taps; }

    bool draggable = false;
    int taps = 0;
};

// A touch that pans the camera from a thing of the pond is still a tap on it if the finger hardly moved; a
// thing that takes the drag itself, as a decoration that is moved, is not also tapped where it is let go
// over itself.
TEST_F(FollowingCameraTest, ADragIsATapOnlyWhereItPannedTheCameraAndHardlyMoved) {
    Input::Attach();
    const auto mouse = [this](uint32_t type, Vec2 point) {
        SendMouse(type, point);
        Step();
    };
    // Beyond the distance at which a press becomes a drag, and short of the one that makes it no tap.
    ASSERT_FALSE(TouchHandler::IsTapMoveSignificant({.position = {16, 0}}));
    const Ref<Node> thing = Root().CreateNode("Thing");
    const Ref<Tappable> target = thing->Add<Tappable>();
    thing->Add<TouchHandler>();
    thing->Add<BoxCollider>()->SetSize({4, 4});
    const struct {
        const char* name;
        bool draggable;
        float moved;
        int taps;
    } cases[] = {{"a tap", false, 0, 1},
                 {"a short pan of the camera", false, 16, 1},
                 {"a long pan of the camera", false, 120, 0},
                 {"a tap on a thing that can be dragged", true, 0, 1},
                 {"a short drag of the thing itself", true, 16, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->TeleportTo({0, 0});
        RunFor(0.5);
        target->draggable = c.draggable;
        target->taps = 0;
        const Vec2 from = camera->WorldToScreenPoint({0, 0});
        mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int step = 1; step <= 10; ++step)
            mouse(SDL_MOUSEMOTION, from + Vec2(c.moved * static_cast<float>(step) / 10, 0));
        const Vec2 end = from + Vec2(c.moved, 0);
        ASSERT_TRUE(thing->Get<BoxCollider>()->Contains(camera->ScreenToWorldPoint(end)))
            << "let go over the thing";
        mouse(SDL_MOUSEBUTTONUP, end);
        RunFor(0.5);
        EXPECT_EQ(target->taps, c.taps);
    }
}

// A creature dragged high in the pond takes the view with it, and the floor under the HUD. Let go, the view
// stays where the drag led it, as after a pan: what lies under the HUD then is the player's to bring back,
// and the camera does not pull the view away from where they just put the creature.
TEST_F(FollowingCameraTest, WhereTheDragOfAFollowedCreatureLedTheViewItRestsAsAfterAPan) {
    AddEggTemplate();
    const Ref<Node> row = HudRowAtFoot();
    Instantiate("TestEgg", Root().CreateNode("Egg"))->SetPosition({0, 3});
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->SetPosition({0, 3});
    fish->Add<Tappable>()->draggable = true;
    fish->Add<TouchHandler>();
    fish->Add<BoxCollider>()->SetSize({4, 4});
    Input::Attach();
    RunFor(0.1);
    const Vec2 from = camera->WorldToScreenPoint({0, 3});
    const auto mouse = [this](uint32_t type, Vec2 point) {
        SendMouse(type, point);
        Step();
    };
    // The finger takes the fish up; the fish takes the drag itself, so the pond is not panned.
    mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int step = 1; step <= 5; ++step)
        mouse(SDL_MOUSEMOTION, from - Vec2(0, 20.0f * static_cast<float>(step)));
    camera->FollowCamera(fish);
    fish->SetPosition({0, 10});
    RunFor(3);
    ASSERT_FALSE(camera->IsWherePanLeftIt()) << "no pan of the pond while the fish was dragged";
    // The finger lifts, and the drag's end stops the follow within the same frame.
    SendMouse(SDL_MOUSEBUTTONUP, from - Vec2(0, 100));
    camera->StopFollowCamera();
    Step();
    const Vec2 left = camera->Position();
    ASSERT_LT(camera->WorldToScreenPoint({0, 3}).y, row->WorldRect().max.y)
        << "the drag took the egg under the row";
    RunFor(2);
    EXPECT_TRUE(camera->IsWherePanLeftIt());
    EXPECT_LT(glm::distance(camera->Position(), left), 0.01f) << "the view stays where the drag led it";

    // Followed after a tap, the view is the camera's own, and the floor is brought clear as following ends.
    camera->FollowCamera(fish);
    RunFor(3);
    camera->StopFollowCamera();
    RunFor(2);
    EXPECT_FALSE(camera->IsWherePanLeftIt());
    EXPECT_GE(camera->WorldToScreenPoint({0, 3}).y - row->WorldRect().max.y, -1);
}

// A panel that opens for a thing barely in view, as a chest by the edge of the screen, first brings the thing
// into the open, even where the player's own pan took it there, as the panel answers their press on it; a
// thing that shows well enough stays where it is.
// An idle hint brought its fish clear of the HUD as the player reached for a ready egg, and the tap meant for
// the egg opened the pot that the move put there. A thing is brought clear before it is asked for only while
// nothing else in view raises its arrow to ask for a tap; a thing that raises its own is still brought clear.
TEST_F(FollowingCameraTest, AThingIsBroughtClearBeforeItIsAskedForOnlyWhileNothingElseInViewAsksForATap) {
    AddEggTemplate();
    const Ref<Node> row = HudRowAtFoot();
    const Ref<Node> egg = Instantiate("TestEgg", Root().CreateNode("Egg"));
    egg->SetPosition({8, 0});
    RunFor(0.1);
    const Vec2 fish{-4, -6};
    const auto clearance = [&](Vec2 at) { return camera->WorldToScreenPoint(at).y - row->WorldRect().max.y; };
    ASSERT_LT(clearance(fish), 0) << "at first the fish lies under the row";

    EXPECT_FALSE(camera->BringClear(fish)) << "the player may be reaching for the egg";
    RunFor(1.5);
    EXPECT_EQ(camera->Position(), Vec2(0, 0));

    // The egg under the row asks for its own tap, and is brought clear.
    egg->SetPosition({4, -6});
    RunFor(0.1);
    EXPECT_TRUE(camera->BringClear({4, -6}));
    RunFor(1.5);
    EXPECT_GT(clearance({4, -6}), 0);

    // With nothing raising its arrow, the fish is brought clear.
    egg->Destroy();
    RunFor(3);
    camera->TeleportTo({0, 0});
    RunFor(0.1);
    ASSERT_LT(clearance(fish), 0);
    EXPECT_TRUE(camera->BringClear(fish));
    RunFor(1.5);
    EXPECT_GT(clearance(fish), 0);
}

// Where no place of the view leaves every thing that raises its arrow clear of the HUD, as two eggs, one
// under the row along the top and one under the row at the foot, the view settles at the best place that it
// finds from where it set out. Sought afresh from each step of the way, the best place moved on with the
// view, which chased it across the room, taking a gift from under the finger that the tutorial's hand was on.
TEST_F(FollowingCameraTest, WhereNoPlaceLeavesAllClearTheViewSettlesRatherThanChaseTheBest) {
    AddContent("templates/TestRows.xml", R"(<Node><Canvas/>
                   <Node name="Foot" anchor="fill-bottom" size="0 300"><KeepClear margin="0"/></Node>
                   <Node name="Top" anchor="fill-top" size="0 300"><KeepClear margin="0"/></Node></Node>)");
    AddEggTemplate();
    Instantiate("TestRows", Root().CreateNode("Hud"));
    for (const Vec2 at : {Vec2{-9, 6.5f}, Vec2{-3, -7.5f}, Vec2{5, 5}, Vec2{10, -6}})
        Instantiate("TestEgg", Root().CreateNode("Egg"))->SetPosition(at);
    RunFor(0.1);
    camera->LookAgainAtRaisedArrows();
    RunFor(1.5);
    const Vec2 settled = camera->Position();
    RunFor(1.4);
    EXPECT_LT(glm::distance(camera->Position(), settled), 0.05f) << "from " << settled.x << ", " << settled.y;
}

// Where what a look is about stands high in a room and a thing that raises its arrow stands low, and the room
// between the HUD's rows is too short for both, as on a tall screen with gifts high in a room and a ready egg
// on its floor, the view widens as far as it takes to show both, within its limits; not where both fit
// already, nor where no zoom within the limits would show both.
TEST_F(FollowingCameraTest, WhereWhatALookMustShowDoesNotFitBetweenTheHudsRowsTheViewWidens) {
    AddContent("templates/TestRows.xml", R"(<Node><Canvas/>
                   <Node name="Foot" anchor="fill-bottom" size="0 300"><KeepClear margin="0"/></Node>
                   <Node name="Top" anchor="fill-top" size="0 300"><KeepClear margin="0"/></Node></Node>)");
    AddEggTemplate();
    const Ref<Node> rows = Instantiate("TestRows", Root().CreateNode("Hud"));
    const Ref<Node> egg = Instantiate("TestEgg", Root().CreateNode("Egg"));
    const Vec2 gift{0, 4};
    const struct {
        const char* name;
        float eggAt;
        bool widens;
    } cases[] = {
        {"both fit at the zoom asked", -1, false},
        {"the egg too far below for that zoom", -3.5f, true},
        {"the egg too far below for any zoom within the limits", -7, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        camera->SetCurrentZoom(1);
        camera->ZoomByScalar(1);
        egg->SetPosition({0, expected.eggAt});
        RunFor(0.1);
        camera->AutoPanSequence({0, 0}, 0.3f, Ease::Linear, CameraController::KEEP_ZOOM, gift);
        RunFor(2.5);
        // From the foot of the top row to the top of the gift, with the hand over it, and from the foot of
        // the egg to the top of the row at the foot, in pixels.
        const float giftClear = rows->FindDescendant("Top")->WorldRect().min.y -
                                camera->WorldToScreenPoint(gift + Vec2(0, 1.2f)).y;
        const float eggClear =
            camera->WorldToScreenPoint(egg->Position()).y - rows->FindDescendant("Foot")->WorldRect().max.y;
        EXPECT_GE(giftClear, -1) << "what the look is about shows first";
        EXPECT_EQ(camera->CurrentZoom() > 1.01f, expected.widens) << camera->CurrentZoom();
        EXPECT_LE(camera->CurrentZoom(), 1.4f) << "a little wider at most";
        if (expected.eggAt > -7)
            EXPECT_GE(eggClear, -1);
        EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
        RunFor(2);
    }

    // A later look that keeps the zoom which a widening left does not widen from there again: the view crept
    // out to the camera's limit, look by look.
    camera->TeleportTo({0, 0});
    camera->SetCurrentZoom(1);
    camera->ZoomByScalar(1);
    egg->SetPosition({0, -3.5f});
    camera->AutoPanSequence({0, 0}, 0.3f, Ease::Linear, CameraController::KEEP_ZOOM, gift);
    RunFor(2.5);
    ASSERT_GT(camera->CurrentZoom(), 1.01f);
    egg->SetPosition({0, -5.5f});
    camera->AutoPanSequence({0, 0}, 0.3f, Ease::Linear, CameraController::KEEP_ZOOM, gift);
    RunFor(2.5);
    EXPECT_LE(camera->CurrentZoom(), 1.4f);
}

/// A thing of the pond that swims about, and which the camera leaves to make its own way.
class Swimmer final : public SceneEntity {
public:
    bool FramedWithFloor() const override { return false; }
};

// Once following ends, the things that stand on the floor in view, as an egg on its nest or an old chest, are
// brought clear of the HUD's buttons, wherever they stand in the view: the floor that was brought clear
// reached only the middle 70 % of the view, and an egg by the left edge stayed behind the camera and friends
// buttons. Where the pond's edge leaves no room to show it clear, it is taken out of the view rather than
// left half under a button; what swims about makes its own way.
TEST_F(FollowingCameraTest, OnceFollowingEndsTheThingsOfTheFloorInViewEndClearOfTheHudOrOutOfTheView) {
    const Ref<Node> column = HudColumnAtLeft();
    // The view is 16 units high and about 28 wide.
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    const float leftmost = -50 + camera->ScreenToWorldPoint(Screen::Size()).x;
    const struct {
        const char* name;
        float viewAt;
        bool swims;
        bool shows;
    } cases[] = {
        {"with room to its left", 0, false, true},
        {"by the pond's left edge", leftmost, false, false},
        {"a thing that swims", 0, true, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const Ref<Node> egg = Root().CreateNode("Egg");
        egg->Add<BoxCollider>()->SetSize({2, 2});
        if (expected.swims)
            egg->Add<Swimmer>();
        else
            egg->Add<SceneEntity>();
        const Ref<Node> pot = Root().CreateNode("Pot");
        pot->Add<BoxCollider>()->SetSize({2, 2});
        pot->Add<SceneEntity>();
        camera->TeleportTo({expected.viewAt, 0});
        const Vec2 start = camera->Position();
        // The egg 1.5 units from the left edge, under the column; the pot in the middle, clear of it.
        egg->SetPosition(camera->ScreenToWorldPoint({0, 0}) + Vec2(1.5f, 4));
        pot->SetPosition({start.x, -4});
        RunFor(0.1);
        const auto drawn = [&] {
            return camera->MainCamera()->WorldToScreen().Bounds(egg->Get<Collider>()->Bounds());
        };
        ASSERT_GT(drawn().Intersection(column->WorldRect()).Width(), 0)
            << "at first the egg lies under the column";
        const Ref<Node> fish = Root().CreateNode("Fish");
        fish->SetPosition(start);
        camera->FollowCamera(fish);
        RunFor(1);
        camera->StopFollowCamera();
        RunFor(2.5);
        const Rect egged = drawn();
        const Rect screen{{}, Screen::Size()};
        if (expected.swims) {
            EXPECT_NEAR(camera->Position().x, start.x, 0.01f) << "the view stays";
        } else if (expected.shows) {
            EXPECT_GE(egged.min.x, column->WorldRect().max.x - 1) << "clear of the column";
            EXPECT_LE(egged.max.x, screen.max.x) << "in view";
        } else {
            EXPECT_LE(egged.max.x, 1) << "out of the view";
        }
        EXPECT_TRUE(screen.Contains(camera->WorldToScreenPoint(pot->Position()))) << "the pot stays in view";
        EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
        egg->Destroy();
        pot->Destroy();
        fish->Destroy();
        RunFor(3);
    }
}

// Once following ends, the move that brings a thing of the floor up from the foot of the screen brings others
// into the view with it, as eggs beyond the foot by the left edge: each of those too ends clear of the HUD,
// or out of the view, rather than where the move left it, behind the buttons along the edge.
TEST_F(FollowingCameraTest, WhatTheFloorsMoveBringsIntoViewEndsClearOfTheHudToo) {
    const Ref<Node> column = HudColumnAtLeft();
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    RunFor(0.1);
    // The view is 16 units high, its foot at -8. A bed of the floor in the middle, cut by the foot; an egg by
    // the left edge, wholly below the foot and below the column.
    const Ref<Node> bed = FloorThing("Bed", Rect::FromCentre({0, -7.9f}, {6, 2}));
    const Ref<Node> egg =
        FloorThing("Egg", Rect::FromCentre({camera->ScreenToWorldPoint({0, 0}).x + 1.5f, -9.3f}, {2, 2}));
    RunFor(0.1);
    const Rect screen{{}, Screen::Size()};
    const auto drawn = [&](const Ref<Node>& thing) {
        return camera->MainCamera()->WorldToScreen().Bounds(thing->Get<Collider>()->Bounds());
    };
    ASSERT_LT(drawn(egg).max.y, 0) << "at first the egg lies below the view";
    ASSERT_LT(drawn(bed).min.y, 0) << "and the bed across its foot";
    const Ref<Node> fish = Root().CreateNode("Fish");
    camera->FollowCamera(fish);
    RunFor(1);
    camera->StopFollowCamera();
    RunFor(2.5);
    EXPECT_GE(drawn(bed).min.y, 0) << "the bed shows whole";
    const Rect egged = drawn(egg).Intersection(screen);
    if (!egged.IsEmpty())
        EXPECT_GE(egged.min.x, column->WorldRect().max.x - 1) << "the egg is clear of the column";
    EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
}

// The floor across the foot of a wide screen, as a release left it: a ready egg by the mission button, and
// the eggs beside it under that button and the book's, with a thing of the floor high under the counters that
// no place shows clear with them. The place that brought the ready egg clear left the others under the
// buttons, and once following ended the view settled there.
TEST_F(FollowingCameraTest, OnceFollowingEndsEggsUnderTheButtonsBesideAReadyOneEndClearToo) {
    // The HUD of that screen, at 1280 by 720, each area from the bottom left in units of the layout.
    const Ref<Node> hud = HudOf({
        {"Coins", {70, 955}, {354, 100}},
        {"Diamonds", {444, 955}, {294, 100}},
        {"Level", {1321, 960}, {396, 92}},
        {"Settings", {1716, 883}, {128, 129}},
        {"Guide", {177, 712}, {1092, 249}},
        {"Column", {76, 67}, {128, 261}},
        {"Missions", {1326, 66}, {155, 155}},
        {"Book", {1476, 72}, {149, 149}},
        {"Count", {1420, 24}, {234, 72}},
    });
    AddContent("templates/TestReadyEgg.xml", R"(<Node>
        <Node name="Shell" pos="0 0.75"><BoxCollider size="1.3 1.6"/></Node>
        <Node name="Arrow" pos="0 1.9"><RaisedArrow/></Node></Node>)");
    StillPond(Rect{{-4.6f, -33.3f}, {67.3f, 2.5f}}, {29.87f, -10.8f}, 0.8f);
    const Ref<Node> ready = Instantiate("TestReadyEgg", Root().CreateNode("Ready"));
    ready->Add<SceneEntity>();
    ready->SetPosition({33, -17.36f});
    const std::vector<Ref<Node>> eggs{FloorThing("Egg", {{34.05f, -17.64f}, {35.35f, -16.04f}}),
                                      FloorThing("Egg", {{35.75f, -17.75f}, {37.05f, -16.15f}})};
    FloorThing("High", {{19.9f, -5.8f}, {25.1f, -4.6f}});
    FloorThing("Pot", {{29.4f, -17.61f}, {31.6f, -15.71f}});
    FloorThing("Plant", {{24.55f, -17.89f}, {26.75f, -15.69f}});
    FloorThing("Plant", {{37.5f, -17.89f}, {39.7f, -15.69f}});
    RunFor(0.1);
    const auto under = [&] {
        float sum = 0;
        for (const Ref<Node>& egg : eggs)
            sum += UnderHud(egg, hud, {"Missions", "Book", "Count"});
        return sum;
    };
    ASSERT_GT(under(), 1000) << "at first the eggs lie under the buttons";
    FollowAndEnd();
    EXPECT_LT(under(), 100) << "within the glide's last step";
    EXPECT_TRUE(camera->IsInView(ready->Position())) << "the ready egg stays in view";
    EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
}

// A log at the surface is a prop that fish sit on, and no more. Once following ends, as a release ended it,
// the view leaves it above the top of the screen, where the pot on the floor below stays clear of the shop
// button: no place shows both clear. Counted as a thing of the floor, the log, beyond the edge and among the
// counters, outweighed the pot, and the view took the pot under the button for as long as it stayed.
TEST_F(FollowingCameraTest, OnceFollowingEndsThePotStaysClearOfTheButtonsRatherThanALogAtTheSurface) {
    // The HUD of that screen, at 1280 by 720, each area from the bottom left in units of the layout: the bar
    // of counters holds them, and the diamond counter its count and its plus, as they do in the game.
    const Ref<Node> hud = HudOf({
        {"Counters", {78, 964}, {674, 84}},
        {"Coins", {78, 964}, {360, 84}},
        {"Diamonds", {452, 964}, {300, 84}},
        {"Count", {538, 972}, {172, 68}},
        {"Plus", {688, 974}, {64, 64}},
        {"Level", {1290, 950}, {420, 112}},
        {"Settings", {1724, 891}, {112, 112}},
        {"Camera", {84, 207}, {112, 112}},
        {"Friends", {84, 75}, {112, 112}},
        {"Decorate", {1052, 80}, {132, 132}},
        {"Shop", {1196, 80}, {132, 132}},
        {"Badge", {1220, 158}, {108, 54}},
        {"Missions", {1334, 74}, {138, 138}},
        {"Book", {1428, 32}, {218, 203}},
    });
    Root().Bind<PeloraGameData>();
    Root().Bind<LogEntityPool>();
    // The view is 16 units high, 45 pixels to the unit, against the room's sides. The log mostly beyond the
    // top of the screen; the pot's foot 560 pixels below the log's top, where the HUD's rows leave 500.
    StillPond(Rect{{-14.5f, -30}, {14.5f, 30}}, {0, 0}, 1);
    const Ref<Node> log = Root().CreateNode("Log");
    log->Add<BoxCollider>()->SetSize({5.2f, 1.2f});
    log->Add<LogEntity>();
    log->SetPosition({-3.38f, 7.91f});
    const Ref<Node> pot = FloorThing("Pot", {{3.53f, -3.91f}, {5.73f, -2.02f}});
    FloorThing("Egg", {{11.16f, -4.49f}, {12.47f, -2.89f}});
    RunFor(0.1);
    const auto underButtons = [&] { return UnderHud(pot, hud, {"Decorate", "Shop", "Missions"}); };
    ASSERT_GT(camera->MainCamera()->WorldToScreen().Bounds(log->Get<Collider>()->Bounds()).max.y,
              Screen::Size().y)
        << "at first the log reaches beyond the top";
    ASSERT_EQ(underButtons(), 0) << "and the pot is clear";
    FollowAndEnd();
    EXPECT_LT(underButtons(), 100) << "within the glide's last step";
    EXPECT_TRUE(camera->IsInView(pot->Position())) << "the pot stays in view";
    EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
}

// Each thing of the floor counts as one, whatever its size: an egg under the column at the left edge is
// brought clear into the view, though that takes a large decoration by the column at the right a little under
// it. By their areas, the decoration outweighed the egg, which stayed half under its column or went out of
// the view.
TEST_F(FollowingCameraTest, OnceFollowingEndsASmallThingOfTheFloorCountsAsMuchAsALargeOne) {
    const Ref<Node> column = HudColumnAtLeft();
    AddContent("templates/TestRight.xml", R"(<Node><Canvas/>
                   <Node name="Right" anchor="fill-right" pivot="1 0.5" size="200 0"><KeepClear margin="0"/></Node></Node>)");
    Instantiate("TestRight", Root().CreateNode("Hud"));
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    RunFor(0.1);
    // The egg 89 pixels from the left edge; the decoration's right side 60 pixels short of the right column.
    const Vec2 left = camera->ScreenToWorldPoint({0, 0});
    const float pixel = camera->ScreenToWorldPoint({1, 0}).x - left.x;
    const Ref<Node> egg = FloorThing("Egg", Rect::FromCentre({left.x + 89 * pixel, 0}, {1.3f, 1.6f}));
    const float rightSide = left.x + (Screen::Size().x - column->WorldRect().Width() - 60) * pixel;
    FloorThing("Decoration", Rect::FromCentre({rightSide - 1.5f, 0}, {3, 3}));
    RunFor(0.1);
    const auto drawn = [&] {
        return camera->MainCamera()->WorldToScreen().Bounds(egg->Get<Collider>()->Bounds());
    };
    ASSERT_LT(drawn().min.x, column->WorldRect().max.x) << "at first the egg lies under the column";
    const Ref<Node> fish = Root().CreateNode("Fish");
    camera->FollowCamera(fish);
    RunFor(1);
    camera->StopFollowCamera();
    RunFor(2.5);
    EXPECT_GE(drawn().min.x, column->WorldRect().max.x - 1) << "clear of the column";
    EXPECT_LE(drawn().max.x, Screen::Size().x) << "in view";
}

// A chest that opens brings out its eggs one after another: the first asks for a look at itself, and the look
// that each one after it asks for is refused while that one plays. They raise their arrows as the look sets
// out, as an egg that comes ready on the way does, one of them under the buttons by the left edge, where the
// look and the zoom back after it, which nothing else moves the view through, left it for two seconds. The
// look seeks its place again with them, and turns toward it from where the view stands, without a leap.
TEST_F(FollowingCameraTest, ALookBringsClearWhatRaisesItsArrowAsItGoes) {
    AddEggTemplate();
    const Ref<Node> column = HudColumnAtLeft();
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    RunFor(0.1);
    const struct {
        const char* name;
        float raisedAfter;
    } cases[] = {{"as the look sets out", 0}, {"half way", 0.5f}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        RunFor(0.1);
        // The egg is 1.5 units from the left edge, under the column, and stays there as the look goes down.
        const Vec2 egg = camera->ScreenToWorldPoint({0, 0}) + Vec2(1.5f, 4);
        const Vec2 first{0, -3};
        camera->AutoPanZoomSequence(first, 1, 1, true, true, first);
        Ref<Node> raised;
        const auto raise = [&] {
            raised = Instantiate("TestEgg", Root().CreateNode("Egg"));
            raised->SetPosition(egg);
        };
        if (expected.raisedAfter == 0)
            raise();
        float longestStep = 0;
        for (int frame = 0; frame < 63; ++frame) {
            if (!raised && frame * FRAME >= expected.raisedAfter)
                raise();
            const Vec2 before = camera->Position();
            Step();
            longestStep = std::max(longestStep, glm::distance(camera->Position(), before));
        }
        ASSERT_FALSE(camera->IsAutoSequencePlaying());
        const auto drawn = [&] {
            return camera->MainCamera()->WorldToScreen().Bounds(
                raised->GetInChildren<RaisedArrow>()->WorldArea());
        };
        const auto clear = [&] {
            return drawn().min.x >= column->WorldRect().max.x - 1 || drawn().max.x <= 0;
        };
        EXPECT_TRUE(clear()) << "clear of the column, or out of the view, as the look ends";
        EXPECT_LT(longestStep, 0.2f) << "it leapt";
        camera->ResetPanAndZoomCamera(1, 1, false, false);
        RunFor(1.1f);
        EXPECT_TRUE(clear()) << "and through the zoom back";
        const Rect screen{{}, Screen::Size()};
        EXPECT_TRUE(screen.Contains(camera->WorldToScreenPoint(first))) << "the look's egg shows";
        raised->Destroy();
        RunFor(3);
    }
}

// What raises its arrow with its middle just beyond the view is weighed where a move of the view brings it
// in: the move that took one such thing clear of the column at the left brought the other in under it, as
// nothing that the view weighed stood there, as a festival's chest beside the room came in under the offer's
// timer while a fish was followed. So once a zoom has come to rest.
TEST_F(FollowingCameraTest, AFramingBringsNothingThatRaisesItsArrowInFromBeyondTheViewUnderTheHud) {
    AddEggTemplate();
    const Ref<Node> column = HudColumnAtLeft();
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    RunFor(0.1);
    const float left = camera->ScreenToWorldPoint({0, 0}).x;
    // One under the column, 1.5 units from the edge; the other with its middle half a unit beyond it, where
    // the move that takes the first clear of the column brings it in under the column.
    const Vec2 feet[] = {{left + 1.5f, 0}, {left - 0.5f, 0}};
    const struct {
        const char* name;
        bool follow;
    } cases[] = {{"following a fish", true}, {"once a zoom has come to rest", false}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        std::vector<Ref<Node>> raised;
        for (const Vec2 foot : feet) {
            raised.push_back(Instantiate("TestEgg", Root().CreateNode("Chest")));
            raised.back()->SetPosition(foot);
        }
        const Ref<Node> fish = Root().CreateNode("Fish");
        RunFor(0.1);
        ASSERT_FALSE(camera->IsInView(raised[1]->GetInChildren<RaisedArrow>()->WorldArea().Centre()))
            << "at first the middle of the second is out of the view";
        if (expected.follow)
            camera->FollowCamera(fish);
        else
            camera->LookAgainAtRaisedArrows();
        RunFor(3);
        for (const Ref<Node>& thing : raised) {
            const Rect drawn = camera->MainCamera()->WorldToScreen().Bounds(
                thing->GetInChildren<RaisedArrow>()->WorldArea());
            EXPECT_TRUE(drawn.min.x >= column->WorldRect().max.x - 1 || drawn.max.x <= 0)
                << "clear of the column or out of the view: " << drawn.min.x << " to " << drawn.max.x;
        }
        EXPECT_TRUE(camera->IsInView(fish->Position())) << "the fish shows";
        if (expected.follow)
            camera->StopFollowCamera();
        for (const Ref<Node>& thing : raised)
            thing->Destroy();
        fish->Destroy();
        RunFor(3);
    }
}

// Once following ends, a thing of the floor that no place shows clear of the row at the foot, as at the foot
// of the pond, is taken out of the view across its side where the room goes on there; not where that would
// leave half of the screen to the rock beyond the room, with the room and all that the player presses there
// in a corner: the view stays on the room. A framing that brought what it looked at clear of a card over the
// middle of the screen, or the floor out of the view, left some 60 % of the screen on the rock.
TEST_F(FollowingCameraTest, OnceFollowingEndsTheViewDoesNotLeaveMostOfTheScreenBeyondTheRooms) {
    HudRowAtFoot();
    // The view is 16 units high and about 28 wide, on the foot of the pond, the row over its lowest 5.3.
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, -22}, 1);
    const struct {
        const char* name;
        float roomWidth;
        bool stays;
    } cases[] = {
        {"the room goes on beside the view", 100, false},
        {"the rock begins just beyond the view", 30, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const Ref<Node> room = Root().CreateNode("Room");
        room->Add<BoxCollider>()->SetSize({expected.roomWidth, 60});
        const PondRooms rooms = MakePondRooms({room->Get<BoxCollider>()});
        camera->TeleportTo({0, -22});
        const Vec2 start = camera->Position();
        const Ref<Node> egg = FloorThing("Egg", Rect::FromCentre({0, -28.5f}, {2, 2}));
        const Ref<Node> fish = Root().CreateNode("Fish");
        fish->SetPosition(start);
        RunFor(0.1);
        camera->FollowCamera(fish);
        RunFor(1);
        camera->StopFollowCamera();
        RunFor(2.5);
        const float moved = std::abs(camera->Position().x - start.x);
        if (expected.stays)
            EXPECT_LT(moved, 0.01f) << "the view stays on the room";
        else
            EXPECT_FALSE(camera->IsInView(egg->Position())) << "the egg is taken out of the view";
        EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
        egg->Destroy();
        fish->Destroy();
        room->Destroy();
        RunFor(3);
    }
}

TEST_F(FollowingCameraTest, AThingBarelyInViewIsBroughtIntoTheOpenForItsPanel) {
    const struct {
        const char* name;
        float x;
        bool panned;
        bool brought;
    } cases[] = {
        {"a fifth of it in view at the right edge", 14.7f, false, true},
        {"a fifth of it in view where the player panned", 14.7f, true, true},
        {"most of it in view", 13.5f, false, false},
        {"wholly out of view", 20, false, false},
    };
    // The view is 16 units high and about 28 wide; its right edge stands at 14.2.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        if (expected.panned) {
            camera->PanByDelta({0.001f, 0}, false);
            RunFor(0.5);
        }
        const Rect chest = Rect::FromCentre({expected.x, 0}, {1.5f, 1.5f});
        const float right = camera->ScreenToWorldPoint(Screen::Size()).x;
        EXPECT_EQ(camera->BringIntoOpen(chest), expected.brought);
        RunFor(1.5);
        if (expected.brought) {
            EXPECT_LE(chest.max.x, camera->ScreenToWorldPoint(Screen::Size()).x);
            EXPECT_FALSE(camera->BringIntoOpen(chest)) << "once in the open, it stays";
        } else {
            EXPECT_NEAR(camera->ScreenToWorldPoint(Screen::Size()).x, right, 0.01f);
        }
        // Until the view is no longer kept as it was brought.
        RunFor(2.5);
    }
}

// A zoom back asked for while a look still plays cuts the look short, and is a zoom back all the same: as
// the look's end cleared what it was, the player's own pan was held through it, and the framing it leaves
// to come after was not counted as a move still to come.
TEST_F(FollowingCameraTest, AZoomBackThatCutsALookShortIsAZoomBack) {
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    RunFor(0.1);
    const Vec2 subject{10, -3};
    camera->AutoPanZoomSequence(subject, 1, 1, false, false, subject);
    RunFor(0.3);
    ASSERT_TRUE(camera->IsAutoSequencePlaying()) << "the look still plays";
    camera->ResetPanAndZoomCamera(1.2f, 1, false, false);
    EXPECT_TRUE(camera->IsResetSequencePlaying());
    RunFor(1.1f);
    EXPECT_FALSE(camera->IsResetSequencePlaying()) << "once it has ended";
}

// A zoom back to the zoom that the view already has, as after a look that kept its zoom, ends at once: the
// framing that follows the look brings an egg that it left under a button clear well within the second that
// a zoom back takes, and the view comes to rest for what asks for a press. Played out, it held the view still
// for that second with the egg under the button. One with a way to go still takes its time.
TEST_F(FollowingCameraTest, AZoomBackWithNoWayToGoLetsTheFramingAfterALookBeginAtOnce) {
    AddEggTemplate();
    const Ref<Node> column = HudColumnAtLeft();
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    const struct {
        const char* name;
        float zoomBack;
        bool atOnce;
    } cases[] = {
        {"to the zoom it has", 1, true},
        {"to a hair's breadth from it", 1.0005f, true},
        {"to a wider zoom", 1.2f, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        camera->SetCurrentZoom(1);
        camera->ZoomByScalar(1);
        RunFor(0.1);
        const Vec2 first{0, -3};
        camera->AutoPanZoomSequence(first, 1, 1, true, true, first);
        RunFor(1.05f);
        ASSERT_FALSE(camera->IsAutoSequencePlaying()) << "the look has ended";
        // An egg comes ready 1.5 units from the left edge, under the column, as the zoom back is asked for.
        const Ref<Node> egg = Instantiate("TestEgg", Root().CreateNode("Egg"));
        egg->SetPosition(camera->ScreenToWorldPoint({0, 0}) + Vec2(1.5f, 4));
        const auto clear = [&] {
            const Rect drawn =
                camera->MainCamera()->WorldToScreen().Bounds(egg->GetInChildren<RaisedArrow>()->WorldArea());
            return drawn.min.x >= column->WorldRect().max.x - 1 || drawn.max.x <= 0;
        };
        ASSERT_FALSE(clear());
        camera->ResetPanAndZoomCamera(expected.zoomBack, 1, false, false);
        RunFor(0.5f);
        EXPECT_EQ(camera->IsResetSequencePlaying(), !expected.atOnce);
        if (expected.atOnce) {
            EXPECT_TRUE(clear()) << "brought clear within half the second";
            EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
        } else {
            EXPECT_NEAR(camera->MainCamera()->OrthographicSize(), 8.8f, 0.2f) << "half way out";
            EXPECT_FALSE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
        }
        RunFor(2);
        EXPECT_FALSE(camera->IsResetSequencePlaying());
        EXPECT_NEAR(camera->CurrentZoom(), expected.zoomBack, 0.001f);
        EXPECT_TRUE(clear()) << "and once the zoom back has ended";
        egg->Destroy();
        RunFor(3);
    }
}

// The zoom back after a look narrows the view about its middle, which takes a thing by the foot of the view
// that raises its arrow, as a ready egg below a menu's tray, back under the tray: the framing that keeps it
// clear goes on through the zoom back, rather than wait out its second with the egg under the tray, whether
// the look had ended or the zoom back cut it short. The zoom keeps its own time.
TEST_F(FollowingCameraTest, TheZoomBackAfterALookKeepsWhatRaisesItsArrowClearAsItNarrowsTheView) {
    AddEggTemplate();
    const Ref<Node> row = HudRowAtFoot();
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1.3f);
    const Ref<Node> egg = Instantiate("TestEgg", Root().CreateNode("Egg"));
    const struct {
        const char* name;
        float lookZoom;
        float zoomBackAfter;
        bool cutShort;
    } cases[] = {{"after the look", 1.3f, 0.6f, false}, {"cutting the look short", 1, 0.3f, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        camera->SetCurrentZoom(1.3f);
        camera->ZoomByScalar(1);
        // The egg's foot stands just above the row while the view is this wide, and below it once it has
        // narrowed about the same middle.
        egg->SetPosition({4, -5});
        RunFor(0.1);
        const auto clearance = [&] {
            const Rect drawn =
                camera->MainCamera()->WorldToScreen().Bounds(egg->GetInChildren<RaisedArrow>()->WorldArea());
            return drawn.min.y - row->WorldRect().max.y;
        };
        const Vec2 gift{0, 0};
        camera->AutoPanZoomSequence(gift, expected.lookZoom, 0.5f, true, true, gift);
        RunFor(expected.zoomBackAfter);
        ASSERT_EQ(camera->IsAutoSequencePlaying(), expected.cutShort);
        ASSERT_GE(clearance(), -1) << "the look keeps it clear";
        camera->ResetPanAndZoomCamera(1, 1, false, false);
        float under = 0;
        for (int frame = 0; frame < 75; ++frame) {
            Step();
            if (clearance() < -1)
                under += FRAME;
            if (frame == 30)
                EXPECT_GT(camera->MainCamera()->OrthographicSize(), 8.2f) << "the zoom back takes its time";
        }
        EXPECT_LT(under, 0.1f) << "under the row for so long";
        EXPECT_FALSE(camera->IsResetSequencePlaying());
        EXPECT_NEAR(camera->MainCamera()->OrthographicSize(), 8, 0.01f);
        EXPECT_GE(clearance(), -1);
        RunFor(3);
    }
}

// Several callers ask for looks of their own, as new things do one after another, and each zooms back after
// its own wait. A refused look's zoom back leaves alone the look that plays, whether it comes while that
// look plays or while its zoom back does; so does the zoom back of a look that a later one has taken over
// since, as a panel's that closes while the next thing is looked at. Where the later look holds no locks, as
// the pan to a gate, the zoom back comes once it has ended, and until then the view is not at rest.
TEST_F(FollowingCameraTest, AZoomBackLeavesAloneTheLookThatIsNotItsOwn) {
    StillPond(Rect{{-50, -30}, {50, 30}}, {0, 0}, 1);
    enum class Second { Refused, Locked, WithoutLocks };
    const struct {
        const char* name;
        Second second;
        // When the second look is asked for, and when each caller zooms back, the first look being asked
        // for at once and each look taking a second.
        float secondAsked;
        float firstBack;
        float secondBack;
        // When one of the looks still plays, not cut short, and by when all is at rest, zoomed back; and
        // until when, from the first zoom back, it is not at rest, where that is known.
        float looking;
        float restedBy;
        float notAtRestUntil;
    } cases[] = {
        {"refused, zoomed back as the look plays", Second::Refused, 0.2f, 1, 0.7f, 0.95f, 2.05f, 0},
        {"refused, zoomed back as the look's zoom back plays", Second::Refused, 0.4f, 1, 1.4f, 0.95f, 2.05f,
         0},
        {"taken after the first, which is zoomed back meanwhile", Second::Locked, 1.1f, 1.5f, 2.1f, 1.9f,
         3.15f, 0},
        {"taken without locks after the first, which is zoomed back meanwhile", Second::WithoutLocks, 1.1f,
         1.5f, 99, 1.9f, 3.15f, 3},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        camera->TeleportTo({0, 0});
        camera->SetCurrentZoom(1);
        camera->ZoomByScalar(1);
        RunFor(0.1);
        const LookTicket first = camera->AutoPanZoomSequence({-10, 0}, 0.7f, 1, true, true);
        ASSERT_TRUE(first.Taken());
        std::optional<LookTicket> second;
        bool firstBack = false;
        bool secondBack = false;
        for (float now = 0; now < expected.restedBy; now += FRAME) {
            if (!second && now >= expected.secondAsked) {
                if (expected.second == Second::WithoutLocks) {
                    camera->AutoPanSequence({10, 0}, 1);
                    second = LookTicket();
                } else {
                    second = camera->AutoPanZoomSequence({10, 0}, 0.7f, 1, true, true);
                    ASSERT_EQ(second->Taken(), expected.second == Second::Locked);
                }
            }
            if (!firstBack && now >= expected.firstBack) {
                camera->ResetPanAndZoomCamera(first, 1, 1, false, false);
                firstBack = true;
            }
            if (!secondBack && now >= expected.secondBack) {
                camera->ResetPanAndZoomCamera(*second, 1, 1, false, false);
                secondBack = true;
            }
            if (std::abs(now - expected.looking) < FRAME / 2) {
                EXPECT_TRUE(camera->IsAutoSequencePlaying() && !camera->IsResetSequencePlaying())
                    << "the look plays on";
                EXPECT_EQ(camera->LockCamera && camera->LockZoom, expected.second != Second::WithoutLocks)
                    << "and holds the player's hand where its own caller has yet to zoom it back";
            }
            if (now >= expected.firstBack && now < expected.notAtRestUntil)
                ASSERT_FALSE(camera->IsAtRest(CameraController::AT_REST_PIXELS)) << "at " << now;
            Step();
        }
        EXPECT_FALSE(camera->IsMovingOnItsOwn()) << "the zoom back was not begun again";
        EXPECT_NEAR(camera->CurrentZoom(), 1, 0.001f);
        EXPECT_NEAR(camera->Position().x, expected.second == Second::Refused ? -10 : 10, 0.1f);
        EXPECT_FALSE(camera->LockCamera || camera->LockZoom);
    }
}

} // namespace
} // namespace game
