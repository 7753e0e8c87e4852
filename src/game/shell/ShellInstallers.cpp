#include "engine/render/Camera.h"
#include "foundation/audio/ReedmereAudioController.h"
#include "foundation/config/BuildConfiguration.h"
#include "game/data/account/PeloraAccountProvider.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/DeviceVersionRecorder.h"
#include "game/data/save/ForcedItemManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraLocalData.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/GameConfiguration.h"
#include "game/shell/GameCore.h"
#include "game/shell/GameLoadSequencer.h"
#include "game/shell/GameResetListener.h"
#include "game/shell/InitialDataLoader.h"
#include "game/shell/InputControls.h"
#include "game/shell/LoadScreenCore.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/SupportCentreConfiguration.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/map/MapView.h"
#include "game/shell/map/main/PeloraMainGameController.h"
#include "game/shell/map/main/PeloraMiniEventController.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/ErrorDialogController.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/shell/scenes/ScreenCover.h"
#include "game/world/effects/EffectsView.h"
#include "login/Installers.h"
#include "platform/ServerConstants.h"

namespace game {
namespace {

/// The screens and the start of the game, which last as long as the program.
class PeloraSharedGlobalInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<LoadScreenCore>();
        context.Bind<GameResetListener>();
        context.Bind<ChildControllerManager>();
        context.Bind<MasterCancellation>().As<IMasterCancellation>();
        context.Bind<PeloraMainGameController>().Eager();
        context.Bind<PeloraMiniEventController>().Eager();
        context.Bind<SceneNavigationController>();
        context.Bind<LogoSceneController>().Eager();
        context.Bind<ErrorDialogController>().Eager();
        context.Bind<FaderSceneController>();
        context.BindInstance(Content::LoadConfig<GameConfiguration>());
        context.Bind<SupportCentreManager>();
        context.BindInstance(Content::LoadConfig<SupportCentreConfiguration>());
    }
};

/// This game's sound, its core and its first pond.
class BrennockGlobalInstaller final : public Installer {
public:
    static void Describe(Fields<BrennockGlobalInstaller>& fields) {
        fields.Add("audioController", &BrennockGlobalInstaller::_audioController);
    }

    void InstallBindings(Context& context) override {
        context.BindInstance(_audioController).As<IAudioController>();
        context.Bind<GameCore>();
        context.Bind<BrennockInitialDataLoader>().As<IInitialDataLoader>();
        // The loop steps at 60 frames a second of its own accord.
    }

private:
    Ref<ReedmereAudioController> _audioController;
};

/// The player's save and what the server and the device know of it.
class SerovaConcreteInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        const auto constants = context.Resolve<ServerConstants>();
        const bool staging = context.Resolve<BuildConfiguration>()->UseStagingServer() &&
                             !constants->STAGING_SERVER_URL.empty();
        ConcreteGameDataInstallerUtility::BuildPlatformServer(
            context, staging ? constants->STAGING_SERVER_URL : constants->PRODUCTION_SERVER_URL);
        context.Bind<PeloraGameData>().As<IServerGameData>();
        context.Bind<PeloraPublicData>().As<IServerPublicData>();
        context.Bind<PeloraAccountProvider>()
            .As<AccountProvider, IAccountProvider, IAccountGDPRProvider, ILocalAccount>();
        context.Bind<PeloraLocalData>();
        context.Bind<DeviceVersionRecorder>();
    }
};

/// The first scene's own: the component that starts the game, and the camera.
class BootstrapInstaller final : public Installer {
public:
    static void Describe(Fields<BootstrapInstaller>& fields) {
        fields.Add("bootstrapCore", &BootstrapInstaller::_bootstrapCore);
        fields.Optional("mainCamera", &BootstrapInstaller::_mainCamera);
    }

    void InstallBindings(Context& context) override {
        context.BindInstance(_bootstrapCore);
        if (_mainCamera)
            context.BindInstance(_mainCamera);
    }

private:
    Ref<BootstrapCore> _bootstrapCore;
    Ref<Camera> _mainCamera;
};

/// The order in which a game loads.
class BrennockGameCoreInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<BrennockGameLoadSequencer>().As<IGameLoadSequencer>();
    }
};

/// The services of one game that belong to no area of their own. Each area binds its own in its installer,
/// beside this one in the game's scene.
/// The sign-in to a social network, which a desktop game does not offer. It is bound so that the graph of
/// one game holds what the phone's did, and nothing asks it for anything.
class FacebookManager final : public Object {};

class PeloraSharedGameInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override {
        context.Bind<CurrencyManager>();
        context.Bind<ATTManager>();
        context.Bind<InputControls>();
        context.Bind<BackButtonProvider>();
        context.Bind<ForcedItemManager>();
        context.Bind<EffectsViewController>();
        context.Bind<MapViewController>();
        context.Bind<ScreenCover>().Ticked();
        context.Bind<GlobalEntitySpawner>();
        context.Bind<FacebookManager>();
    }
};

const RegisterComponent<PeloraSharedGlobalInstaller, BrennockGlobalInstaller, SerovaConcreteInstaller,
                        BootstrapInstaller, BrennockGameCoreInstaller, PeloraSharedGameInstaller>
    REGISTERED;

} // namespace

void GameConfiguration::Describe(Fields<GameConfiguration>& fields) {
    fields.Add("HardCurrencySprite", &GameConfiguration::HardCurrencySprite);
    fields.Add("SoftCurrencySprite", &GameConfiguration::SoftCurrencySprite);
    fields.Add("CombineNotificationsWithinTime", &GameConfiguration::CombineNotificationsWithinTime);
    fields.Add("NotificationDeliveryMinimumTime", &GameConfiguration::NotificationDeliveryMinimumTime);
}

} // namespace game
