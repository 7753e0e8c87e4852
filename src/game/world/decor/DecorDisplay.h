#pragma once

#include "engine/render/Sorting.h"
#include "game/Prelude.h"
#include "game/data/sheets/DecorStatsItem.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class SpriteRenderer;
} // namespace engine

namespace foundation {
class AssetLoader;
class IAudioController;
class TimeManager;
template <class T>
class AddressablePrefabFactory;
} // namespace foundation

namespace game {

class AbilityStrategy;
class AbilityStrategyFactory;
class BuffManager;
class CurrencyManager;
class EffectsViewController;
class HudFlyingWidgetViewController;
class FoodPotEntityPool;
class InventoryManager;
class DecorCursorManager;
class DecorManager;
class DecorSlotEntity;
class HudDecorViewController;
class DecorYieldDisplay;
class EmphasisParticlesController;
class ItemManager;
class PeloraGameData;
class SceneEntitySpawner;
struct EntityBucketDecorData;

enum class DecorDisplayMode { None, Cursor, InWorld };

/// A decoration that can be seen: standing in a slot, or hanging under the drag cursor.
///
/// It binds one saved decoration to its row of the decor table, and runs the decoration's yield: a
/// wait, after which coins, food or an ability are ready to collect. The wait begins at the record's
/// `yieldTimeStamp`, so it carries on across moves and restarts. The variants differ only in drawing.
class DecorDisplay : public Component {
public:
    using Factory = AddressablePrefabFactory<DecorDisplay>;
    using Record = std::shared_ptr<EntityBucketDecorData>;

    static constexpr int POSITION_TO_LAYER_FACTOR = 100;
    static constexpr SortingLayer SORTING_LAYER_NAME_CURSOR_MODE = SortingLayer::UI;
    static constexpr int ORDER_IN_LAYER_CURSOR_MODE = 1;
    static constexpr const char* HAS_YIELD_TO_COLLECT = "HasYieldToCollect";

    static void Describe(Fields<DecorDisplay>& fields);

    const Ref<BoxCollider>& InteractionCollider() const { return _interactionCollider; }
    const Ref<Node>& AnchorPosition() const { return _anchorPosition; }
    /// Where a status panel is attached.
    Ref<Node> StatusPanelPosition() const {
        return _statusPanelPosition ? _statusPanelPosition : _anchorPosition;
    }
    const Record& DecorData() const { return _decorData; }
    const std::shared_ptr<DecorStatsItem>& StaticDecorData() const { return _staticDecorData; }
    const std::shared_ptr<AbilityStrategy>& CurrentAbilityStrategy() const { return _abilityStrategy; }
    DecorDisplayMode CurrentMode() const { return _currentDecorDisplayMode; }
    bool IsAbilityDecor() const { return _staticDecorData && _staticDecorData->IsAbilityDecor(); }
    /// The slot that the decoration stands in, if it stands in one.
    Ref<DecorSlotEntity> Slot() const;
    bool HasYieldToCollect() const { return YieldCountdown() < 1; }
    DecorYieldType YieldType() const;
    /// Of the yield icon.
    Vec2 ScreenPosition() const;
    Vec2 YieldWorldPosition() const;

    /// Binds the record, and readies the yield icon and the ability. Comes before either activation.
    Task<> SetupData(Record decorData, CancellationToken token);
    /// Stands the decoration in the slot. With `resetYieldTimestamp` a new wait begins now.
    virtual void ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity, bool resetYieldTimestamp);
    /// Takes the decoration out of the world and hangs it under the cursor. A ready yield is paid first.
    virtual void ActivateCursorMode(Ref<Node> parentTransform);

    /// Seconds until the yield is ready: zero or less when it is. A decoration with a passive ability
    /// never yields, and answers the present Unix time.
    int YieldCountdown() const;
    /// The present length of the wait, after the decor-time buff.
    int CalculateCooldown() const;
    float GetAbilityDecorCooldownTime() const;
    int GetSCYieldForUpgradeLevel() const;
    /// Pays a ready yield and begins the next wait. `harvesterName` is empty for the player.
    virtual void CollectYield(const std::string& harvesterName = {});
    virtual void ProduceYield();
    void SetYieldTimestamp(int64_t timestamp);
    void ForceYieldReady();
    /// After an ability has been used: hides the icon and begins a new wait.
    void ResetAbilityYieldProcess();
    void ActivateAbility();
    bool IsAbilityActionAvailable() const;
    /// A group of gifts rising from the decoration: rare ones first, and what cannot be drawn passes to
    /// the next rarity down.
    /// Gives what was drawn.
    std::vector<ItemInfo> ApplySpawnMultiChestsAbility(Vec2 spawnOffset, int commonAmount, int uncommonAmount,
                                                       int rareAmount);
    void SendFoodSpriteToFoodPot();
    /// The yield waits until the player has fed a fish.
    bool IsBlockedByTutorial() const;

    virtual void SetYieldPositioning() {}
    /// On screen, in pixels.
    virtual Vec2 GetDecorSizeForUI() const { return {}; }
    virtual Vec2 GetDecorPosition() const { return {}; }
    virtual void PlayIdleAnimation() {}
    virtual void StopIdleAnimation() {}
    virtual Task<> PlayUpgradeAnimationAsync();
    /// Two turns while shrinking to nothing, in a second; the node goes at the end.
    virtual Task<> PlayDestructionAnimation(CancellationToken cancellationToken, bool destroyOnFinish);
    /// Hides or shows the drawing while its picture follows the finger.
    virtual void SetDrawingVisible(bool visible);

    void DEBUG_ForceYieldAndCollect();
    void DEBUG_TryForceUpgrade();
    /// For tools that build templates: links the yield icon both ways and gives it its type.
    void DEBUG_SetSerializedYieldDisplay(const Ref<DecorYieldDisplay>& yieldDisplay,
                                         DecorYieldType decorYieldType);
    /// The pointer was released over the decoration.
    void OnPointerUp();
    /// What its ready yield draws above it, in the world, while it shows.
    std::optional<Rect> ReadyYieldArea() const;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Captures the colours of the world and of the cursor.
    virtual void SetColours() {}
    const Ref<DecorYieldDisplay>& YieldDisplay() const { return _yieldDisplay; }
    const Ref<Animator>& GetAnimator() const { return _animator; }
    const Ref<IAudioController>& Audio() const { return _audioController; }
    /// The size on screen, in pixels, of a rectangle of the world.
    Vec2 ScreenSizeOf(const Rect& bounds) const;

    float _cursorModeColorAlpha = 0.67f;
    SortingLayer _sortingLayerNameInWorldMode = SortingLayer::Default;
    int _orderInSortingLayerInWorldMode = 0;
    Color _inWorldModeColor = Color::White();
    Color _cursorModeColor = Color::White();
    Ref<Camera> _camera;

private:
    void StartYieldProcess(bool reset);
    Task<> PollYield(CancellationToken token);
    void StopYieldPoll();

    Ref<BoxCollider> _interactionCollider;
    Ref<Node> _anchorPosition;
    Ref<Node> _statusPanelPosition;
    Ref<Animator> _animator;
    Ref<DecorYieldDisplay> _yieldDisplay;

    Ref<CurrencyManager> _currencyManager;
    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<TimeManager> _timeManager;
    Ref<DecorCursorManager> _decorCursorManager;
    Ref<DecorManager> _decorManager;
    Ref<AssetLoader> _assetLoader;
    Ref<PeloraGameData> _gameData;
    Ref<ItemManager> _itemManager;
    Ref<IAudioController> _audioController;
    Ref<AbilityStrategyFactory> _abilityStrategyFactory;
    Ref<InventoryManager> _inventoryManager;
    Ref<BuffManager> _buffManager;
    Ref<EffectsViewController> _effectsViewController;
    Ref<HudFlyingWidgetViewController> _flyingWidgets;
    /// None without the HUD.
    Ref<HudDecorViewController> _hudDecorViewController;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    Ref<SceneEntitySpawner> _spawner;
    Ref<EmphasisParticlesController> _particles;

    Record _decorData;
    std::shared_ptr<DecorStatsItem> _staticDecorData;
    std::shared_ptr<AbilityStrategy> _abilityStrategy;
    DecorDisplayMode _currentDecorDisplayMode = DecorDisplayMode::None;
    std::optional<CancellationSource> _yieldPoll;
};

} // namespace game
