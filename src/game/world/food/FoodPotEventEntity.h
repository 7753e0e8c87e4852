#pragma once

#include "game/world/food/FoodPotEntity.h"

namespace game {

struct FoodItem;

/// One of the two pots of the foods that no other pot sells: the large one serves a running event's food,
/// and the small one, once the player has taken part in an event, the rest. Their foods come from the
/// inventory, never for coins.
class FoodPotEventEntity final : public FoodPotEntity {
public:
    static void Describe(Fields<FoodPotEventEntity>& fields);

    struct Look {
        int skeletonIndex = 0;
        std::string skinName;
        std::string activeAnimation;
        std::string idleAnimation;
    };

    /// With none, the bucket it had before.
    void RefreshWithBucketData(std::shared_ptr<EntityBucketFoodSpotData> bucket) override;
    void LoadFoodMenu() override;
    using FoodPotEntity::GetFoodPotData;
    std::vector<FoodPotItem> GetFoodPotData(const std::string& id) const override;
    void OnTap(const PointerEventPtr& event) override;
    void OnEntityHUDMiscHidden(const Ref<Object>& hudTarget) override;

    void PlayIdleAnimation();
    void PlayActiveAnimation();
    /// Pops the pot into sight, from a fifth of its size.
    Task<> PlaySpawnEffect();
    /// Shrinks it away, and sends off whoever sits at it.
    Task<> PlayDespawnEffect(std::function<void()> onComplete);

    static constexpr float EFFECT_START_SCALE = 0.2f;
    static constexpr float EFFECT_SECONDS = 0.2f;

private:
    void Inject(Injector& inject) override;
    const Look& GetLook() const;
    float PotScale() const;
    /// The foods that no ordinary pot sells, cut down to what this pot serves now.
    std::vector<std::shared_ptr<FoodItem>> SupportedFood(const std::string& id) const;

    Ref<SkeletonAnimationHandler> _handler;
    Ref<Node> _entityTransform;
    Ref<Node> _skeletonAnimation;
    float _smallPotScale = 0.01f;
    float _largePotScale = 0.01f;
    bool _smallFlipX = false;
    bool _largeFlipX = false;
    Ref<Node> _smallPotPlatform;
    Ref<Node> _largePotPlatform;

    Ref<IDatabaseTable<FoodItem>> _foodTable;
    std::shared_ptr<EntityBucketFoodSpotData> _cachedBucketDataItem;
    mutable bool _isInEvent = false;
    std::string _guidanceTargetID;
};

} // namespace game
