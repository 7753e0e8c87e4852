/*
 * Sends SDL mouse or finger events to TouchManager and CameraManager and checks which of them
 * answers a press, drag, pinch, wheel turn or pan. TouchFixture loads SCENE, finds both managers
 * in it and registers the camera for touches on the water. Handlers made by Note() write their
 * word into `heard` and return whether they take the touch, so the order of words is the order of
 * calls. Sending an event also runs a step, so a test can read the result on its next line.
 */
#include "engine/render/Screen.h"
#include "foundation/input/CameraManager.h"
#include "foundation/input/PerspectiveCamera.h"
#include "foundation/input/TouchManager.h"
#include "support/EngineTest.h"

#include <SDL_events.h>

namespace foundation {
namespace {

/// At the nearest zoom a square screen of 1000 pixels shows 100 units, so the stone spans pixels 400 to 600.
/// A panel covers the top tenth.
constexpr char SCENE[] = R"(
<Scene>
  <Node name="Camera"><Camera/><PerspectiveCamera fieldOfView="90"/></Node>
  <Node name="Water" size="5000"><TouchArea/></Node>
  <Node name="Stone" size="20"><TouchArea/></Node>
  <Node name="Hud"><Canvas/><Node name="Panel" anchor="0 0.9 1 1"><Image/></Node></Node>
  <Node name="Managers"><TouchInstaller/><TouchManager touchScreen="{}"/><CameraManager/></Node>
</Scene>)";

// Looks for both managers on its own node, so it has to share the Managers node with them.
struct TouchInstaller final : Installer {
    void InstallBindings(Context& context) override {
        context.BindInstance(GetNode().Get<TouchManager>());
        context.BindInstance(GetNode().Get<CameraManager>());
    }
};

// The node is hit anywhere in its world rectangle. The water's 5000 units reach far beyond the 100
// in view, so a press beside the stone still lands on it.
struct TouchArea final : Component, IHitShape {
    bool Contains(Vec2 point) const override { return GetNode().WorldRect().Contains(point); }
};

const RegisterComponent<TouchInstaller, TouchArea> REGISTERED;

class TouchFixture : public EngineTest {
protected:
    explicit TouchFixture(bool touchScreen) : _touchScreen(touchScreen) {
        Screen::Set({1000, 1000});
        Input::Attach();
        // The scene is a format string: its one {} becomes true or false. Any other brace added to
        // SCENE would have to be doubled.
        AddContent("scenes/Touches.xml", fmt::format(SCENE, touchScreen));
        const Ref<Scene> scene = stage->Load("Touches");
        touches = scene->Find<TouchManager>();
        camera = scene->Find<CameraManager>();
        stone = scene->FindNode("Stone");
        camera->RegisterForAllTouches(scene->FindNode("Water"));
        camera->ManualStart(0, {});
        Step(2);
    }

    /// Points are pixels from the top left.
    void Down(Vec2 point, int finger = 0) { Send(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, point, finger); }
    void Move(Vec2 point, int finger = 0) { Send(SDL_MOUSEMOTION, SDL_FINGERMOTION, point, finger); }
    void Up(Vec2 point, int finger = 0) { Send(SDL_MOUSEBUTTONUP, SDL_FINGERUP, point, finger); }

    // The half second lets the zoom play out before a test reads the camera.
    void Wheel(int notches) {
        Input::Handle({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}});
        RunFor(0.5);
    }

    // With `takes` false the handler is still heard, but the touch is offered further down.
    TouchManager::Handler Note(std::string word, bool takes = true) {
        return [this, word, takes](Vec2) {
            heard += word + " ";
            return takes;
        };
    }

    static Vec3 CameraPosition() { return PerspectiveCamera::Main()->Position(); }

    Ref<TouchManager> touches;
    Ref<CameraManager> camera;
    Ref<Node> stone;
    std::string heard;

private:
    // A finger's place is a fraction of the screen, so pixel 500 is sent as 0.5; the 1000 must
    // match the size given to Screen::Set(). The mouse sends whole pixels and ignores `finger`.
    void Send(uint32_t mouseType, uint32_t fingerType, Vec2 point, int finger) {
        const Vec2Int pixel(point);
        if (_touchScreen)
            Input::Handle(
                {.tfinger = {
                     .type = fingerType, .fingerId = finger, .x = point.x / 1000, .y = point.y / 1000}});
        else if (mouseType == SDL_MOUSEMOTION)
            Input::Handle({.motion = {.type = mouseType, .x = pixel.x, .y = pixel.y}});
        else
            Input::Handle(
                {.button = {.type = mouseType, .button = SDL_BUTTON_LEFT, .x = pixel.x, .y = pixel.y}});
        Step();
    }

    bool _touchScreen;
};

struct OnePointerTest : TouchFixture, testing::WithParamInterface<bool> {
    OnePointerTest() : TouchFixture(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(MouseAndFinger, OnePointerTest, testing::Bool());

struct MouseTest : TouchFixture {
    MouseTest() : TouchFixture(false) {}
};

struct FingersTest : TouchFixture {
    FingersTest() : TouchFixture(true) {}
};

// The camera's place lies between 3 and 7: it hears the press before a handler at 3 and after one
// at 7. Whoever takes the press also gets its end, so "up" stays silent when the camera has taken
// it.
TEST_P(OnePointerTest, APressGoesDownThePrioritiesUntilItIsTaken) {
    const Subscription listening = camera->OnButtonDown.Subscribe([&] { heard += "camera "; });
    // The exchange empties `heard`, so an expectation sees the words of its own tap and none from
    // before.
    const auto tap = [&](Vec2 point = {500, 500}) {
        Down(point);
        Up(point);
        return std::exchange(heard, {});
    };
    touches->RegisterDownButtonAction(*stone, Note("down"), 3);
    touches->RegisterUpButtonAction(*stone, Note("up"), 7);
    EXPECT_EQ(tap(), "camera ");
    touches->RegisterGameEntityTouches(*stone, Note("down"), Note("up"), {}, 7);
    EXPECT_EQ(tap(), "down up ");
    touches->RegisterDownButtonAction(*stone, Note("declined", false), 7);
    EXPECT_EQ(tap(), "declined camera ");

    // Pixel 50 is within the panel's top 100. The water lies behind it, so without the panel the
    // camera would be heard.
    EXPECT_EQ(tap({500, 50}), "") << "on the panel";
    touches->EnableTouches(false);
    EXPECT_EQ(tap(), "");
}

TEST_P(OnePointerTest, APressThatEndsElsewhereIsCancelled) {
    touches->RegisterGameEntityTouches(*stone, Note("down"), Note("up"), Note("drag"), 7);
    touches->RegisterCancelledButtonAction(*stone, Note("cancel"), 7);
    // The stone ends at pixel 600: the press at 595 is on it and the release at 605 is off it. No
    // move is sent between them, so "drag" is not heard.
    Down({595, 500});
    Up({605, 500});
    EXPECT_EQ(heard, "down cancel ");
}

TEST_P(OnePointerTest, ADeclinedDragPansTheCamera) {
    touches->RegisterGameEntityTouches(*stone, Note("down"), Note("up"), Note("drag", false), 7);
    Down({500, 500});
    Move({550, 500});
    Move({650, 500});
    Up({650, 500});
    RunFor(1);
    // The handler is asked once, at the first move; after it declines, the camera has the drag.
    EXPECT_EQ(heard, "down drag ");
    // The plane that the finger holds is twice as far off as the world.
    EXPECT_NEAR(CameraPosition().x, -20, 0.01);
}

// The stone's Ref turns false once the node is destroyed, so the handler answers true and the
// press counts as taken. The move and release that follow must find no trace of the stone's
// handlers.
TEST_F(MouseTest, AHandlerMayDestroyItsOwnNode) {
    touches->RegisterGameEntityTouches(
        *stone,
        [&](Vec2) {
            stone->DestroyNow();
            return !stone;
        },
        Note("up"), {}, 7);
    Down({500, 500});
    Move({550, 500});
    Up({550, 500});
    EXPECT_FALSE(stone);
    EXPECT_EQ(heard, "");
}

// The camera starts at its nearest, z -50. Two notches back bring it to -55; ten forward would
// pass the start, so it stops at -50 and tells of the nearest limit.
TEST_F(MouseTest, TheWheelZoomsWithinItsLimits) {
    const Subscription nearest = camera->OnZoomMin.Subscribe([&] { heard += "nearest "; });
    const Subscription farthest = camera->OnZoomMax.Subscribe([&] { heard += "farthest "; });
    Move({500, 500});
    Wheel(-2);
    EXPECT_NEAR(CameraPosition().z, -55, 0.01);
    Wheel(10);
    EXPECT_NEAR(CameraPosition().z, -50, 0.01);
    Wheel(-1000);
    EXPECT_EQ(camera->GetZoomLevel(), 1);
    EXPECT_EQ(heard, "nearest farthest ");
}

// The fingers close from 600 to 590 pixels apart, which must take the camera more than 2 units
// back from -50. Finger 0 stays down to the end.
TEST_F(FingersTest, ClosingTwoFingersMovesTheCameraBack) {
    Down({200, 500}, 0);
    Down({800, 500}, 1);
    Move({790, 500}, 1);
    Step(3);
    Up({790, 500}, 1);
    RunFor(1);
    EXPECT_LT(CameraPosition().z, -52);
}

TEST_F(MouseTest, PansKeepTheViewWithinTheMap) {
    // The map is 200 wide and 80 high, and the view 100 square. Around the origin that leaves 100
    // - 50 = 50 for x, so the 80 asked for is cut to 50.
    camera->SetDragBoundaries({{100, 100}, {300, 180}});
    camera->PanToPosition({80, 30, -500}, false, false);
    RunFor(3.1);
    // The map is lower than the view, which is therefore centred on it.
    EXPECT_LT(glm::distance(CameraPosition(), Vec3(50, 0, -50)), 0.01);

    // A map 120 wide leaves 60 - 50 = 10. The snap works at once: no time runs before x is read.
    camera->SetDragBoundaries({{0, 0}, {120, 120}});
    camera->CheckToSnapCameraBackInBounds();
    EXPECT_NEAR(CameraPosition().x, 10, 0.01);
}

// The first pass lets the pan run out; the second turns the wheel, which ends the pan early and
// must release the lock as well. The targets lie on opposite sides, so the second pan has a way to
// go.
TEST_F(MouseTest, ALockedPanShutsDragsOutOnlyWhileItRuns) {
    Move({500, 500});
    for (const bool cutShort : {false, true}) {
        camera->PanToPosition({cutShort ? -80 : 80, 0, 0}, false, true);
        RunFor(0.2);
        EXPECT_FALSE(camera->OnDrag({}));
        if (cutShort)
            Wheel(-1);
        else
            RunFor(3);
        EXPECT_TRUE(camera->OnDrag({}));
    }
}

} // namespace
} // namespace foundation
