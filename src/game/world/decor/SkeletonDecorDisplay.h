#pragma once

#include "game/world/decor/DecorDisplay.h"

namespace engine {
class RigRenderer;
}

namespace game {

/// A decoration drawn as a rig. It loops one animation for each stage, "Stage1" to "Stage(n+1)" for n
/// upgrades, and plays "Stage1toStage2" and so on, where the rig has them, when it is upgraded. It stands
/// still while a yield waits to be collected.
class SkeletonDecorDisplay final : public DecorDisplay {
public:
    static constexpr const char* STAGE_ANIM_PREFIX = "Stage";
    static constexpr const char* STAGE_ANIM_UPGRADE_CONNECTOR = "to";
    /// Milliseconds into the change of stage at which its sound plays.
    static constexpr int UPGRADE_AUDIO_DELAY = 620;

    static void Describe(Fields<SkeletonDecorDisplay>& fields);

    void ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity, bool resetYieldTimestamp) override;
    void ActivateCursorMode(Ref<Node> parentTransform) override;
    void ProduceYield() override;
    void CollectYield(const std::string& harvesterName = {}) override;
    void PlayIdleAnimation() override;
    void StopIdleAnimation() override;
    Vec2 GetDecorPosition() const override;
    Vec2 GetDecorSizeForUI() const override;
    void SetYieldPositioning() override;
    /// The change from the stage before to the present one. Its sound plays even where the rig has no
    /// such animation.
    Task<> PlayUpgradeAnimationAsync() override;

    const Ref<RigRenderer>& Skeleton() const { return _skeletonAnimation; }
    static std::string StageName(int stage) { return STAGE_ANIM_PREFIX + std::to_string(stage); }

protected:
    void SetColours() override;

private:
    Task<> PlayUpgradeAudioLater(CancellationToken token);
    Task<> PlaceYieldNextFrame(CancellationToken token);

    Ref<RigRenderer> _skeletonAnimation;
};

} // namespace game
