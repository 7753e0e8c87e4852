#include "game/menus/Settings.h"
#include "support/EngineTest.h"

#include <cstdlib>

using namespace game;

namespace {

/// Locales of its own, made from the C library's sources into the test's folder, so that the test needs
/// none to be installed on the machine. The desktop's locale variables are put back afterwards.
class SettingsDates : public EngineTest {
protected:
    SettingsDates() {
        for (const char* name : {"LOCPATH", "LC_ALL", "LC_TIME", "LANG"})
            if (const char* value = std::getenv(name))
                _kept.emplace_back(name, value);
            else
                _kept.emplace_back(name, std::nullopt);
        for (const char* locale : {"en_US", "en_GB", "de_DE"}) {
            const std::string command =
                fmt::format("localedef -i {0} -f UTF-8 '{1}/{0}.UTF-8' 2>&1", locale, TempDir().string());
            if (std::system(command.c_str()) != 0)
                ADD_FAILURE() << "could not make the locale " << locale
                              << ": localedef and the sources of Debian's 'locales' package are needed";
        }
        setenv("LOCPATH", TempDir().c_str(), 1);
    }
    ~SettingsDates() override {
        for (const auto& [name, value] : _kept)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

    static void UseDesktopLocale(const char* name) {
        unsetenv("LC_ALL");
        unsetenv("LC_TIME");
        setenv("LANG", name, 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _kept;
};

// 2 January, which a month-first reader must not take for 1 February; and 23:30 on the 31st in Greenwich,
// which is already the 1st further east, and still the 31st in the west.
constexpr uint32_t SECOND_OF_JANUARY = 1'767'312'000;
constexpr uint32_t LATE_ON_NEW_YEARS_EVE = 1'767'223'800;

TEST_F(SettingsDates, AreTheDaysOfTheCalendarInGreenwichInTheLocalesShortForm) {
    struct Case {
        const char* locale;
        uint32_t seconds;
        const char* date;
    };
    for (const Case& c : std::vector<Case>{{"en_US.UTF-8", SECOND_OF_JANUARY, "01/02/2026"},
                                           {"en_US.UTF-8", LATE_ON_NEW_YEARS_EVE, "12/31/2025"},
                                           {"en_US.UTF-8", 0, "01/01/1970"},
                                           {"en_GB.UTF-8", SECOND_OF_JANUARY, "02/01/26"},
                                           {"en_GB.UTF-8", LATE_ON_NEW_YEARS_EVE, "31/12/25"},
                                           {"de_DE.UTF-8", SECOND_OF_JANUARY, "02.01.2026"},
                                           // The C library's own, for a desktop that names no locale.
                                           {"C", SECOND_OF_JANUARY, "01/02/26"}})
        EXPECT_EQ(SettingsSceneController::FormatDate(c.seconds, c.locale), c.date)
            << c.locale << " " << c.seconds;
}

TEST_F(SettingsDates, FollowTheDesktopsLocale) {
    UseDesktopLocale("en_GB.UTF-8");
    EXPECT_EQ(SettingsSceneController::FormatDate(SECOND_OF_JANUARY), "02/01/26");
    UseDesktopLocale("en_US.UTF-8");
    EXPECT_EQ(SettingsSceneController::FormatDate(SECOND_OF_JANUARY), "01/02/2026");
    // The date alone follows a locale given for dates.
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    EXPECT_EQ(SettingsSceneController::FormatDate(SECOND_OF_JANUARY), "02.01.2026");
    // A locale that the desktop names but lacks writes the date as the C library does.
    setenv("LC_ALL", "xx_XX.UTF-8", 1);
    EXPECT_EQ(SettingsSceneController::FormatDate(SECOND_OF_JANUARY), "01/02/26");
}

} // namespace
