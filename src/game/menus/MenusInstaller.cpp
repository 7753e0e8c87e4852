#include "game/menus/MainMenu.h"
#include "game/menus/NotificationSettings.h"
#include "game/menus/Settings.h"

namespace game {
namespace {

/// Binds the menus' services for one game.
class MenusInstaller final : public Installer {
public:
    static void Describe(Fields<MenusInstaller>&) {}

    void InstallBindings(Context& context) override {
        context.Bind<PeloraSharedNotificationManager>();
        context.Bind<SettingsSceneController>();
        context.Bind<MainMenuController>();
    }
};

const RegisterComponent<MenusInstaller> REGISTERED;

} // namespace
} // namespace game
