/*
 * Registers the drag cursor manager, the decorate menu and the decoration prefab factory in the
 * given context; only the menu is bound eagerly.
 */
#include "game/world/decor/DecorMapInstaller.h"

#include "foundation/assets/AddressablePrefabFactory.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"

namespace game {

void InstallDecorateMode(Context& context) {
    context.Bind<DecorCursorManager>();
    context.Bind<DecorMenuController>().Eager();
    context.Bind<AddressablePrefabFactory<DecorDisplay>>();
}

} // namespace game
