#include "foundation/assets/AddressablePrefabFactory.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/menu/DecorMenuController.h"

namespace game {
namespace {

/// Binds decorate mode in the pond's scene: its menu, its drags and the making of decorations, which
/// need the pond's camera and the services of its scene.
// TODO(shell): place this installer in the pond's scene, "PeloraMainGameView"
class DecorMapInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<DecorCursorManager>();
        context.Bind<DecorMenuController>().Eager();
        context.Bind<AddressablePrefabFactory<DecorDisplay>>();
    }
};

const RegisterComponent<DecorMapInstaller> REGISTERED;

} // namespace
} // namespace game
