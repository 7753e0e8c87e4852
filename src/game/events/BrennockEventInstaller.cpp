/*
 * Registers the event services with a context: the configuration, the controllers, the factories
 * and the loader. Other code then receives them by the types named here. The glow template is the
 * one thing that comes from the installer's own described data.
 */
#include "engine/data/Content.h"
#include "game/events/BrennockEventStrategyFactory.h"
#include "game/events/EventGlow.h"
#include "game/events/EventPanels.h"
#include "game/events/PlayerEventConfigurationSO.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventHud.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventMilestoneManager.h"
#include "game/events/PlayerEventMilestoneView.h"
#include "game/events/PlayerEventScoreProvider.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/events/themes/ThemeScene.h"
#include "game/tutorial/PlayerEventTutorialView.h"

namespace game {
namespace {

/// Binds the services of the calendar's events for one game.
class BrennockEventInstaller final : public Installer {
public:
    static void Describe(Fields<BrennockEventInstaller>& fields) {
        fields.Add("glow", &BrennockEventInstaller::_glow);
    }

    void InstallBindings(Context& context) override {
        // Loaded during installation and bound as a finished object, unlike the bindings below,
        // which name types.
        context.BindInstance(Content::LoadConfig<PlayerEventConfigurationSO>());
        context.Bind<PlayerEventStartRequirements>();
        // Bound under two interfaces, so users need not know the concrete loader.
        context.Bind<BrennockPlayerEventLoader>().As<PlayerEventLoader, IRunningEvent>();
        context.Bind<PlayerEventHudController>();
        context.Bind<PlayerEventMilestoneViewController>().Eager();
        context.Bind<EventIntroController>();
        context.Bind<EventEndController>();
        context.Bind<EventNoticeController>();
        context.Bind<PlayerEventScoreProvider::Factory>();
        context.Bind<PlayerEventDataHelper::Factory>();
        // Users ask for EventStrategyFactory; another choice of strategies can be put in on this
        // line alone.
        context.Bind<BrennockEventStrategyFactory>().As<EventStrategyFactory>();
        context.Bind<Factory<EventGlow>>(_glow);
        context.Bind<PlayerEventMilestoneManager::Factory>();
        context.Bind<ThemeController>();
        context.Bind<PlayerEventTutorialViewController>();
    }

private:
    Template<EventGlow> _glow;
};

// The class is in an unnamed namespace, so no other source file can name it; this static object is
// what makes it known.
const RegisterComponent<BrennockEventInstaller> REGISTERED;

} // namespace
} // namespace game
