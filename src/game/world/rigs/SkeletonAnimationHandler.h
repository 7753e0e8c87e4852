#pragma once

#include "engine/animation/rig/RigData.h"
#include "engine/data/Assets.h"
#include "game/Prelude.h"

namespace engine {
class Rig;
class RigGraphic;
class RigRenderer;
} // namespace engine

namespace foundation {
class AssetLoader;
}

namespace game {

/// Shows one of several rigs of the same thing, and carries its skin and animation over when it changes.
///
///     <SkeletonAnimationHandler rigs="#Small #Large"/>
class SkeletonAnimationHandler final : public Component {
public:
    static void Describe(Fields<SkeletonAnimationHandler>& fields);

    /// Needed only for `LoadSkeletonData`.
    void Initialize(const Ref<AssetLoader>& assetLoader) { _assetLoader = assetLoader; }

    void SetSkeleton(int index);
    /// Chooses among the rigs that are on a screen. Only the skin is carried over.
    void SetGraphicSkeleton(int index);
    const Ref<RigRenderer>& CurrentSkeletonAnimation() const { return _currentSkeletonAnimation; }
    const std::vector<RigData::Animation>& GetCurrentSkeletonAnimations() const;

    void SetSkin(const std::string& skinName);
    /// Loops the animation, on this rig of the world and on those shown later.
    void SetAnimation(const std::string& animationName);
    /// Leaves the animation alone when it is playing already.
    void PlayLoop(const std::string& animationName, float speed = 1);
    /// Throws `Cancelled` when another animation interrupts.
    Task<> PlayOnceAsync(std::string animationName, float speed = 1, CancellationToken token = {});
    Task<> PlaySkeletonGraphicOnceAsync(std::string animationName, float speed = 1,
                                        CancellationToken token = {});

    /// Gives the rigs of the world new figures, in order, each in its first skin.
    Task<> LoadSkeletonData(std::vector<std::string> assetPaths, CancellationToken token = {});

private:
    void OnCreated() override;
    void OnDestroy() override { _addressableHandles.clear(); }
    template <class T>
    Ref<T> ShowOnly(const std::vector<Ref<T>>& alternatives, int index);

    std::vector<Ref<RigRenderer>> _skeletons;
    std::vector<Ref<RigGraphic>> _skeletonGraphics;
    int _defaultSkinIndex = 0;
    bool _defaultLoadOnAwake = true;

    Ref<AssetLoader> _assetLoader;
    std::vector<AssetHandle> _addressableHandles;
    Ref<RigRenderer> _currentSkeletonAnimation;
    Ref<RigGraphic> _skeletonGraphic;
    /// Whichever of those two was shown last.
    Ref<Rig> _skeleton;
    std::string _currentSkinName;
    std::string _currentAnimationName;
};

} // namespace game
