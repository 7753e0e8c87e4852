#include "engine/input/Input.h"
#include "game/aquapedia/info/AquapediaNavigationBar.h"
#include "support/UiTest.h"

#include <SDL2/SDL.h>

namespace game {
namespace {

/// A page that is swiped across, by the mouse or on a touch screen by fingers.
class SwipeFixture : public UiTest {
protected:
    explicit SwipeFixture(bool touchScreen) : _touchScreen(touchScreen) {
        Show(fmt::format(
            R"(<Node name="Page" anchor="fill"><UISwipeListener boundsParent="#" touchScreen="{}"/></Node>)",
            touchScreen));
        swipes = Get<UISwipeListener>("Page");
        swipes->SetMenuActive(true);
        swipes->OnSwipeComplete.Add(_listener.get(), [this](int direction) { heard.push_back(direction); });
    }

    /// One pointer from one point to another, over a few frames.
    void Swipe(Vec2 from, Vec2 to) {
        if (_touchScreen) {
            Finger(SDL_FINGERDOWN, 0, from);
            Finger(SDL_FINGERMOTION, 0, (from + to) / 2.0f);
            Finger(SDL_FINGERUP, 0, to);
        } else {
            Drag(from, to);
        }
    }
    void Finger(uint32_t type, SDL_FingerID finger, Vec2 point) {
        const Vec2 share = point / Vec2{1920, 1080};
        Input::Handle(
            {.tfinger = {.type = type, .touchId = 1, .fingerId = finger, .x = share.x, .y = 1 - share.y}});
        Step();
    }

    Ref<UISwipeListener> swipes;
    std::vector<int> heard;

private:
    bool _touchScreen;
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

struct SwipeTest : SwipeFixture, testing::WithParamInterface<bool> {
    SwipeTest() : SwipeFixture(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(MouseAndFinger, SwipeTest, testing::Bool());

struct TouchScreenSwipeTest : SwipeFixture {
    TouchScreenSwipeTest() : SwipeFixture(true) {}
};

TEST_P(SwipeTest, ASidewaysSwipeLongEnoughTurnsThePage) {
    Swipe({500, 500}, {1200, 520});
    Swipe({1200, 500}, {500, 480});
    // Too short, more up than across, or while the menu is closed.
    Swipe({500, 500}, {540, 500});
    Swipe({500, 200}, {700, 900});
    swipes->SetMenuActive(false);
    Swipe({500, 500}, {1200, 500});
    EXPECT_THAT(heard, testing::ElementsAre(-1, 1));
}

// A swipe that sets out on a screen laid over the page, as a popup's button, is that screen's: the page
// stays. One that sets out on the page still turns it, though it ends over the popup.
TEST_P(SwipeTest, ASwipeThatSetsOutOnAPopupAboveDoesNotTurnThePage) {
    AddContent("scenes/Popup.xml", R"(<Node from="Screen" order="5">
                                        <Node name="Button" anchor="0 0 0.5 1"><Solid/><Button/></Node>
                                      </Node>)");
    stage->Load("Popup");
    Step();
    Swipe({500, 500}, {1500, 500});
    Swipe({1500, 500}, {500, 500});
    EXPECT_THAT(heard, testing::ElementsAre(1));
}

// The first finger's swipe does not count once a second finger is down, and the mouse is not read.
TEST_F(TouchScreenSwipeTest, ASecondFingerMakesNoSwipe) {
    Finger(SDL_FINGERDOWN, 0, {500, 500});
    Finger(SDL_FINGERDOWN, 1, {600, 700});
    Finger(SDL_FINGERMOTION, 0, {1200, 500});
    Finger(SDL_FINGERUP, 0, {1200, 500});
    Finger(SDL_FINGERUP, 1, {600, 700});
    EXPECT_THAT(heard, testing::IsEmpty());
    Drag({500, 500}, {1200, 500});
    EXPECT_THAT(heard, testing::IsEmpty());
}

} // namespace
} // namespace game
