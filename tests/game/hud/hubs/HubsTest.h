#pragma once

#include "foundation/scenes/SceneLoader.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/GameConfiguration.h"
#include "game/shell/InputControls.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/shop/NeedMoreCash.h"
#include "game/world/WorldTest.h"

namespace game {

/// The pond's things with the real scenes of their hubs over them.
class HubsTest : public WorldTest {
protected:
    /// Starts the world, and binds what a hub's scene needs.
    void StartHubs() {
        StartWorld();
        if (!Root().Offers<ISceneLoader>())
            Root().Bind<SceneLoader>().As<ISceneLoader>();
        if (!Root().Offers<SceneNavigationController>())
            Root().Bind<SceneNavigationController>();
        if (!Root().Offers<ChildControllerManager>())
            Root().Bind<ChildControllerManager>();
        if (!Root().Offers<InputControls>())
            Root().Bind<InputControls>();
        if (!Root().Offers<BackButtonProvider>())
            Root().Bind<BackButtonProvider>();
        if (!Root().Offers<GameConfiguration>())
            Root().BindInstance(Content::LoadConfig<GameConfiguration>());
        if (!Root().Offers<NeedMoreCashController>())
            Root().Bind<NeedMoreCashController>();
    }

    /// Loads a hub's scene through its controller.
    template <class Controller>
    std::shared_ptr<Controller> LoadHub() {
        const auto hub = Root().Create<Controller>();
        Await(hub->ShowUI({}));
        return hub;
    }

    bool Heard(const std::string& sound) const { return std::ranges::count(sounds->played, sound) > 0; }

    /// The back button, as the player presses it.
    void PressBack() { Get<InputControls>()->BackButton().Performed.Raise(); }
};

} // namespace game
