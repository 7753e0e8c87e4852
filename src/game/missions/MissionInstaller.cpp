#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategyFactory.h"

namespace game {
namespace {

/// Binds the mission tracks and the maker of their goals, for one game.
class MissionStrategyFactoryInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<MissionManager>();
        context.Bind<MissionStrategyFactory>();
    }
};

const RegisterComponent<MissionStrategyFactoryInstaller> REGISTERED;

} // namespace
} // namespace game
