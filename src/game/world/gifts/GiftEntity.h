#pragma once

#include "engine/animation/Tween.h"
#include "engine/input/PointerEvent.h"
#include "foundation/constants/FishConfigs.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/world/LandingPlaces.h"
#include "game/world/SceneEntity.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace foundation {
class IAudioController;
}

namespace game {

class AbilityStrategy;
class EffectsViewController;
class CameraController;
class LandingPlaces;
class HudFlyingWidgetViewController;
class IMasterCancellation;
class ItemLocalizer;
class ItemManager;
class PeloraGameData;
class PlayerLevelManager;
class EmphasisParticlesController;
class SceneEntitySpawner;
class SceneGiftManager;

enum class GiftType { Common, Uncommon, Rare, Epic, Special };

/// One look of a gift: its rarity, plain or for an event.
class GiftSkin final : public Component {
public:
    static void Describe(Fields<GiftSkin>& fields);

    const Ref<engine::Animator>& Animator() const { return _animator; }
    const Ref<Renderer>& GetRenderer() const { return _renderer; }
    game::GiftType GiftType() const { return _giftType; }
    bool IsEvent() const { return _isEvent; }

private:
    Ref<engine::Animator> _animator;
    Ref<Renderer> _renderer;
    game::GiftType _giftType = GiftType::Common;
    bool _isEvent = false;
};

/// A chest lying in the pond with one reward in it, until the player taps it open. While a decoration's
/// ability is armed on it, a tap applies that instead.
class GiftEntity final : public SceneEntity, public ITouchTarget {
public:
    static void Describe(Fields<GiftEntity>& fields);
    bool FramedWithFloor() const override { return false; }

    /// Before the gift starts: its saved record, which it keeps and changes in place.
    void Init(std::shared_ptr<EntityBucketGiftData> bucketData) { _bucketData = std::move(bucketData); }

    const std::shared_ptr<EntityBucketGiftData>& BucketData() const { return _bucketData; }
    const ItemInfo& RewardItem() const { return _bucketData->rewardItem; }
    game::Rarity Rarity() const { return _rarity; }
    /// A currency, ticket or decoration. Never cleared.
    bool IsSpecial() const { return _isSpecial; }
    bool IsEvent() const { return _isEvent; }
    bool IsOpening() const { return _giftOpening; }
    Ref<Renderer> EntityRenderer() const override;
    /// Where it can be pressed, around its position.
    Rect Footprint() const;

    /// Chooses the look again, for a reward or an event flag that has changed.
    void RefreshSkin();
    void ChangeReward(const ItemInfo& item);

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr& event) override;
    /// Ignored once the gift has begun to open.
    void OpenGift();
    void DebugForceOpenGift() { OpenGift(); }

    // Arming by the abilities. A tap then applies the ability, once.
    void ActivateDuplicateGiftAbility(const Ref<AbilityStrategy>& strategy);
    void ActivateGambleGiftAbility(const Ref<AbilityStrategy>& strategy);
    void ActivateUpgradeGiftAbility(const Ref<AbilityStrategy>& strategy);
    void DeactivateGiftAbility();
    bool IsGiftAbilityActive() const { return _isGiftAbilityActive; }
    void DisplayAttentionCursor(bool isVisible);
    /// Neither an event's gift nor an Epic one, and something of the next rarity exists to give.
    bool CanUpgradeGift() const;

    /// The chance of hard currency that a gamble has when its ability names none.
    static constexpr float DEFAULT_GAMBLE_CHANCE = 0.1f;
    /// How far a copy and its original move apart, each way.
    static constexpr float DUPLICATE_SPREAD = 2.5f;

private:
    void Inject(Injector& inject) override;
    void Start() override;

    void SetSkinForItem();
    /// An egg that finds no free slot keeps the gift closed.
    Task<> OpenGiftAsync();
    void ApplyAbility();
    void ApplyDuplicateGiftAbility();
    Task<> DuplicateAsync();
    void ApplyGambleGiftAbility();
    void ApplyUpgradeGiftAbility();
    void Arm(void (GiftEntity::*ability)(), const Ref<AbilityStrategy>& strategy);

    std::vector<Ref<GiftSkin>> _skins;
    Ref<GiftSkin> _defaultSkin;
    Ref<Collider> _collider;
    float _normalizedAnimationTimeToSpawnFlyingWidget = 0.5f;
    ValueRange _idleAnimationSpeed{0.3f, 1};
    Ref<Node> _eventGlowObject;
    Ref<Node> _attentionCursor;

    game::Rarity _rarity = Rarity::Common;
    bool _isSpecial = false;
    bool _isEvent = false;
    Ref<GiftSkin> _currentSkin;
    std::shared_ptr<EntityBucketGiftData> _bucketData;
    bool _giftOpening = false;
    bool _isGiftAbilityActive = false;
    void (GiftEntity::*_currentAbility)() = nullptr;
    Ref<AbilityStrategy> _currentAbilityStrategy;

    // The map's; a gift made outside it, as in a test, does without them.
    Ref<SceneEntitySpawner> _spawner;
    Ref<SceneGiftManager> _giftManager;
    Ref<EmphasisParticlesController> _particles;
    Ref<PeloraGameData> _gameData;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<ItemManager> _itemManager;
    Ref<IAudioController> _audio;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<EffectsViewController> _effects;
    Ref<HudFlyingWidgetViewController> _flyingWidgets;
    Ref<IMasterCancellation> _masterCancellation;
};

enum class GiftGroupAnimTypes { SpreadingAround, RisingUp };

/// Moves new gifts out of the point where they appeared to their resting places around it, each in a sector
/// of its own, clockwise from straight above.
class GiftEntityGroup final : public Component {
public:
    static void Describe(Fields<GiftEntityGroup>& fields);

    float GiftSpawnRadius() const { return _giftSpawnRadius; }
    /// Saves each gift's resting place at once, and moves it there over a second. A place that is not free,
    /// being under the HUD or the guide's panel, off the screen, out of the water or on something else, gives
    /// way to the free one nearest to it.
    void AnimGifts(const std::vector<Ref<GiftEntity>>& gifts, GiftGroupAnimTypes animType);

    /// The offset of gift `index` of `count`, with the two draws of its angle and distance, each from 0 to 1.
    static Vec2 OffsetFor(int index, int count, float radius, float angleDraw, float distanceDraw);

    /// Whether a gift stays where it lies now: false while its group is about to send it to a free place,
    /// once the camera rests, out from under what the view or the guide's panel has left over it. What asks
    /// the player to press a gift waits for this as well as for it to land: a press that came as it set off
    /// found only water. True for a gift of no group.
    static bool StaysWhereItLies(const GiftEntity& gift);

private:
    /// A gift of the group that lies in its slot, with where it comes to rest.
    struct Lying {
        Ref<GiftEntity> gift;
        size_t slot;
        Vec2 place;
    };

    void Inject(Injector& inject) override;
    /// Once the camera has come to rest after moving on its own, and stood still a moment, or once the
    /// guide's panel has come in or moved, a gift that the view now cuts at its edge, or that lies under the
    /// HUD, her panel or a character, glides to the free place nearest to it.
    void Update() override;
    std::vector<Lying> LyingGifts() const;
    /// What the gifts that lie in their slots land among, as they glide again.
    LandingPlaces::Ground GroundFor(const std::vector<Lying>& lying) const;
    /// Whether the gifts are to be judged again once the camera rests: it has moved on its own, or her panel
    /// has come in or moved, since they last were.
    bool ResettlesSoon() const;
    /// Whether something has come over the gift while the view rested, from which it will glide clear.
    bool WaitsToGlideClear(const GiftEntity& gift) const;
    /// Sends those of `lying` that the view cuts or leaves under something to the free place nearest to each;
    /// with `onlyInView`, one that finds none in view stays. Gives whether each went.
    std::vector<bool> Resettle(const std::vector<Lying>& lying, bool onlyInView = false);
    /// Which gifts of `lying` something of the interface lies over.
    std::vector<bool> CoveredNow(const std::vector<Lying>& lying) const;
    /// Once the view has come to rest, what comes over the gifts from then on is looked for: a gift that the
    /// player, moving the view, left under something stays there.
    void LookForCoverFromHere(bool byPlayer);
    /// A gift that something comes over while the view rests, as a toast or a banner, glides clear of it once
    /// it has stayed there a while, as from under what a view that moved on its own left over it.
    void KeepClearOfWhatComesOver();

    float _giftSpawnRadius = 2;
    float _riseUpHeight = 8.5f;
    std::vector<Ref<Node>> _giftSlots;
    /// The map's; a group made outside it, as in a test, puts each gift where it was drawn.
    Ref<LandingPlaces> _landingPlaces;
    Ref<CameraController> _cameraController;
    std::vector<Ref<GiftEntity>> _gifts;
    std::vector<Tween> _glides;
    Vec2 _cameraPosition{};
    /// Where the guide's panel stood last frame; none while it was away.
    std::optional<Rect> _panelPlace;
    /// Whether the camera or her panel has moved since the gifts last settled.
    bool _moved = false;
    /// How long the camera has stood still since it last moved, in seconds.
    float _stillFor = 0;
    bool _movedByPlayer = false;
    /// The camera's count of the player's moves when the group last looked; none until it first does: a move
    /// of the player's before the gifts came out left none of them where it put them.
    std::optional<int> _handMoves;
    /// What has come over a gift while the view rested.
    struct Cover {
        /// How long it has lain over the gift.
        float seconds = 0;
        /// It lay there as the player left the view, which is theirs.
        bool leftByPlayer = false;
        /// The gift found no free place in view to glide to, and stays until it is clear.
        bool nowhereToGo = false;
    };
    /// One for each gift.
    std::vector<Cover> _covers;
    float _sinceLookedForCover = 0;
    /// The gifts that the view now leaves under something, which would glide were the camera at rest, as
    /// judged in the frame `_leavingJudgedIn`.
    mutable std::vector<Ref<GiftEntity>> _leaving;
    mutable int64_t _leavingJudgedIn = -1;
};

} // namespace game
