/*
 * Binds the pools of the pond's entities, and the controller of its effects, into the context that
 * it is handed.
 */
#include "game/world/effects/EffectsView.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

/// Binds the registries of the pond's things, which last as long as a game.
class WorldInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<FishEntityPool>();
        context.Bind<SetUnlockerEntityPool>();
        context.Bind<FoodPotEntityPool>();
        context.Bind<GiftEntityPool>();
        context.Bind<EggSlotEntityPool>();
        context.Bind<GachaEntityPool>();
        context.Bind<DecorSlotEntityPool>();
        context.Bind<LogEntityPool>();
        context.Bind<EventEntityPool>();
        context.Bind<SingletonEntityPool>();
        context.Bind<EffectsViewController>();
    }
};

// A constant at namespace scope, so its constructor runs during static initialisation and no other
// code has to call it. The unnamed namespace keeps the name apart from the REGISTERED of other
// sources.
const RegisterComponent<WorldInstaller> REGISTERED;

} // namespace
} // namespace game
