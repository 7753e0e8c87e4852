#include "game/shell/map/MapView.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

namespace game {
namespace {

/// Binds, for one game, the way to the map and the registry through which the game reaches the map's
/// services while one is loaded.
class MapInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<GlobalEntitySpawner>();
        context.Bind<MapViewController>();
    }
};

const RegisterComponent<MapInstaller> REGISTERED;

} // namespace
} // namespace game
