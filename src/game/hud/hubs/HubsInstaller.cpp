#include "engine/scene/Factory.h"
#include "game/hud/hubs/HudDecorView.h"
#include "game/hud/hubs/HudEggSlotView.h"
#include "game/hud/hubs/HudFishView.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/hud/hubs/HudGiftView.h"
#include "game/hud/hubs/HudUnlockerView.h"
#include "game/hud/hubs/KeyGuidance.h"

namespace game {
namespace {

/// Binds the controllers of the hubs, which the things of the pond call to show their panels.
class HubsInstaller final : public Installer {
public:
    static void Describe(Fields<HubsInstaller>&) {}

    void InstallBindings(Context& context) override {
        context.Bind<HudFishViewController>();
        context.Bind<HudDecorViewController>();
        context.Bind<HudEggSlotViewController>();
        context.Bind<HudUnlockerViewController>();
        context.Bind<HudFoodPotViewController>();
        context.Bind<HudGiftViewController>();
        context.Bind<KeyGuidanceController>();
    }
};

const RegisterComponent<HubsInstaller> REGISTERED;

} // namespace
} // namespace game
