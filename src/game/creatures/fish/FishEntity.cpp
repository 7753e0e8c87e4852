/*
 * Sets a fish up and turns touches into changes of its state, its panel and the camera. Creation
 * finds the sibling components, Init fills them from the species and the record, and StartUp then
 * sets the flag that the behaviour loop waits for, so StartUp has to follow a finished Init. A tap
 * opens the panel or spends a ready ability. A drag sets the state and starts a check for touched
 * fish, while the steps of swimming are left to the behaviour and movement components.
 */
#include "game/creatures/fish/FishEntity.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/hubs/HudFishView.h"
#include "game/shell/map/effects/DragEntityController.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

const RegisterComponent<FishEntity> REGISTERED;

/// Never reset, so that the fish of a new game carry on where the last left off.
int totalUpdateNum = 0;

} // namespace

// Each field named here may be left out: OnCreated finds a pivot, a collider and its parent,
// SoftGuidanceHooker() falls back on the fish's own node, and without a cursor none is shown.
void FishEntity::Describe(Fields<FishEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Optional("pivot", &FishEntity::_pivotTransform);
    fields.Optional("colliderParent", &FishEntity::_colliderParent);
    fields.Optional("guidance", &FishEntity::_softGuidanceHooker);
    fields.Optional("collider", &FishEntity::_collisionCollider);
    fields.Optional("cursor", &FishEntity::_attentionCursor);
}

int FishEntity::TotalUpdateNum() {
    return totalUpdateNum;
}

// Deals the fish out over 30 frames: the first gets 0, the thirtieth 29, and the thirty-first 0
// again.
FishEntity::FishEntity() : _myUpdateIndex(totalUpdateNum++ % UPDATING_FRAMES) {}

void FishEntity::Inject(Injector& inject) {
    inject(_globalEntitySpawner, _audioController);
    // The map's, which moves the fish after the finger.
    inject.Optional(_dragEntityController);
    inject.Optional(_hudFishViewController);
}

void FishEntity::OnCreated() {
    const Node& node = GetNode();
    _aiComp = node.Get<FishEntityAI>();
    _movementComp = node.Get<FishEntityMovement>();
    _dataComp = node.Get<FishEntityData>();
    _animationComp = node.Get<FishEntityAnimation>();
    _skeletonSelector = node.GetInChildren<FishSkeletonSelector>(Inactive::Include);
    if (!_pivotTransform)
        _pivotTransform = &GetNode();
    // The collider has to be settled before its parent, whose default is the collider's node.
    if (!_collisionCollider)
        _collisionCollider = node.GetInChildren<BoxCollider>(Inactive::Include);
    if (!_colliderParent && _collisionCollider)
        _colliderParent = &_collisionCollider->GetNode();
    if (_attentionCursor)
        _attentionCursor->SetActive(false);
}

void FishEntity::OnDestroy() {
    // The contact check goes before the listeners hear of the end.
    _contactCheck.reset();
    OnFishEntityDestroyed.Raise();
}

Task<> FishEntity::Init(std::shared_ptr<SetStatsItem> set, std::shared_ptr<EntityStatsItem> species,
                        std::shared_ptr<EntityBucketFishData> bucket, Vec2 startPosition,
                        bool playSpawnAnimation, int playerLevel, CancellationToken token) {
    // The body is named for its species, so that a list of the pond's nodes says what swims in it.
    if (_pivotTransform != &GetNode())
        _pivotTransform->SetName("Fish" + species->id);
    GetNode().SetLocalPosition(startPosition);
    if (playSpawnAnimation)
        _movementComp->FollowNewSpeciesSpawnSequence();
    _dataComp->Initialise(set, species, std::move(bucket), playerLevel);
    SetScale(species->scale);
    co_await _skeletonSelector->Initialise(species, token);
    // A cancellation while the body was loading ends the set-up here, before animation and
    // movement are initialised.
    token.ThrowIfCancelled();
    _animationComp->Initialise(species, [this](bool toTheLeft) { FlipHorizontal(toTheLeft); });
    _movementComp->Initialise();
    _aiComp->Initialise();
    // Only now is there a body to measure, so LateUpdate may begin to fit the box.
    _updatingColliderSize = true;
}

void FishEntity::StartUp() {
    if (_hudFishViewController && _dataComp->Mature())
        _hudFishViewController->ShowThoughtTipForFish(this, false);
    _dataComp->AllDataInitialised = true;
    _dataComp->OnStateChange.AddUnique(this, &FishEntity::CheckQuickTipShowing);
}

void FishEntity::CheckQuickTipShowing() {
    if (_dataComp->FishState() == FishStates::Releasing) {
        if (_hudFishViewController)
            _hudFishViewController->HideQuickTipForFish(this, false);
    }
}

void FishEntity::SetScale(float scale) {
    _fishScalar = scale;
    // Keeps the way the fish faces: on a node scaled (-1.2, 1.2), SetScale(0.8) gives (-0.8, 0.8).
    const float facing = GetNode().LocalScale().x < 0 ? -1.0f : 1.0f;
    GetNode().SetLocalScale(Vec2{facing, 1} * scale);
}

void FishEntity::FlipHorizontal(bool toTheLeft) {
    // Built anew from the stored size and not from the node's present scale, so repeated flips
    // can't change the size.
    GetNode().SetLocalScale(_fishScalar * (toTheLeft ? SCALE_LEFT : SCALE_RIGHT));
}

void FishEntity::ForceSetStage(int stage) {
    // A stage out of range is pulled in: -1 becomes 0, and one above the maximum becomes the
    // maximum.
    _dataComp->BucketData()->stage = std::clamp(stage, 0, _dataComp->FishMaxStage());
    _skeletonSelector->RefreshGrowthStage();
    _dataComp->ChangeFishState(FishStates::Relaxing);
}

bool FishEntity::TryMatureFish() {
    if (_dataComp->Mature())
        return false;
    _aiComp->SetFishStage(_dataComp->FishMaxStage());
    _aiComp->ShowSetStageFeedbackAsync(true).Forget();
    return true;
}

void FishEntity::ActivateFishAbility() {
    _isAbilityActive = true;
    DisplayAttentionCursor(true);
}

void FishEntity::DeactivateFishAbility() {
    _isAbilityActive = false;
    DisplayAttentionCursor(false);
}

void FishEntity::DisplayAttentionCursor(bool display) {
    if (_attentionCursor)
        _attentionCursor->SetActive(display);
}

// True means that the tap was taken as a wish to look at the fish, even where there is no HUD to
// show it. False means that it was refused, or went to a special action or an ability.
bool FishEntity::TryShowEntityHUD() {
    if (!_dataComp->Interactable())
        return false;
    if (const auto action = _dataComp->ActiveTagAction; action && action->OverrideClickHandle())
        return false;
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_tap");
    if (_isAbilityActive) {
        // One tap spends the ability. The flag falls before the broadcast, so listeners already
        // find it inactive.
        _isAbilityActive = false;
        MessagePost::Broadcast(MessageIDs::AbilitySuccess, Ref<FishEntity>(this));
        return false;
    }
    if (const Ref<CameraController>& camera = _globalEntitySpawner->GetCameraController())
        camera->FollowCamera(&GetNode());
    if (_hudFishViewController) {
        // Tapping a fish again while its panel is open must not subscribe it twice.
        _hudFishViewController->OnEntityHudHidden.AddUnique(this, &FishEntity::OnEntityHudHidden);
        _hudFishViewController->ShowHUD(Ref<IHudTarget>(this));
    }
    return true;
}

void FishEntity::OnEntityHudHidden(const Ref<IHudTarget>&) {
    // The subscription lasts for one showing; TryShowEntityHUD makes it again for the next.
    if (_hudFishViewController)
        _hudFishViewController->OnEntityHudHidden.Remove(this, &FishEntity::OnEntityHudHidden);
    if (const Ref<CameraController>& camera = _globalEntitySpawner->GetCameraController())
        camera->StopFollowCamera();
}

// Unlike a tap, this does nothing while the panel is already visible.
void FishEntity::SelectEntity() {
    if (!_hudFishViewController || !_hudFishViewController->IsVisible())
        TryShowEntityHUD();
}

void FishEntity::OnPointerClick(const PointerEventPtr&) {
    TryShowEntityHUD();
}

void FishEntity::OnBeginDrag(const PointerEventPtr&) {
    if (!_dataComp->Interactable())
        return;
    if (const auto action = _dataComp->ActiveTagAction)
        action->OverrideClickHandle();
    _dataComp->ChangeFishState(FishStates::Dragging);
    if (_dragEntityController)
        _dragEntityController->DragEntity(this);
    // Tied to the node's life as well, so the endless check stops even if the fish is destroyed in
    // the middle of a drag.
    _contactCheck.emplace(CancellationSource::Linked({DestroyToken()}));
    CheckContactsAsync(_contactCheck->Token()).Forget();
    if (const Ref<CameraController>& camera = _globalEntitySpawner->GetCameraController())
        camera->FollowCamera(&GetNode());
    if (const Ref<FishEntityLeaderAI> leader = LeaderAI(); leader && leader->HasAnyFollower())
        MessagePost::Broadcast(MessageIDs::OnCreateSchool, SchoolData{this, leader->Followers()});
}

void FishEntity::OnEndDrag(const PointerEventPtr&) {
    if (_dragEntityController)
        _dragEntityController->EndDrag();
    _dataComp->DragPos.reset();
    if (_contactCheck)
        _contactCheck->Cancel();
    _contactCheck.reset();
    if (const Ref<FishEntityLeaderAI> leader = LeaderAI())
        for (const Ref<FishEntity>& follower : leader->Followers())
            if (follower->Data()->FishState() == FishStates::Hungry)
                follower->SocialAI()->StopFollow();
    if (const Ref<CameraController>& camera = _globalEntitySpawner->GetCameraController())
        camera->StopFollowCamera();
}

// Looks once at the end of each frame until it is cancelled. A touched fish is told again on each
// frame, until the contact ends or it has become a follower.
Task<> FishEntity::CheckContactsAsync(CancellationToken token) {
    while (true) {
        co_await EndOfFrame(token);
        // The wait above comes first, so going round without a collider still takes a frame.
        if (!_collisionCollider)
            continue;
        const Ref<FishEntityLeaderAI> leader = LeaderAI();
        for (const Ref<Collider>& touched : _collisionCollider->Overlapping()) {
            const Ref<FishEntity> fish = touched->GetNode().GetInParents<FishEntity>();
            if (!fish || fish == this || (leader && leader->HasFollower(fish)))
                continue;
            if (const Ref<FishEntitySocialAI> social = fish->SocialAI())
                social->EncounterDraggedFish(this);
        }
    }
}

void FishEntity::LateUpdate() {
    // On frame 61, 61 % 30 is 1, so the fish with index 1 are measured and the others wait for
    // their turn.
    if (_updatingColliderSize && Time::FrameCount() % UPDATING_FRAMES == _myUpdateIndex)
        UpdateColliderSize();
}

void FishEntity::UpdateColliderSize() {
    if (!_collisionCollider || !_skeletonSelector)
        return;
    const Rect bounds = _skeletonSelector->GetCurrentSkeletonBounds();
    const Vec2 size = bounds.Size();
    // An empty body leaves the last box as it was.
    if (size.x <= 0 || size.y <= 0)
        return;
    _collisionCollider->SetSize(size);
    // The offset is the middle of the bounds: a min of (-2, -1) and a size of (4, 3) give (0,
    // 0.5).
    _collisionCollider->SetOffset(bounds.min + size / 2.0f);
}

Ref<Renderer> FishEntity::EntityRenderer() const {
    return _skeletonSelector ? Ref<Renderer>(_skeletonSelector->CurrentSkeletonAnimation()) : Ref<Renderer>();
}

Ref<Node> FishEntity::SoftGuidanceHooker() const {
    return _softGuidanceHooker ? _softGuidanceHooker : Ref<Node>(&GetNode());
}

Vec2 FishEntity::ColliderSize() const {
    if (!_collisionCollider)
        return {};
    // A fish that faces left has a negative x scale, which would make its width negative without
    // the abs: (4, 3) at a scale of (-0.5, 0.5) gives (2, 1.5).
    return _collisionCollider->Size() * glm::abs(_collisionCollider->GetNode().WorldScale());
}

int FishEntity::RemainingCoolDownTime() const {
    return _dataComp->FeedingCountDown();
}

int FishEntity::BaseCoolDownTime() const {
    return _dataComp->SheetData()->time;
}

std::string FishEntity::SpeciesID() const {
    return _dataComp->SheetData()->id;
}

std::string FishEntity::SetID() const {
    return _dataComp->SheetData()->set;
}

bool FishEntity::CanShowQuickTip() const {
    return !QuickTipHUD() && _dataComp->FishState() != FishStates::Releasing;
}

Ref<FishEntitySocialAI> FishEntity::SocialAI() const {
    // Looked up on the node at each call, unlike the components that OnCreated keeps.
    return GetNode().Get<FishEntitySocialAI>();
}

Ref<FishEntityLeaderAI> FishEntity::LeaderAI() const {
    return GetNode().Get<FishEntityLeaderAI>();
}

} // namespace game
