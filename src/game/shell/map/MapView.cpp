/*
 * Loads the map, builds its world in a fixed order and reports whether another screen covers it.
 * The controller preloads the data tables before the view is loaded; the view's startup then
 * starts the scene controllers and builds lanes, markers, placed entities and bucket data.
 * Gameplay starts in a separate call, which relies on that build being complete. Clean-up empties
 * the managers and then the pools that are present.
 */
#include "game/shell/map/MapView.h"

#include "foundation/data/IDatabaseTable.h"
#include "game/aquapedia/book/AquapediaView.h"
#include "game/aquapedia/gacha/GachaController.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/FoodItem.h"
#include "game/data/sheets/HurryCostItem.h"
#include "game/hud/FloatingText.h"
#include "game/hud/ItemInformation.h"
#include "game/hud/LayerEffects.h"
#include "game/menus/DebugMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/Settings.h"
#include "game/menus/Shelf.h"
#include "game/missions/LevelUpView.h"
#include "game/missions/MilestoneView.h"
#include "game/missions/MissionsMenu.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/markers/SceneControllers.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/BucketDataManager.h"
#include "game/shell/scenes/ErrorDialogController.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shop/NeedMoreCash.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/SpinWheel.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/pools/SimplePools.h"

namespace game {
namespace {

const RegisterComponent<MapView> REGISTERED;

// Turns a cancelled token into an exception, so that a coroutine stops at this point and its
// caller sees the cancellation.
void ThrowIfCancelled(const CancellationToken& token) {
    if (token.IsCancelled())
        throw Cancelled();
}

} // namespace

void MapView::Describe(Fields<MapView>& fields) {
    fields.Optional("placed", &MapView::_placed);
}

void MapView::Inject(Injector& inject) {
    // These are used without a test for null, so a map cannot do without them; each optional one
    // below is tested before use.
    inject(_bucketDataManager, _roomManager, _routineManager, _expansionManager, _markerManager,
           _swimLaneManager, _sceneRoomController, _sceneMarkerController, _sceneSwimLaneController);
    inject.Optional(_gachaEntityPool);
    inject.Optional(_eggSlotEntityPool);
    inject.Optional(_fishEntityPool);
    inject.Optional(_foodPotEntityPool);
    inject.Optional(_giftEntityPool);
    inject.Optional(_setUnlockerEntityPool);
    inject.Optional(_fader);
    inject.Optional(_decorMenuController);
}

bool MapView::IsDecorMenuLoaded() const {
    return _decorMenuController && _decorMenuController->IsLoaded();
}

void MapView::CloseDecorMenu() {
    // The test is also false when there is no controller, so it guards the call below as well.
    if (IsDecorMenuLoaded())
        _decorMenuController->HandleBackButtonPressed();
}

void MapView::UpdateProgress(float progress) {
    if (_fader)
        _fader->UpdateProgress(progress);
}

Task<bool> MapView::Startup(CancellationToken token) {
    StartChildControllers();
    ThrowIfCancelled(token);
    co_await BuildWorldAsync(token);
    // Catches a cancellation that came during the build without stopping it. Startup thus yields
    // true or throws; it has no path that returns false.
    ThrowIfCancelled(token);
    co_return true;
}

void MapView::StartChildControllers() {
    // The placed things are made only when the egg slot pool exists, and before the scene
    // controllers start, so they are already in the map by then.
    if (_placed && _eggSlotEntityPool)
        _placed.Instantiate(&GetNode());
    _sceneRoomController->StartUp();
    _sceneSwimLaneController->StartUp();
    _sceneMarkerController->StartUp();
    Log::Info("Stage 1: waiting for all local data to load.");
    UpdateProgress(LOCAL_DATA_PREPARATION_PERCENTAGE);
}

Task<> MapView::BuildWorldAsync(CancellationToken token) {
    // Repeats the value that the first stage ended on, so the bar stands at 0.7 even if this stage
    // is called by itself.
    UpdateProgress(LOCAL_DATA_PREPARATION_PERCENTAGE);
    Log::Info("Stage 2.1: starting swimlane manager.");
    co_await _swimLaneManager->ManualStart(token);
    Log::Info("Stage 2.2: starting marker manager.");
    _markerManager->ManualStart();
    // Set before the placed entities are built: the bar shows 0.8 during that work and the bucket
    // stage, and 0.9 once both are done. The last tenth is not filled here.
    UpdateProgress(SPAWN_LOCAL_ENTITY_PERCENTAGE);
    Log::Info("Stage 2.3: building pre-placed entities.");
    co_await _markerManager->BuildPreplacedEntities(token);
    Log::Info("Stage 2.4: starting bucket data manager - injecting data to marker spawned entities.");
    // Must follow the markers and the placed entities, because it puts data into entities that the
    // markers have spawned.
    co_await _bucketDataManager->ManualStart(token);
    UpdateProgress(SPAWN_BUCKET_ENTITY_PERCENTAGE);
}

Task<> MapView::StartGameplayAsync(CancellationToken token) {
    // The fish start first, without a wait; only the start of the placed entities is awaited.
    _bucketDataManager->StartupAllFish();
    co_await _markerManager->StartUpPreplacedEntities(token);
}

// An ordinary function and not a coroutine: all the cleaning calls have been made by the time it
// returns its task.
Task<> MapView::CleanupSelf() {
    _roomManager->CleanUp();
    _routineManager->CleanUp();
    _expansionManager->CleanUp();
    _markerManager->CleanUp();
    _swimLaneManager->CleanUp();
    // The decor slot pool is left as it is.
    if (_fishEntityPool)
        _fishEntityPool->CleanUp();
    if (_eggSlotEntityPool)
        _eggSlotEntityPool->CleanUp();
    if (_foodPotEntityPool)
        _foodPotEntityPool->CleanUp();
    if (_giftEntityPool)
        _giftEntityPool->CleanUp();
    if (_setUnlockerEntityPool)
        _setUnlockerEntityPool->CleanUp();
    if (_gachaEntityPool)
        _gachaEntityPool->CleanUp();
    return {};
}

void MapViewController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject.Optional(_foodItemDatabase);
    inject.Optional(_craftingItemDatabase);
    inject.Optional(_hurryCostDatabase);
    // The only one of the controller's own references that must be present, since MapObscured
    // reads it without a test.
    inject(_errorDialogController);
    inject.Optional(_messageBoxViewController);
    inject.Optional(_layerEffectsViewController);
    inject.Optional(_gachaController);
    inject.Optional(_mainMenuController);
    inject.Optional(_settingsSceneController);
    inject.Optional(_shelfController);
    inject.Optional(_debugMenuController);
    inject.Optional(_aquapediaController);
    inject.Optional(_itemInformationController);
    inject.Optional(_shopMenuController);
    inject.Optional(_needMoreCashController);
    inject.Optional(_ltoController);
    inject.Optional(_adsVideoMenuController);
    inject.Optional(_levelUpViewController);
    inject.Optional(_milestoneController);
    inject.Optional(_missionsMenuController);
}

Task<> MapViewController::LoadView(CancellationToken token) {
    // The tables load side by side, and those that are absent are skipped. Waiting for all of them
    // before the base class loads the view means that the map's startup does not run ahead of its
    // data.
    std::vector<Task<>> preloading;
    if (_foodItemDatabase)
        preloading.push_back(_foodItemDatabase->PreloadData(token));
    if (_craftingItemDatabase)
        preloading.push_back(_craftingItemDatabase->PreloadData(token));
    if (_hurryCostDatabase)
        preloading.push_back(_hurryCostDatabase->PreloadData(token));
    co_await WhenAll(std::move(preloading));
    co_await SceneController::LoadView(token);
}

Task<> MapViewController::StartGameplayAsync(CancellationToken token) {
    // Without a view there is nothing to start, and the task simply ends. The local reference is
    // kept across the wait.
    if (const Ref<MapView> view = View())
        co_await view->StartGameplayAsync(token);
}

void MapViewController::CloseDecorMenu() {
    if (const Ref<MapView> view = View())
        view->CloseDecorMenu();
}

// One open screen is enough for true, and the first match ends the search. A missing controller
// counts as a closed screen, so a map with few screens bound still gets an answer.
bool MapViewController::MapObscured() const {
    if ((_shopMenuController && _shopMenuController->IsLoaded()) ||
        (_needMoreCashController && _needMoreCashController->IsLoaded()) ||
        (_ltoController && _ltoController->IsLoaded()) ||
        (_adsVideoMenuController && _adsVideoMenuController->IsLoaded()))
        return true;
    if ((_gachaController && _gachaController->IsLoaded()) ||
        (_aquapediaController && _aquapediaController->IsLoaded()))
        return true;
    if ((_mainMenuController && _mainMenuController->IsLoaded()) ||
        (_settingsSceneController && _settingsSceneController->IsLoaded()))
        return true;
    if (_debugMenuController && _debugMenuController->IsLoaded())
        return true;
    if (_shelfController && _shelfController->IsLoaded())
        return true;
    // The decorating menu is asked for through the view, so with no view loaded it counts as
    // closed.
    if (const Ref<MapView> view = View(); view && view->IsDecorMenuLoaded())
        return true;
    // The effects layer is judged by its BlockingMap flag and not by being loaded: a loaded layer
    // with the flag off leaves the map unobscured.
    if ((_messageBoxViewController && _messageBoxViewController->IsLoaded()) ||
        (_itemInformationController && _itemInformationController->IsLoaded()) ||
        (_layerEffectsViewController && _layerEffectsViewController->BlockingMap))
        return true;
    // The level-up and milestone screens count from the moment they begin to load, which closes
    // the gap before they appear. The missions menu counts only once loaded: while it is still
    // loading, this test stays false, whereas a loading milestone screen makes it true.
    if ((_levelUpViewController &&
         (_levelUpViewController->IsLoaded() || _levelUpViewController->IsLoading())) ||
        (_milestoneController && (_milestoneController->IsLoaded() || _milestoneController->IsLoading())) ||
        (_missionsMenuController && _missionsMenuController->IsLoaded()))
        return true;
    return _errorDialogController->IsLoaded();
}

} // namespace game
