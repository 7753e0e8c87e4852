/*
 * Dresses and animates the bodies of fish, and steers the points that a school follows. The
 * selector loads a figure for each stage, then shows one body at a time and hands the requested
 * skin and animation on at each change. The silhouette loads the adult figure by itself and stays
 * hidden until it is started. Both use the same key format and skin fallback, and hold their asset
 * handles until they are destroyed. The school's motion component sets the velocities of its
 * follow points and moves them in its late update.
 */
#include "game/creatures/fish/FishSkeletonSelector.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/rig/RigRenderer.h"
#include "foundation/assets/AssetLoader.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/sheets/EntityStatsItem.h"

namespace game {
namespace {

const RegisterComponent<FishSkeletonSelector, FishSilhouetteAnim, FishBrownianParticle, FishBrownianMotion>
    REGISTERED;

constexpr std::string_view SALAMANDER = "Salamander";
// Stage numbers in the keys start at 1, so this is FishGrowStages::Adult, which is 2, plus one.
constexpr int ADULT_STAGE_NUMBER = 3;

// Shared by every fish for the life of the program, so that a later fish draws over an earlier one, and
// the creatures that crawl on the bottom under all that swim.
int zOrderForSalamanders = 0;
int zOrderForOthers = 100;

// Skeleton type "Salamander" at stage 2 gives "Salamander_2".
std::string FigureKey(const std::string& skeletonType, int stageNumber) {
    return fmt::format(fmt::runtime(FishSkeletonSelector::SKELETON_ADDR_KEY), skeletonType, stageNumber);
}

/// A skin that the figure lacks is left as it is, rather than stopping the fish.
void WearSkin(RigRenderer& rig, const std::string& skin) {
    // A rig whose figure did not load has no data, so that is tested before the skin is looked up.
    if (rig.Data() && rig.Data()->FindSkin(skin))
        rig.SetSkin(skin);
    else
        Log::Warning("The figure of {} has no skin {}", rig.GetNode().Name(), skin);
}

} // namespace

void FishSkeletonSelector::Describe(Fields<FishSkeletonSelector>& fields) {
    fields.Optional("stages", &FishSkeletonSelector::_growthStageSkeletons);
}

void FishSkeletonSelector::OnCreated() {
    _entityData = GetNode().GetInParents<FishEntityData>();
    // A list given in the markup wins. The position in the list is the grow stage, so the children
    // must be found in the order baby to adult. Inactive ones count too, since bodies that are not
    // shown are switched off.
    if (_growthStageSkeletons.empty())
        _growthStageSkeletons = GetNode().GetAllInChildren<RigRenderer>(Inactive::Include);
}

Task<> FishSkeletonSelector::Initialise(std::shared_ptr<EntityStatsItem> sheetData, CancellationToken token) {
    // Each call takes a fresh number and none is given back: the first salamander gets 0 and the
    // next 1, while the first fish of another type gets 100.
    _sortingOrder = sheetData->skeletonType == SALAMANDER ? zOrderForSalamanders++ : zOrderForOthers++;
    // All bodies are hidden before the first wait, so that no half-prepared one shows while the
    // figures load.
    for (const Ref<RigRenderer>& skeleton : _growthStageSkeletons)
        skeleton->GetNode().SetActive(false);
    for (size_t stage = 0; stage < _growthStageSkeletons.size(); ++stage) {
        const Asset<RigData> figure = co_await _assetLoader->LoadAssetAsync<RigData>(
            FigureKey(sheetData->skeletonType, static_cast<int>(stage) + 1), token);
        // The handle is stored before the token is checked, so that a figure that arrives just as
        // the token is cancelled is still held, and let go in OnDestroy.
        _assetHandleList.push_back(figure);
        token.ThrowIfCancelled();
        // A stage without a figure is passed over but keeps its place in the list, so the later
        // stages still match their index.
        if (!figure.Result())
            continue;
        RigRenderer& skeleton = *_growthStageSkeletons[stage];
        skeleton.SetOrder(_sortingOrder);
        // Waiting here puts the set-up of each figure in a later frame than the one before it.
        co_await EndOfFrame(token);
        skeleton.SetData(figure.Result());
        WearSkin(skeleton, sheetData->id);
    }
    co_await EndOfFrame(token);
    // This sets the current body for the first time. Skins and animations asked for during the
    // load were only remembered, and are applied now.
    RefreshGrowthStage();
}

// Empty before the first refresh, and when the shown body has no figure.
std::vector<RigData::Animation> FishSkeletonSelector::GetCurrentSkeletonAnimations() const {
    if (!_currentSkeletonAnimation || !_currentSkeletonAnimation->Data())
        return {};
    return _currentSkeletonAnimation->Data()->animations;
}

void FishSkeletonSelector::SetAnimation(const std::string& animationName) {
    if (_currentSkeletonAnimation && _currentSkeletonAnimation->HasAnimation(animationName))
        _currentSkeletonAnimation->Play(animationName, true);
    // The name is kept even when there is no body yet or the present one lacks the animation, so
    // that RefreshGrowthStage can try it on the next body.
    _currentAnimationName = animationName;
}

void FishSkeletonSelector::SetSkin(const std::string& skinName) {
    if (_currentSkeletonAnimation)
        WearSkin(*_currentSkeletonAnimation, skinName);
    // Kept for the next body as well, whether or not this one has the skin.
    _currentSkinName = skinName;
}

Rect FishSkeletonSelector::GetCurrentSkeletonBounds() const {
    return _currentSkeletonAnimation ? _currentSkeletonAnimation->PoseBounds() : Rect{};
}

Vec2 FishSkeletonSelector::GetCurrentSkeletonLocalScale() const {
    // A scale of 1 leaves sizes unchanged for callers that multiply by it before a body is shown.
    return _currentSkeletonAnimation ? _currentSkeletonAnimation->GetNode().LocalScale() : Vec2{1, 1};
}

void FishSkeletonSelector::RefreshGrowthStage() {
    if (_growthStageSkeletons.empty())
        return;
    // With fewer bodies than stages, the last body stands for the rest: an adult (2) with two
    // bodies gives min(2, 1), so index 1.
    const size_t stage =
        std::min(static_cast<size_t>(_entityData->GrowStage()), _growthStageSkeletons.size() - 1);
    // What the old body was playing carries on in the new one. The fish's own animator plays its loop once
    // and leaves it running, so a new body that started from nothing would stand still in its rest pose.
    std::string playing = _currentSkeletonAnimation ? _currentSkeletonAnimation->CurrentName() : "";
    for (size_t i = 0; i < _growthStageSkeletons.size(); ++i)
        _growthStageSkeletons[i]->GetNode().SetActive(i == stage);
    // The name of the running animation must be read before this line replaces the body, and
    // SetSkin and SetAnimation must come after it, because both act on the current body.
    _currentSkeletonAnimation = _growthStageSkeletons[stage];
    // With no skin asked for, the body keeps the one that Initialise gave it from the species' id.
    if (!_currentSkinName.empty())
        SetSkin(_currentSkinName);
    // An animation that was asked for goes before the one that the old body happened to be
    // playing.
    if (!_currentAnimationName.empty())
        SetAnimation(_currentAnimationName);
    else if (!playing.empty() && _currentSkeletonAnimation->HasAnimation(playing))
        _currentSkeletonAnimation->Play(playing, true);
}

void FishSilhouetteAnim::Describe(Fields<FishSilhouetteAnim>& fields) {
    fields.Optional("skeletons", &FishSilhouetteAnim::_sihouetteSkeletons);
    fields.Optional("clips", &FishSilhouetteAnim::_swimingFadingAnim);
    fields.Optional("clip", &FishSilhouetteAnim::_clipName);
    fields.Optional("color", &FishSilhouetteAnim::SilhouetteColor);
}

void FishSilhouetteAnim::OnCreated() {
    if (_sihouetteSkeletons.empty())
        _sihouetteSkeletons = GetNode().GetAllInChildren<RigRenderer>(Inactive::Include);
    for (const Ref<RigRenderer>& skeleton : _sihouetteSkeletons)
        skeleton->GetNode().SetActive(false);
}

Task<> FishSilhouetteAnim::PreLoadSkeletons(std::string skeletonType, std::string speciesName) {
    // However the load ends, the release that waits for it goes on: without a figure there is no
    // silhouette, rather than a fish that never leaves.
    const ScopeExit finished([this] { _loadFinished = true; });
    Asset<RigData> figure;
    // AssetNotLoadedException alone is handled here. Other exceptions leave the coroutine, and the
    // scope exit still marks the load as finished.
    try {
        figure = co_await _assetLoader->LoadAssetAsync<RigData>(FigureKey(skeletonType, ADULT_STAGE_NUMBER),
                                                                DestroyToken());
    } catch (const AssetNotLoadedException& error) {
        Log::Warning("{}", error.what());
        co_return;
    }
    _assetHandle = figure;
    if (!figure.Result())
        co_return;
    for (const Ref<RigRenderer>& skeleton : _sihouetteSkeletons) {
        skeleton->SetData(figure.Result());
        WearSkin(*skeleton, speciesName);
        skeleton->SetFlat(true);
    }
    co_await EndOfFrame(DestroyToken());
    // Set after the figures are in place and a frame has passed. Until then StartAnimation and
    // Update do nothing.
    _skeletonLoaded = true;
    // The swim loop starts while the nodes are still hidden, so StartAnimation has only to show
    // them and play the clip.
    for (const Ref<RigRenderer>& skeleton : _sihouetteSkeletons)
        if (skeleton->HasAnimation("Swim"))
            skeleton->Play("Swim", true);
}

// A call that comes too early is not remembered. LoadFinished alone does not tell that this will
// play, since it is also true after a failed load; SkeletonLoaded does.
void FishSilhouetteAnim::StartAnimation() {
    if (!_skeletonLoaded)
        return;
    for (const Ref<RigRenderer>& skeleton : _sihouetteSkeletons)
        skeleton->GetNode().SetActive(true);
    if (_swimingFadingAnim)
        _swimingFadingAnim->Play(_clipName);
}

// Copies the colour on every update, so that a change to the public field reaches all skeletons
// without a further call.
void FishSilhouetteAnim::Update() {
    if (!_skeletonLoaded)
        return;
    for (const Ref<RigRenderer>& skeleton : _sihouetteSkeletons)
        skeleton->SetColor(SilhouetteColor);
}

// LocalPos is the position that counts and the node follows it. A node moved directly goes back at
// the next call.
void FishBrownianParticle::Move(float deltaTime) {
    LocalPos += Velocity * deltaTime;
    GetNode().SetLocalPosition(LocalPos);
}

void FishBrownianMotion::Describe(Fields<FishBrownianMotion>& fields) {
    fields.Optional("visualRange", &FishBrownianMotion::_visualRange);
    fields.Optional("turnFactor", &FishBrownianMotion::_turnFactor);
    fields.Optional("avoidFactor", &FishBrownianMotion::_avoidFactor);
    fields.Optional("maxSpeed", &FishBrownianMotion::_maxSpeed);
    fields.Optional("minSpeed", &FishBrownianMotion::_minSpeed);
    fields.Optional("areaPerFish", &FishBrownianMotion::_areaExtentPerFish);
}

Ref<Node> FishBrownianMotion::AddChild() {
    const Ref<Node> child = GetNode().CreateChild("FollowPoint");
    const Ref<FishBrownianParticle> particle = child->Add<FishBrownianParticle>();
    _particles.push_back(particle);
    // The particle is already in the list, so the area counts it, and the random position below is
    // drawn from the enlarged area.
    UpdateExtent();
    const float angle = glm::radians(static_cast<float>(Random::Range(0, 360)));
    const float speed = Random::Range(_minSpeed, _maxSpeed);
    particle->Velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    particle->LocalPos = {Random::Range(-_areaExtent.x, _areaExtent.x),
                          Random::Range(-_areaExtent.y, _areaExtent.y)};
    child->SetLocalPosition(particle->LocalPos);
    return child;
}

void FishBrownianMotion::RemoveChild(const Ref<Node>& childToRemove) {
    // Entries whose particle is gone are dropped along with the one asked for, so a null child
    // still tidies the list.
    std::erase_if(_particles, [&](const Ref<FishBrownianParticle>& particle) {
        return !particle || &particle->GetNode() == childToRemove.Lock().get();
    });
    // The particle leaves the list before its node is destroyed, so LateUpdate does not meet it
    // again.
    UpdateExtent();
    if (childToRemove)
        childToRemove->Destroy();
}

void FishBrownianMotion::ClearChildren() {
    _particles.clear();
    // Destroys every child of the node, not just the follow points. The extent keeps its last
    // value until UpdateExtent runs again.
    GetNode().DestroyChildren();
}

void FishBrownianMotion::UpdateExtent() {
    // The extent is half a side, and both sides grow with the root of the count, so the area grows
    // in step with the number of fish. Two fish with the default {3, 2} give a root of 2 and an
    // extent of {6, 4}; the node then sits at x = -6, and the area reaches from -12 to 0 before
    // its parent.
    _areaExtent = _areaExtentPerFish * std::sqrt(2.0f * static_cast<float>(_particles.size()));
    // The area lies behind the leader.
    GetNode().SetLocalPosition({-_areaExtent.x, 0});
}

void FishBrownianMotion::LateUpdate() {
    if (_particles.empty())
        return;
    const float dt = Time::Delta();
    // Each pair is met once and pushed by equal and opposite amounts. All the pushes are done
    // before the second loop moves a point, so the result does not depend on points that have
    // already moved.
    for (size_t i = 0; i < _particles.size(); ++i)
        for (size_t j = i + 1; j < _particles.size(); ++j) {
            const Vec2 apart = _particles[i]->LocalPos - _particles[j]->LocalPos;
            if (glm::length(apart) < static_cast<float>(_visualRange)) {
                _particles[i]->Velocity += apart * _avoidFactor * dt;
                _particles[j]->Velocity -= apart * _avoidFactor * dt;
            }
        }
    for (const Ref<FishBrownianParticle>& particle : _particles) {
        Vec2& velocity = particle->Velocity;
        const Vec2 position = particle->LocalPos;
        // The border steers rather than blocks: a point may drift outside, and is turned back a
        // little each frame until it returns.
        if (position.x > _areaExtent.x)
            velocity.x -= _turnFactor * dt;
        if (position.y > _areaExtent.y)
            velocity.y -= _turnFactor * dt;
        if (position.x < -_areaExtent.x)
            velocity.x += _turnFactor * dt;
        if (position.y < -_areaExtent.y)
            velocity.y += _turnFactor * dt;
        const float speed = glm::length(velocity);
        // A velocity of zero has no direction to scale, so it becomes the lowest speed along x.
        // Otherwise the direction is kept: a speed of 0.25 with a minimum of 0.5 is doubled.
        if (speed < _minSpeed)
            velocity = speed > 0 ? velocity * (_minSpeed / speed) : Vec2{_minSpeed, 0};
        if (speed > _maxSpeed)
            velocity *= _maxSpeed / speed;
        particle->Move(dt);
    }
}

} // namespace game
