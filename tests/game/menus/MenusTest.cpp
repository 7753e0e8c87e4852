#include "engine/io/Preferences.h"
#include "game/menus/NotificationSettings.h"
#include "game/menus/Settings.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class NotificationSettingsTest : public EngineTest {
protected:
    NotificationSettingsTest() {
        Root().Bind<Preferences>();
        Root().Bind<PeloraSharedNotificationManager>();
        preferences = Root().Resolve<Preferences>();
        manager = Root().Resolve<PeloraSharedNotificationManager>();
        preferences->DeleteKey(KEY);
    }

    static constexpr std::string_view KEY = PeloraSharedNotificationManager::EGG_NOTIFICATIONS_ENABLED;
    Ref<Preferences> preferences;
    Ref<PeloraSharedNotificationManager> manager;
};

TEST_F(NotificationSettingsTest, ASwitchNeverTouchedIsOnAndEachPressFlipsIt) {
    EXPECT_TRUE(manager->NotificationIsEnabled(KEY));
    manager->CheckAndChangeNotificationSetting(KEY);
    EXPECT_EQ(preferences->GetInt(KEY, -1), 0);
    EXPECT_FALSE(manager->NotificationIsEnabled(KEY));
    manager->CheckAndChangeNotificationSetting(KEY);
    EXPECT_EQ(preferences->GetInt(KEY, -1), 1);
    EXPECT_TRUE(manager->NotificationIsEnabled(KEY));
}

TEST_F(NotificationSettingsTest, AValueOtherThanOnOrOffCountsAsOffAndIsLeftAlone) {
    preferences->SetInt(KEY, 7);
    EXPECT_FALSE(manager->NotificationIsEnabled(KEY));
    manager->CheckAndChangeNotificationSetting(KEY);
    EXPECT_EQ(preferences->GetInt(KEY, -1), 7);
}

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
