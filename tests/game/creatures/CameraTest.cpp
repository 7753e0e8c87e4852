#include "engine/render/Screen.h"
#include "game/creatures/camera/TouchHandler.h"
#include "support/EngineTest.h"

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
