/*
 * Registers the scene loading, navigation and popup controllers that the shop's screens are
 * resolved from in the context it is given; WheelTest calls it before it starts the game.
 */
#include "game/shop/ShopFixture.h"

#include "engine/data/Content.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/shell/GameConfiguration.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/shop/NeedMoreCash.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPopups.h"

namespace game {

void BindShopScreens(Context& root) {
    root.Bind<SceneLoader>().As<ISceneLoader>();
    root.Bind<SceneNavigationController>();
    root.Bind<ChildControllerManager>();
    // Loaded at the moment of binding, so the content must already be readable when this is
    // called.
    root.BindInstance(Content::LoadConfig<GameConfiguration>());
    root.Bind<NeedMoreCashController>();
    root.Bind<ShopMenuController>();
    root.Bind<PopupLimiter>();
    root.Bind<ShopPackPopupController>();
    root.Bind<LTOController>();
}

} // namespace game
