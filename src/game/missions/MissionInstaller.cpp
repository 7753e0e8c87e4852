#include "game/missions/LevelUpView.h"
#include "game/missions/MilestoneView.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategyFactory.h"
#include "game/missions/MissionsMenu.h"
#include "game/missions/XPController.h"

namespace game {
namespace {

/// Binds the mission tracks and the maker of their goals, with the screens of progress, for one game.
class MissionStrategyFactoryInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<MissionManager>();
        context.Bind<MissionStrategyFactory>();
        context.Bind<XPController>();
        context.Bind<LevelUpViewController>();
        context.Bind<MilestoneController>();
        context.Bind<MissionsMenuController>();
    }
};

const RegisterComponent<MissionStrategyFactoryInstaller> REGISTERED;

} // namespace
} // namespace game
