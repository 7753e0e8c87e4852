#pragma once

#include "engine/render/Sprite.h"
#include "game/hud/HubView.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace foundation {
class AsyncImage;
struct FishConfigs;
} // namespace foundation

namespace game {

class FishEntity;
class GachaEntity;
class InventoryManager;
class IRunningEvent;
class PeloraItemSpriteLoader;
class PlayerEventLoader;

/// A thought bubble that floats over a fish or over the crab and comes and goes on its own rhythm: the food
/// that a fish waiting at a pot eats, the release icon over a fish that is ready to go, or the ticket that
/// the crab would dig for. A tap on it does what a tap on its entity does.
class EntityBubbleTipPanel final : public EntityStatusPanel {
public:
    using Pool = engine::Pool<EntityBubbleTipPanel>;

    static void Describe(Fields<EntityBubbleTipPanel>& fields);

    static constexpr char SHOW_ANIM_FLAG[] = "Showing";
    /// Before a fresh bubble first shows.
    static constexpr float FIRST_SHOW_DELAY = 3;

    /// Follows any target.
    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    bool TryBindFishEntity(const Ref<FishEntity>& fishEntity);
    bool TryBindGachaEntity(const Ref<GachaEntity>& gachaEntity);
    /// Starts the cycle, or goes on with it where it stood; false stops it with the bubble hidden.
    void Visualise(bool visible);
    Task<> SetIconFood(std::string itemID);
    void SetIconRelease();
    Task<> SetIconItem(std::string itemID);
    void SetEventSparkles();
    void HandleOnTap();
    void HandleOnDietChanged();

    bool IsFoodIcon() const { return _isFoodIcon; }
    bool IsShowing() const { return _showing; }
    const Ref<FishEntity>& BoundFish() const { return _fishEntity; }
    const Ref<GachaEntity>& BoundGacha() const { return _gachaEntity; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void Update() override;
    float FullSizeView() const override { return _fullSizeView; }
    float SmallestScale() const override { return _smallestScale; }
    void UnbindDietListener();
    void SetShowing(bool showing);
    /// The seconds of the next step of the cycle, by the icon shown now.
    float NextStepSeconds() const;

    Ref<Animator> _animator;
    Ref<Button> _button;
    Ref<AsyncImage> _iconAsyncImage;
    Ref<PeloraItemSpriteLoader> _iconPeloraItemSpriteLoader;
    SpritePtr _releaseSprite;
    Ref<Node> _eventSparkles;
    /// Half the height of the pond in view, in world units, up to which the bubble shows at full size; the
    /// farther out the camera, the smaller it is, but never below `_smallestScale`.
    float _fullSizeView = 8;
    float _smallestScale = 0.5f;

    std::shared_ptr<FishConfigs> _fishConfigs;
    Ref<InventoryManager> _inventoryManager;
    Ref<IRunningEvent> _runningEvent;
    Ref<PlayerEventLoader> _playerEventLoader;

    // The cycle: it waits, shows, hides and shows again, and keeps its place while stopped.
    bool _cycleCreated = false;
    bool _cycleRunning = false;
    bool _showing = false;
    /// Where the cycle stands, which a stop leaves as it is.
    bool _phaseShowing = false;
    float _stepLeft = 0;

    Ref<FishEntity> _fishEntity;
    Ref<GachaEntity> _gachaEntity;
    std::function<void()> _onTapAction;
    bool _isFoodIcon = false;
};

} // namespace game
