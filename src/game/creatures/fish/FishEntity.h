/*
 * Declares a fish as the one object that the pond, the input and the HUD deal with. Through its
 * interfaces it receives taps and drags and answers questions for the panel, quick tips and glow.
 * Many of the answers come from sibling components, which it finds on its node at creation and
 * offers through accessors. Those accessors are empty before creation, and the data behind them is
 * filled by Init, so callers have to keep to that order.
 */
#pragma once

#include "engine/input/PointerEvent.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/SceneEntity.h"

namespace engine {
class BoxCollider;
}

namespace foundation {
class IAudioController;
}

namespace game {

class CameraController;
class DragEntityController;
struct EntityBucketFishData;
class EntityStatsItem;
class FishEntityAI;
class FishEntityAnimation;
class FishEntityData;
class FishEntityMovement;
class FishEntityPool;
class FishEntitySocialAI;
class FishEntityLeaderAI;
class FishSkeletonSelector;
class GlobalEntitySpawner;
class HudFishViewController;
class SetStatsItem;

/// A fish of the pond: it is built from its saved record, can be tapped and dragged, and carries the
/// components that feed, steer, school and animate it.
///
///     <FishEntity pivot="#Pivot" colliderParent="#Body" collider="#Body" cursor="#Attention"/>
class FishEntity final : public SceneEntity,
                         public IPointerClickHandler,
                         public IDragHandler,
                         public IHudTarget,
                         public IHurryable,
                         public IGlowableEntity,
                         public IQuickTipEntity {
public:
    // Serves both as the number of groups that the fish are dealt into and as the frames between
    // two fittings of one fish's box: at 60 frames a second, each is fitted twice a second.
    static constexpr int UPDATING_FRAMES = 30;
    // Directions only, to be multiplied by the fish's size; the unflipped body faces right.
    static constexpr Vec2 SCALE_LEFT{-1, 1};
    static constexpr Vec2 SCALE_RIGHT{1, 1};

    static void Describe(Fields<FishEntity>& fields);
    bool FramedWithFloor() const override { return false; }
    /// How many fish have been made since the program started.
    static int TotalUpdateNum();

    FishEntity();

    // Finishes only when the body has loaded. StartUp called sooner would let the behaviour run on
    // a half-built fish.
    Task<> Init(std::shared_ptr<SetStatsItem> set, std::shared_ptr<EntityStatsItem> species,
                std::shared_ptr<EntityBucketFishData> bucket, Vec2 startPosition, bool playSpawnAnimation,
                int playerLevel, CancellationToken token);
    void StartUp();

    void SetScale(float scale);
    void FlipHorizontal(bool toTheLeft);
    void ForceSetStage(int stage);
    // False, with no feedback shown, when the fish is already mature.
    bool TryMatureFish();
    void ActivateFishAbility();
    void DeactivateFishAbility();
    void DisplayAttentionCursor(bool display);
    bool TryShowEntityHUD();
    bool IsAbilityActive() const { return _isAbilityActive; }

    void OnPointerClick(const PointerEventPtr& event) override;
    void OnBeginDrag(const PointerEventPtr& event) override;
    // Nothing is done for each move, since the DragEntityController was given the fish when the
    // drag began.
    void OnDrag(const PointerEventPtr&) override {}
    void OnEndDrag(const PointerEventPtr& event) override;

    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
    Ref<Renderer> EntityRenderer() const override;
    Ref<Node> SoftGuidanceHooker() const override;
    // Measured with the world scale, and positive whichever way the fish faces; zero without a
    // collider.
    Vec2 ColliderSize() const;
    int RemainingCoolDownTime() const override;
    int BaseCoolDownTime() const override;
    void SelectEntity() override;
    std::string SpeciesID() const;
    std::string SetID() const;
    std::string EntityId() const override { return GUID(); }
    float GlowScalar() const override { return 1; }
    Ref<Node> GlowTargetTransform() const override { return _colliderParent; }
    bool CanShowQuickTip() const override;

    Ref<Node> PivotTransform() const { return _pivotTransform; }
    const Ref<BoxCollider>& CollisionCollider() const { return _collisionCollider; }
    // From 0 to 29, and shared by several fish once more than 30 have been made.
    int MyUpdateIndex() const { return _myUpdateIndex; }
    /// Resizes the collision box to the present body.
    void UpdateColliderSize();

    const Ref<FishEntityData>& Data() const { return _dataComp; }
    const Ref<FishEntityAI>& AI() const { return _aiComp; }
    const Ref<FishEntityMovement>& Movement() const { return _movementComp; }
    const Ref<FishEntityAnimation>& Animation() const { return _animationComp; }
    const Ref<FishSkeletonSelector>& SkeletonSelector() const { return _skeletonSelector; }
    Ref<FishEntitySocialAI> SocialAI() const;
    Ref<FishEntityLeaderAI> LeaderAI() const;

    /// Raised as the fish's node is destroyed.
    Event<> OnFishEntityDestroyed;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void CheckQuickTipShowing();
    /// Its panel has closed: the camera stops following it.
    void OnEntityHudHidden(const Ref<IHudTarget>& target);
    Task<> CheckContactsAsync(CancellationToken token);

    Ref<FishEntityAI> _aiComp;
    Ref<FishEntityMovement> _movementComp;
    Ref<FishEntityData> _dataComp;
    Ref<FishEntityAnimation> _animationComp;
    Ref<FishSkeletonSelector> _skeletonSelector;
    Ref<Node> _pivotTransform;
    Ref<Node> _colliderParent;
    Ref<Node> _softGuidanceHooker;
    Ref<BoxCollider> _collisionCollider;
    Ref<Node> _attentionCursor;
    Ref<CameraController> _cameraController;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<IAudioController> _audioController;
    Ref<DragEntityController> _dragEntityController;
    /// None without the HUD.
    Ref<HudFishViewController> _hudFishViewController;

    // The size without the direction: which way the fish faces is kept only in the sign of the
    // node's x scale.
    float _fishScalar = 1;
    bool _isAbilityActive = false;
    // Stays false until Init has got through, so no box is fitted to a missing body.
    bool _updatingColliderSize = false;
    int _myUpdateIndex = 0;
    // Holds a value from the start of an accepted drag until the drag ends or the fish is
    // destroyed.
    std::optional<CancellationSource> _contactCheck;
};

} // namespace game
