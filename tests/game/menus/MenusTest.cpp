#include "game/menus/Settings.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

TEST(SettingsDates, AreTheDaysOfTheCalendarInGreenwich) {
    struct Case {
        uint32_t seconds;
        const char* date;
    };
    // 23:30 on the 31st in Greenwich is already the 1st further east, and still the 31st in the west.
    for (const Case& c :
         std::vector<Case>{{0, "01/01/1970"}, {1'767'223'800, "31/12/2025"}, {1'767'225'600, "01/01/2026"}})
        EXPECT_EQ(SettingsSceneController::FormatDate(c.seconds), c.date) << c.seconds;
}

} // namespace
