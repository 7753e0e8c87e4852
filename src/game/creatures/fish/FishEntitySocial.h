#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishStates.h"

namespace engine {
class BoxCollider;
}

namespace game {

class FishBrownianMotion;
class FishEntity;
class FishEntityAnimation;
class FishEntityData;
class FishEntityPool;
class InkEntity;

/// The side of a fish that others follow: it hands out follow points that drift around it.
class FishEntityLeaderAI final : public Component {
public:
    static void Describe(Fields<FishEntityLeaderAI>& fields);

    const Ref<FishEntityData>& DataComp() const { return _dataComp; }
    Ref<FishEntity> Entity() const;
    bool FreeToBeFollowed() const;
    /// Gives the follower a point of its own to swim to.
    bool TryAddFollower(const Ref<FishEntity>& follower, Ref<Node>& followPoint);
    void RemoveFollower(const Ref<FishEntity>& follower);
    /// Breaks the school up.
    void UnableBeFollowed();
    bool HasAnyFollower() const;
    bool HasFollower(const Ref<FishEntity>& fish) const;
    std::vector<Ref<FishEntity>> Followers() const;

private:
    void OnCreated() override;

    Ref<FishEntityData> _dataComp;
    Ref<FishBrownianMotion> _fishBrownianMotion;
    /// In the order they joined.
    std::vector<std::pair<Ref<FishEntity>, Ref<Node>>> _followerDict;
};

/// The side of a fish that follows, and that defends itself.
class FishEntitySocialAI final : public Component {
public:
    static void Describe(Fields<FishEntitySocialAI>& fields);

    bool TryChooseALeader();
    Ref<FishEntityLeaderAI> TryCoDependent() const;
    Ref<FishEntityLeaderAI> TryPickUpLeader(bool sameSpecie, bool sameSet,
                                            std::optional<FishGrowStages> growStage = {}) const;
    void FollowNewLeader(const Ref<FishEntityLeaderAI>& leader);
    void StopFollow();
    void EncounterDraggedFish(const Ref<FishEntity>& stranger);
    void EncounterOffender(const Ref<FishEntity>& offender);
    void EncounterInk(const Ref<InkEntity>& ink);
    void StartDefend();
    void StopDefend();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    std::vector<Ref<FishEntity>> Candidates() const;

    Ref<FishEntityData> _dataComp;
    Ref<FishEntityAnimation> _animComp;
    Ref<FishEntity> _parentEntity;
    Ref<FishEntityPool> _fishEntityPool;
    std::shared_ptr<FishConfigs> _fishConfigs;
    Ref<Factory<InkEntity>> _inkEntityFactory;
};

/// A cloud of ink that a frightened fish leaves behind: for a while, it scares the fish in it.
class InkEntity final : public Component {
public:
    static constexpr float COLLIDER_CHECK_GAP = 0.5f;
    static constexpr float LIFETIME = 5;

    static void Describe(Fields<InkEntity>& fields);

    void Init(const Ref<FishEntity>& creator);
    const Ref<FishEntity>& Creator() const { return _creatorEntity; }

private:
    void OnCreated() override;
    Task<> CheckAreaAsync();

    Ref<BoxCollider> _collider2D;
    Ref<FishEntity> _creatorEntity;
};

} // namespace game
