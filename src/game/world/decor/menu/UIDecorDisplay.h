#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace engine {
class RigGraphic;
}

namespace foundation {
class IAudioController;
template <class T>
class AddressablePrefabFactory;
} // namespace foundation

namespace game {

class DecorManager;
class DecorStatsItem;
class EffectsViewController;
struct EntityBucketDecorData;

/// A decoration drawn in a menu rather than in the pond. Menus hold one under this type.
class UIDecorDisplay : public Component {
public:
    using Factory = AddressablePrefabFactory<UIDecorDisplay>;
};

/// A menu's decoration as a rig: it loops one stage, plays the change from one stage to the next, and in
/// the shop shows off: a stage, a spiral of sparkles, a pause, the change with its sound, the new stage.
class UISkeletonDecorDisplay final : public UIDecorDisplay {
public:
    static constexpr const char* STAGE_ANIM_PREFIX = "Stage";
    static constexpr const char* STAGE_ANIM_UPGRADE_CONNECTOR = "to";
    static constexpr int UPGRADE_AUDIO_DELAY = 620;
    /// Where the sparkles appear, from the component's position.
    static constexpr Vec2 UI_SPIRAL_POSITION{0, 120};

    static void Describe(Fields<UISkeletonDecorDisplay>& fields);

    void SetupData(std::shared_ptr<EntityBucketDecorData> decorData);
    /// Loops the record's stage.
    void PlayIdleAnimation();
    void StopIdleAnimation();
    /// The change to the record's next stage, when the rig has it.
    Task<> PlayUpgradeAnimationAsync();
    /// Ends early when the component goes, even in its pause.
    Task<> PlayShopShowOffSequence();
    Task<> DelayPlayUpgradeAudio(int milliseconds, CancellationToken token);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Vec2 SparklePosition() const;
    void Loop(const std::string& name);
    static std::string StageName(int stage);

    Ref<RigGraphic> _skeletonAnimation;
    bool _isShowEvolution = false;
    float _showEvolutionDelay = 2.0f;
    std::string _transitionAnimationName;
    int _startStage = 1;
    int _endStage = 1;

    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<DecorManager> _decorManager;
    Ref<IAudioController> _audioController;
    Ref<EffectsViewController> _effectsViewController;
    std::shared_ptr<EntityBucketDecorData> _decorData;
    std::shared_ptr<DecorStatsItem> _staticDecorData;
};

} // namespace game
