/*
 * Binds scene loading, navigation, input and the two sprite configs in the base constructor, so
 * they are in place before a derived fixture binds its own screen.
 */
#include "game/hud/HudTest.h"

#include "foundation/scenes/SceneLoader.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/InputControls.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"

namespace game {

HudTest::HudTest() {
    Root().Bind<SceneLoader>().As<ISceneLoader>();
    Root().Bind<SceneNavigationController>();
    Root().Bind<ChildControllerManager>();
    Root().Bind<InputControls>();
    Root().Bind<BackButtonProvider>();
    Root().BindInstance(Content::LoadConfig<ItemSprites>());
    Root().BindInstance(Content::LoadConfig<CurrencySprites>());
}

void HudTest::PressBack() {
    // Raised on the input action, not on a consumer, so registration with BackButtonProvider
    // decides who hears it.
    Get<InputControls>()->BackButton().Performed.Raise();
}

} // namespace game
