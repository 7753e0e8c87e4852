/*
 * Registers the menu controllers, the two notification managers and the support centre's back
 * button with the game's context, from which the other classes receive them by injection. A
 * service that a menu injects has to be bound here or by another installer.
 */
#include "game/menus/ChildMenus.h"
#include "game/menus/DebugMenu.h"
#include "game/menus/EarlyAccess.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NotificationSettings.h"
#include "game/menus/Notifications.h"
#include "game/menus/Settings.h"
#include "game/menus/Shelf.h"
#include "game/menus/SupportDesk.h"

namespace game {
namespace {

/// Binds the menus' services for one game.
class MenusInstaller final : public Installer {
public:
    static void Describe(Fields<MenusInstaller>&) {}

    void InstallBindings(Context& context) override {
        context.Bind<NotificationManager>();
        context.Bind<PeloraSharedNotificationManager>();
        context.Bind<SettingsSceneController>();
        context.Bind<MainMenuController>();
        context.Bind<ShelfController>();
        context.Bind<FriendsMenuController>();
        context.Bind<CameraMenuController>();
        context.Bind<AbilityMenuController>();
        context.Bind<EarlyAccessController>();
        // These two are marked Eager, unlike the bindings above, so they are not left waiting for
        // another object to ask for them.
        context.Bind<DebugMenuController>().Eager();
        context.Bind<SupportCentreBackButton>().Eager();
    }
};

const RegisterComponent<MenusInstaller> REGISTERED;

} // namespace
} // namespace game
