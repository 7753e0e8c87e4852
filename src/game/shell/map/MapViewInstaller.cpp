/*
 * Wires up one map: its described fields supply the components that live in the scene, and the
 * installer binds them beside managers that are bound by type alone. The fields have to be filled
 * before the bindings are installed, since the installer passes on whatever they hold. Factories
 * for food pots, unlockers and gifts, and decorate mode with them, come in only when the
 * surrounding context offers a CollectionManager. The pond's configuration is bound with or
 * without that game.
 */
#include "foundation/audio/ReedmereAmbienceController.h"
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/CameraInputHandler.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/events/themes/ThemeScene.h"
#include "game/progression/CollectionManager.h"
#include "game/shell/map/effects/DragEntityController.h"
#include "game/shell/map/effects/EmphasisParticlesController.h"
#include "game/shell/map/effects/SceneChronormu.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/markers/SceneControllers.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/BucketDataManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/LandingPlaces.h"
#include "game/world/decor/DecorMapInstaller.h"
#include "game/world/food/FoodPotEventEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/unlockers/EventUnlockerEntity.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

namespace game {
namespace {

/// Binds the services of one map, and the parts of the map that the pond's things call on.
class MapViewInstaller final : public Installer {
public:
    // The strings tie the map's data to the members, so a member can be renamed freely, but a
    // changed string needs the same change in the data.
    static void Describe(Fields<MapViewInstaller>& fields) {
        fields.Add("camera", &MapViewInstaller::_cameraController);
        fields.Add("drag", &MapViewInstaller::_dragEntityController);
        fields.Add("timers", &MapViewInstaller::_sceneChronormu);
        fields.Add("cameraInput", &MapViewInstaller::_cameraInputHandler);
        fields.Add("worldBounds", &MapViewInstaller::_worldBounds);
        fields.Add("roomController", &MapViewInstaller::_sceneRoomController);
        fields.Add("markerController", &MapViewInstaller::_sceneMarkerController);
        fields.Add("swimLaneController", &MapViewInstaller::_sceneSwimLaneController);
        fields.Add("particles", &MapViewInstaller::_emphasisParticlesController);
        // From here on a field may be left out of the map. InstallBindings tests the ambience and
        // the themes before it binds them, so a map without them offers no such service rather
        // than an empty one.
        fields.Optional("ambience", &MapViewInstaller::_ambienceController);
        fields.Optional("fishParent", &MapViewInstaller::_fishParent);
        fields.Optional("giftParent", &MapViewInstaller::_giftParent);
        fields.Optional("themes", &MapViewInstaller::_themeObjectController);
    }

    void InstallBindings(Context& context) override {
        context.Bind<BucketDataManager>();
        context.Bind<SceneRoomManager>();
        context.Bind<SceneRoomRoutineManager>();
        context.Bind<SceneExpansionManager>();
        context.Bind<SceneMarkerManager>();
        context.Bind<SceneEntitySpawner>();
        context.Bind<SceneSwimLaneManager>();
        context.Bind<SceneGiftManager>();
        context.Bind<LandingPlaces>();

        // Code that only needs to know where the camera is can ask for ICameraPosition and need
        // not depend on the whole controller.
        context.BindInstance(_cameraController).As<ICameraPosition>();
        context.BindInstance(_dragEntityController);
        context.BindInstance(_sceneChronormu);
        context.BindInstance(_cameraInputHandler);
        context.BindInstance(_worldBounds);
        context.BindInstance(_sceneRoomController);
        context.BindInstance(_sceneMarkerController);
        context.BindInstance(_sceneSwimLaneController);
        context.BindInstance(_emphasisParticlesController);
        if (_themeObjectController)
            context.BindInstance(_themeObjectController);
        if (_ambienceController)
            context.BindInstance(_ambienceController);

        // The creatures' own installer, beside this one, makes the fish, their ink and their silhouettes; the
        // characters, and the factories that make them, are bound with the game (GameCharacterInstaller).
        // The world's things need a game around the map; a map built for a check of its rooms makes none.
        if (context.Offers<CollectionManager>()) {
            // These four factories are given a template and no parent node; the two gift factories
            // below also pass a parent.
            context.Bind<Factory<FoodPotEntity>>(Template<FoodPotEntity>{"FoodPot"});
            context.Bind<Factory<FoodPotEventEntity>>(Template<FoodPotEventEntity>{"FoodPotEvent"});
            context.Bind<Factory<RoomUnlockerEntity>>(Template<RoomUnlockerEntity>{"RoomGate"});
            context.Bind<Factory<EventUnlockerEntity>>(Template<EventUnlockerEntity>{"EventChest"});
            // Groups and single gifts share one parent node. It is an optional field and goes to
            // both factories as it is, set or not.
            context.Bind<Factory<GiftEntityGroup>>(Template<GiftEntityGroup>{"GiftGroup"}, _giftParent);
            context.Bind<Factory<GiftEntity>>(Template<GiftEntity>{"Gift"}, _giftParent);
            // Decorate mode lives in the map too, and needs the same game.
            InstallDecorateMode(context);
        }
        // Stays outside the condition above, because a map without a game around it gets the
        // pond's configuration too.
        context.BindInstance(Content::LoadConfig<foundation::PondConfigs>());
    }

private:
    // InstallBindings hands these same references to the context, so the services that others
    // receive are the scene's own components and not new ones.
    Ref<CameraController> _cameraController;
    Ref<DragEntityController> _dragEntityController;
    Ref<SceneChronormu> _sceneChronormu;
    Ref<CameraInputHandler> _cameraInputHandler;
    Ref<WorldBounds> _worldBounds;
    Ref<SceneRoomController> _sceneRoomController;
    Ref<SceneMarkerController> _sceneMarkerController;
    Ref<SceneSwimLaneController> _sceneSwimLaneController;
    Ref<EmphasisParticlesController> _emphasisParticlesController;
    Ref<ReedmereAmbienceController> _ambienceController;
    Ref<Node> _fishParent;
    Ref<Node> _giftParent;
    Ref<ThemeObjectController> _themeObjectController;
};

// Nothing uses this constant by name. Its constructor registers the installer while the program's
// statics are set up, so it must stay for the map's data to find the type.
const RegisterComponent<MapViewInstaller> REGISTERED;

} // namespace
} // namespace game
