#pragma once

#include "engine/animation/rig/RigData.h"
#include "engine/data/Assets.h"
#include "game/Prelude.h"

namespace engine {
class ClipPlayer;
class RigRenderer;
} // namespace engine

namespace foundation {
class AssetLoader;
}

namespace game {

class EntityStatsItem;
class FishEntityData;

/// Shows the body of a fish's grow stage: one rig of the species' figure for each stage, each worn in
/// the species' skin.
///
///     <FishSkeletonSelector stages="#Baby #Juvenile #Adult"/>
class FishSkeletonSelector final : public Component {
public:
    /// The figures' keys: the species' figure and the stage from 1.
    static constexpr std::string_view SKELETON_ADDR_KEY = "{0}_{1}";

    static void Describe(Fields<FishSkeletonSelector>& fields);

    /// Loads each stage's figure in turn, then shows the stage of the fish.
    Task<> Initialise(std::shared_ptr<EntityStatsItem> sheetData, CancellationToken token);

    const Ref<RigRenderer>& CurrentSkeletonAnimation() const { return _currentSkeletonAnimation; }
    const std::vector<Ref<RigRenderer>>& StageSkeletons() const { return _growthStageSkeletons; }
    std::vector<RigData::Animation> GetCurrentSkeletonAnimations() const;
    void SetAnimation(const std::string& animationName);
    void SetSkin(const std::string& skinName);
    /// The present pose, in the figure's own space.
    Rect GetCurrentSkeletonBounds() const;
    Vec2 GetCurrentSkeletonLocalScale() const;
    /// Shows the body of the fish's present stage, in the skin and animation last asked for.
    void RefreshGrowthStage();
    /// The drawing order that the last fish set up took.
    int SortingOrder() const { return _sortingOrder; }

private:
    void Inject(Injector& inject) override { inject(_assetLoader); }
    void OnCreated() override;
    void OnDestroy() override { _assetHandleList.clear(); }

    std::vector<Ref<RigRenderer>> _growthStageSkeletons;
    Ref<FishEntityData> _entityData;
    Ref<AssetLoader> _assetLoader;
    Ref<RigRenderer> _currentSkeletonAnimation;
    std::string _currentSkinName;
    std::string _currentAnimationName;
    std::vector<AssetHandle> _assetHandleList;
    int _sortingOrder = 0;
};

/// The dark shape of a fish that swims away and fades when the fish is released.
class FishSilhouetteAnim final : public Component {
public:
    static void Describe(Fields<FishSilhouetteAnim>& fields);

    /// Loads the adult figure. A load that gives nothing leaves the silhouette unable to play.
    Task<> PreLoadSkeletons(std::string skeletonType, std::string speciesName);
    bool SkeletonLoaded() const { return _skeletonLoaded; }
    /// Whether the load has ended, with a figure or without.
    bool LoadFinished() const { return _loadFinished; }
    Vec2 GetSize() const { return GetNode().Size(); }
    /// Shows the silhouette and plays its swim and fade; nothing before it has loaded.
    void StartAnimation();

    Color SilhouetteColor{0.05f, 0.12f, 0.2f, 0.85f};

private:
    void Inject(Injector& inject) override { inject(_assetLoader); }
    void OnCreated() override;
    void Update() override;
    void OnDestroy() override { _assetHandle = {}; }

    std::vector<Ref<RigRenderer>> _sihouetteSkeletons;
    Ref<ClipPlayer> _swimingFadingAnim;
    std::string _clipName = "FishSilhouetteSwimFade";
    Ref<AssetLoader> _assetLoader;
    AssetHandle _assetHandle;
    bool _skeletonLoaded = false;
    bool _loadFinished = false;
};

/// A follow point that drifts around a leader.
class FishBrownianParticle final : public Component {
public:
    static void Describe(Fields<FishBrownianParticle>&) {}

    /// Moves on by its velocity.
    void Move(float deltaTime);

    Vec2 Velocity{};
    Vec2 LocalPos{};
};

/// Makes the follow points of a school, which wander, keep apart and stay in an area behind the leader
/// that grows with the school.
class FishBrownianMotion final : public Component {
public:
    static void Describe(Fields<FishBrownianMotion>& fields);

    Ref<Node> AddChild();
    void RemoveChild(const Ref<Node>& childToRemove);
    void ClearChildren();
    void UpdateExtent();

    Vec2 AreaExtent() const { return _areaExtent; }
    const std::vector<Ref<FishBrownianParticle>>& Particles() const { return _particles; }
    float MinSpeed() const { return _minSpeed; }
    float MaxSpeed() const { return _maxSpeed; }

private:
    void LateUpdate() override;

    int _visualRange = 4;
    float _turnFactor = 0.85f;
    float _avoidFactor = 0.85f;
    float _maxSpeed = 1;
    float _minSpeed = 0.5f;
    Vec2 _areaExtentPerFish{3, 2};
    Vec2 _areaExtent{};
    std::vector<Ref<FishBrownianParticle>> _particles;
};

} // namespace game
