#pragma once

#include "game/shell/scenes/ChildSceneController.h"

namespace foundation {
template <class T>
class IDatabaseTable;
}

namespace game {

class BucketDataManager;
class EggSlotEntityPool;
class ErrorDialogController;
class AquapediaController;
class GachaController;
class MainMenuController;
class SettingsSceneController;
class ShelfController;
class DebugMenuController;
class ItemInformationController;
class LayerEffectsViewController;
class LevelUpViewController;
class MilestoneController;
class MissionsMenuController;
class MessageBoxViewController;
class AdsVideoMenuController;
class LTOController;
class NeedMoreCashController;
class ShopMenuController;
class FaderSceneController;
class CraftingItem;
class DecorMenuController;
struct FoodItem;
class FishEntityPool;
class FoodPotEntityPool;
class GachaEntityPool;
class GiftEntityPool;
class SetUnlockerEntityPool;
struct HurryCostItem;
class SceneExpansionManager;
class SceneMarkerController;
class SceneMarkerManager;
class SceneRoomController;
class SceneRoomManager;
class SceneRoomRoutineManager;
class SceneSwimLaneController;
class SceneSwimLaneManager;

/// The view of the map: the whole pond, which it builds in stages while the loading bar moves on.
class MapView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<MapView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    /// The first stage: the map's own parts.
    void StartChildControllers();
    /// The second stage: what the save holds.
    Task<> BuildWorldAsync(CancellationToken token);
    Task<> StartGameplayAsync(CancellationToken token);
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}
    /// The decorating menu belongs to the map, so only its view can see it.
    bool IsDecorMenuLoaded() const;
    /// Closes the decorating menu as its back button does, when it is open.
    void CloseDecorMenu();

private:
    void Inject(Injector& inject) override;
    void UpdateProgress(float progress);

    float LOCAL_DATA_PREPARATION_PERCENTAGE = 0.7f;
    float SPAWN_LOCAL_ENTITY_PERCENTAGE = 0.8f;
    float SPAWN_BUCKET_ENTITY_PERCENTAGE = 0.9f;

    /// The things that stand in the map, by the GUIDs that saves hold. A map built without the game's pools
    /// around it, as for a check of its rooms, leaves them out.
    Template<Node> _placed;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;

    Ref<BucketDataManager> _bucketDataManager;
    Ref<SceneRoomManager> _roomManager;
    Ref<SceneRoomRoutineManager> _routineManager;
    Ref<SceneExpansionManager> _expansionManager;
    Ref<SceneMarkerManager> _markerManager;
    Ref<SceneSwimLaneManager> _swimLaneManager;
    /// Emptied at clean-up. Each is absent where the map is built without a game around it.
    Ref<FishEntityPool> _fishEntityPool;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<SetUnlockerEntityPool> _setUnlockerEntityPool;
    Ref<GachaEntityPool> _gachaEntityPool;
    Ref<SceneRoomController> _sceneRoomController;
    Ref<SceneMarkerController> _sceneMarkerController;
    Ref<SceneSwimLaneController> _sceneSwimLaneController;
    /// Absent only where the map is built without a game around it.
    Ref<FaderSceneController> _fader;
    Ref<DecorMenuController> _decorMenuController;
};

/// The map, as a screen over the main game: it holds the pond and everything in it.
class MapViewController final : public ChildSceneControllerBase<MapView> {
public:
    std::string SceneName() const override { return "MapView"; }
    bool ShouldHideMenu() const override { return false; }

    Task<> LoadView(CancellationToken token) override;
    Task<> StartGameplayAsync(CancellationToken token);
    /// Whether a screen that fills the window is over the map.
    bool MapObscured() const;
    /// Closes the decorating menu, which lives in the map, when the map and the menu are open.
    void CloseDecorMenu();

private:
    void Inject(Injector& inject) override;

    Ref<IDatabaseTable<FoodItem>> _foodItemDatabase;
    Ref<IDatabaseTable<CraftingItem>> _craftingItemDatabase;
    Ref<IDatabaseTable<HurryCostItem>> _hurryCostDatabase;
    Ref<ErrorDialogController> _errorDialogController;
    Ref<MessageBoxViewController> _messageBoxViewController;
    Ref<LayerEffectsViewController> _layerEffectsViewController;
    Ref<GachaController> _gachaController;
    Ref<MainMenuController> _mainMenuController;
    Ref<SettingsSceneController> _settingsSceneController;
    Ref<ShelfController> _shelfController;
    Ref<DebugMenuController> _debugMenuController;
    Ref<AquapediaController> _aquapediaController;
    Ref<ItemInformationController> _itemInformationController;
    Ref<ShopMenuController> _shopMenuController;
    Ref<NeedMoreCashController> _needMoreCashController;
    Ref<LTOController> _ltoController;
    Ref<AdsVideoMenuController> _adsVideoMenuController;
    Ref<LevelUpViewController> _levelUpViewController;
    Ref<MilestoneController> _milestoneController;
    Ref<MissionsMenuController> _missionsMenuController;
};

} // namespace game
