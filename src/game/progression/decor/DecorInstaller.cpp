#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"

namespace game {
namespace {

/// Binds the rules over decorations and their abilities, which last as long as a game.
class DecorInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<DecorManager>();
        context.Bind<DecorCollection>();
        context.Bind<AbilityManager>();
        context.Bind<AbilityStrategyFactory>();
    }
};

const RegisterComponent<DecorInstaller> REGISTERED;

} // namespace
} // namespace game
