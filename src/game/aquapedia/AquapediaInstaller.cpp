#include "game/aquapedia/crafting/SummonManager.h"
#include "game/aquapedia/gacha/GachaController.h"
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/aquapedia/gacha/GachaManager.h"

namespace game {
namespace {

/// Binds the crab's gacha and the Aquapedia, for one game.
class AquapediaInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<GachaItemRandomizer>();
        context.Bind<GachaManager>();
        context.Bind<SummonManager>();
        context.Bind<GachaController>().Eager();
    }
};

const RegisterComponent<AquapediaInstaller> REGISTERED;

} // namespace
} // namespace game
