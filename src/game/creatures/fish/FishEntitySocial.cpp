/*
 * Keeps schools of fish together and turns meetings between fish into either a new school or a
 * fright. A bond is stored on both sides: the leader lists the follower with a drift point, and
 * the follower's data holds the leader and that same point, so joining and leaving go through
 * FollowNewLeader and StopFollow, which change both. An encounter records what to avoid in the
 * fish's data and puts it in the Defending state; StartDefend reads that record to choose the
 * reaction, and StopDefend clears it. The reaction may leave an ink cloud, which frightens other
 * fish through EncounterInk until its time runs out.
 */
#include "game/creatures/fish/FishEntitySocial.h"

#include "engine/math/Collider.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

const RegisterComponent<FishEntityLeaderAI, FishEntitySocialAI, InkEntity> REGISTERED;

bool IsAdult(const FishEntity& fish) {
    return fish.Data()->GrowStage() == FishGrowStages::Adult;
}

} // namespace

void FishEntityLeaderAI::Describe(Fields<FishEntityLeaderAI>& fields) {
    fields.Optional("motion", &FishEntityLeaderAI::_fishBrownianMotion);
}

// A motion component already set through the described field is kept; otherwise one is looked for
// among the children, inactive ones too.
void FishEntityLeaderAI::OnCreated() {
    _dataComp = GetNode().GetInParents<FishEntityData>();
    if (!_fishBrownianMotion)
        _fishBrownianMotion = GetNode().GetInChildren<FishBrownianMotion>(Inactive::Include);
}

Ref<FishEntity> FishEntityLeaderAI::Entity() const {
    return GetNode().GetInParents<FishEntity>();
}

// A fish that follows another is refused here, so choosing a leader by tag does not start a chain
// of followers.
bool FishEntityLeaderAI::FreeToBeFollowed() const {
    return _dataComp && !_dataComp->IsFollowingALeader() && _dataComp->FishState() == FishStates::Relaxing &&
           _dataComp->Sociable;
}

// Does not look for an earlier entry of the same fish, so a follower must be removed first, as
// FollowNewLeader does through StopFollow. The point is a child of the motion component, which
// must exist by now.
bool FishEntityLeaderAI::TryAddFollower(const Ref<FishEntity>& follower, Ref<Node>& followPoint) {
    followPoint = _fishBrownianMotion->AddChild();
    _followerDict.emplace_back(follower, followPoint);
    return true;
}

// A fish that is not listed is ignored, which happens when UnableBeFollowed has emptied the list
// before the follower lets go.
void FishEntityLeaderAI::RemoveFollower(const Ref<FishEntity>& follower) {
    const auto found =
        std::ranges::find(_followerDict, follower, &std::pair<Ref<FishEntity>, Ref<Node>>::first);
    if (found == _followerDict.end())
        return;
    // Copied out first, because erasing the entry destroys the pair that holds the reference.
    const Ref<Node> point = found->second;
    _followerDict.erase(found);
    if (point)
        _fishBrownianMotion->RemoveChild(point);
}

// Clears the leader's side alone: the followers' data is not touched here, and a later StopFollow
// from one of them finds no entry to remove.
void FishEntityLeaderAI::UnableBeFollowed() {
    if (_fishBrownianMotion)
        _fishBrownianMotion->ClearChildren();
    _followerDict.clear();
}

bool FishEntityLeaderAI::HasAnyFollower() const {
    return !Followers().empty();
}

bool FishEntityLeaderAI::HasFollower(const Ref<FishEntity>& fish) const {
    return std::ranges::count(Followers(), fish) > 0;
}

// Entries whose fish reference is empty are left out, so HasAnyFollower can be false while the
// list still has entries.
std::vector<Ref<FishEntity>> FishEntityLeaderAI::Followers() const {
    std::vector<Ref<FishEntity>> followers;
    for (const auto& [fish, point] : _followerDict)
        if (fish)
            followers.push_back(fish);
    return followers;
}

void FishEntitySocialAI::Describe(Fields<FishEntitySocialAI>&) {}

void FishEntitySocialAI::Inject(Injector& inject) {
    inject(_fishConfigs, _fishEntityPool);
    inject.Optional(_inkEntityFactory);
}

void FishEntitySocialAI::OnCreated() {
    _dataComp = GetNode().GetInParents<FishEntityData>();
    _animComp = GetNode().GetInParents<FishEntityAnimation>();
    _parentEntity = GetNode().GetInParents<FishEntity>();
}

std::vector<Ref<FishEntity>> FishEntitySocialAI::Candidates() const {
    return _fishEntityPool->GetInSceneFish();
}

// When no leader is found, the fish keeps the one it has, since the old bond is broken only inside
// FollowNewLeader.
bool FishEntitySocialAI::TryChooseALeader() {
    const bool adult = _dataComp->GrowStage() == FishGrowStages::Adult;
    // Each tag that applies replaces what the ones before it found, even with nothing.
    Ref<FishEntityLeaderAI> leader;
    if (_dataComp->HasFlag(FishTags::Codependent))
        leader = TryCoDependent();
    if (_dataComp->HasFlag(FishTags::FollowSame))
        leader = TryPickUpLeader(true, false);
    if (_dataComp->HasFlag(FishTags::FollowSameSet))
        leader = TryPickUpLeader(false, true);
    if (_dataComp->HasFlag(FishTags::FollowAll))
        leader = TryPickUpLeader(false, false);
    if (_dataComp->HasFlag(FishTags::FollowAdult))
        leader = TryPickUpLeader(false, false, FishGrowStages::Adult);
    // This tag needs an adult and FollowParent needs a fish that is not grown, so at most one of
    // the two searches runs for a given fish. Both look for an adult of the same species.
    if (_dataComp->HasFlag(FishTags::FollowSameAdult) && adult)
        leader = TryPickUpLeader(true, false, FishGrowStages::Adult);
    if (_dataComp->HasFlag(FishTags::FollowParent) && !adult)
        leader = TryPickUpLeader(true, false, FishGrowStages::Adult);
    if (!leader)
        return false;
    FollowNewLeader(leader);
    return true;
}

// Looks for a partner rather than a school: both must be adults of one species, and the other may
// neither lead nor follow anyone yet.
Ref<FishEntityLeaderAI> FishEntitySocialAI::TryCoDependent() const {
    if (!IsAdult(*_parentEntity))
        return {};
    for (const Ref<FishEntity>& fish : Candidates()) {
        if (fish == _parentEntity || fish->SpeciesID() != _parentEntity->SpeciesID())
            continue;
        const Ref<FishEntityLeaderAI> leader = fish->LeaderAI();
        if (leader && leader->FreeToBeFollowed() && IsAdult(*fish) && !leader->HasAnyFollower() &&
            !fish->Data()->FollowingLeader)
            return leader;
    }
    return {};
}

// Takes the first fish in the pool's order that passes, not the nearest one. The grow stage is
// that of the leader sought, and without one any stage will do.
Ref<FishEntityLeaderAI> FishEntitySocialAI::TryPickUpLeader(bool sameSpecie, bool sameSet,
                                                            std::optional<FishGrowStages> growStage) const {
    for (const Ref<FishEntity>& fish : Candidates()) {
        if (fish == _parentEntity)
            continue;
        const Ref<FishEntityLeaderAI> leader = fish->LeaderAI();
        if (!leader || !leader->FreeToBeFollowed())
            continue;
        if (sameSpecie && fish->SpeciesID() != _parentEntity->SpeciesID())
            continue;
        if (sameSet && fish->SetID() != _parentEntity->SetID())
            continue;
        if (growStage && fish->Data()->GrowStage() != *growStage)
            continue;
        return leader;
    }
    return {};
}

// The old bond goes first, so that the former leader drops its entry and point before the data is
// overwritten. Following the same leader again therefore yields a fresh point, not a second entry.
void FishEntitySocialAI::FollowNewLeader(const Ref<FishEntityLeaderAI>& leader) {
    StopFollow();
    Ref<Node> point;
    leader->TryAddFollower(_parentEntity, point);
    _dataComp->FollowingLeader = leader;
    _dataComp->FollowingTransform = point;
    Log::Info("Fish {} follows {}", _parentEntity->SpeciesID(), leader->Entity()->SpeciesID());
}

void FishEntitySocialAI::StopFollow() {
    if (const Ref<FishEntityLeaderAI> leader = _dataComp->FollowingLeader)
        leader->RemoveFollower(_parentEntity);
    _dataComp->FollowingLeader = nullptr;
    _dataComp->FollowingTransform = nullptr;
}

// Ignored while the fish already avoids something. A stranger of the same species or set is joined
// without asking whether it is free to be followed; others cause a bump if close enough.
void FishEntitySocialAI::EncounterDraggedFish(const Ref<FishEntity>& stranger) {
    if (_dataComp->AvoidTransform || !stranger)
        return;
    if (stranger->SpeciesID() == _parentEntity->SpeciesID() || stranger->SetID() == _parentEntity->SetID()) {
        const Ref<FishEntityLeaderAI> leader = stranger->LeaderAI();
        if (_dataComp->FollowingLeader != leader) {
            FollowNewLeader(leader);
            // Sent after joining, so the list of followers already includes this fish.
            MessagePost::Broadcast(MessageIDs::OnCreateSchool, SchoolData{stranger, leader->Followers()});
        }
        // Reached even if the fish already follows the stranger, so kin never go on to the bump
        // test.
        return;
    }
    // A fish held over a larger one, or a large one over a small, may have its middle on the other's body
    // while their middles lie farther apart than a bump: that is a bump too.
    const Vec2 middle = stranger->GetNode().Position();
    const Ref<BoxCollider>& body = _parentEntity->CollisionCollider();
    if (glm::distance(middle, GetNode().Position()) <= _fishConfigs->MAXIMUM_BUMP_DISTANCE ||
        (body && body->Contains(middle))) {
        // Set before the state changes, because StartDefend tells a bump from a plain scare by it.
        _dataComp->AvoidTransform = &stranger->GetNode();
        _dataComp->ChangeFishState(FishStates::Defending);
        MessagePost::Broadcast(MessageIDs::OnFishBumped,
                               std::vector<std::string>{_parentEntity->GUID(), stranger->GUID()});
    }
}

// Unlike a meeting with a dragged fish, this replaces whatever the fish was avoiding before.
void FishEntitySocialAI::EncounterOffender(const Ref<FishEntity>& offender) {
    if (_dataComp->Dragging() || !offender)
        return;
    _dataComp->AvoidTransform = &offender->GetNode();
    _dataComp->ChangeFishState(FishStates::Defending);
}

// Species that make ink are not frightened by it, whoever made the cloud.
void FishEntitySocialAI::EncounterInk(const Ref<InkEntity>& ink) {
    if (_dataComp->HasFlag(FishTags::InkCloud) || !ink)
        return;
    _dataComp->AvoidTransform = &ink->GetNode();
    _dataComp->ChangeFishState(FishStates::Defending);
}

// With nothing to avoid, the fish just acts scared and leaves no ink. Otherwise it plays the bump,
// and a species with the ink tag also leaves a cloud, provided a factory was injected.
void FishEntitySocialAI::StartDefend() {
    if (!_dataComp->AvoidTransform) {
        _animComp->SequenceAnims({"Scared_Pre", "Scared"});
        return;
    }
    if (_dataComp->HasFlag(FishTags::InkCloud) && _inkEntityFactory) {
        const Ref<InkEntity> ink = _inkEntityFactory->Create();
        // Placed before Init, which starts the checks for fish inside the cloud.
        ink->GetNode().SetPosition(GetNode().Position());
        ink->Init(_parentEntity);
        Log::Info("Fish {} hides in a cloud", _parentEntity->SpeciesID());
    }
    _animComp->SequenceAnims({"Bump"});
}

void FishEntitySocialAI::StopDefend() {
    _dataComp->AvoidTransform = nullptr;
}

void InkEntity::Describe(Fields<InkEntity>& fields) {
    fields.Optional("area", &InkEntity::_collider2D);
}

void InkEntity::OnCreated() {
    if (!_collider2D)
        _collider2D = GetNode().GetInChildren<BoxCollider>(Inactive::Include);
}

// The creator has to be known before the checks begin, or the cloud could scare its own maker.
void InkEntity::Init(const Ref<FishEntity>& creator) {
    _creatorEntity = creator;
    CheckAreaAsync().Forget();
}

Task<> InkEntity::CheckAreaAsync() {
    // With a lifetime of 5 and a gap of 0.5, the checks fall at ages 0, 0.5 and so on up to 4.5:
    // ten in all, and the cloud goes after the tenth wait. A fish that stays inside is frightened
    // again at each check.
    for (float age = 0; age < LIFETIME; age += COLLIDER_CHECK_GAP) {
        if (_collider2D)
            for (const Ref<Collider>& touched : _collider2D->Overlapping()) {
                // A fish's box lies below the fish itself. The cloud never scares the one that made it.
                const Ref<FishEntity> fish = touched->GetNode().GetInParents<FishEntity>();
                if (fish && fish != _creatorEntity)
                    if (const Ref<FishEntitySocialAI> social = fish->SocialAI())
                        social->EncounterInk(this);
            }
        co_await Delay(COLLIDER_CHECK_GAP, DestroyToken());
    }
    GetNode().Destroy();
}

} // namespace game
