#pragma once

#include "game/shell/BackButtonProvider.h"
#include "game/shell/InputControls.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPurchaseHandler.h"
#include "game/world/WorldTest.h"

namespace game {

/// The pond's things with the real scenes of their hubs over them.
class HubsTest : public WorldTest {
protected:
    /// Binds what the hubs' scenes need, with the shop behind their spend buttons, and starts the world.
    void StartHubs() {
        BindShopScreens(Root());
        Root().Bind<InputControls>();
        Root().Bind<BackButtonProvider>();
        BindTable<ShopListItem>("[]");
        BindTable<ShopPackItem>("[]");
        Root().BindInstance(std::make_shared<CountedSaves>()).As<IPersistenceManager>();
        Root().Bind<ShopPackManager>();
        Root().Bind<ShopPurchaseHandler>();
        StartWorld();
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
