#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

/// Binds the registries of the pond's things, which last as long as a game.
class WorldInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<GachaEntityPool>();
        context.Bind<LogEntityPool>();
        context.Bind<EventEntityPool>();
        context.Bind<SingletonEntityPool>();
    }
};

const RegisterComponent<WorldInstaller> REGISTERED;

} // namespace
} // namespace game
