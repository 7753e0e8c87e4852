#pragma once

#include "engine/render/Sorting.h"
#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/SceneController.h"

namespace engine {
class ClipPlayer;
class Renderer;
} // namespace engine

namespace game {

class CameraController;
class EggSlotEntity;
class FishEntity;

/// Darkens the world and keeps one thing bright above it, by sorting that thing over the dimmer.
class LayerEffectsView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<LayerEffectsView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}
    void SetVisibility(const HudUIToggler::HudVisibility&) {}
    bool GetVisibility() const { return GetNode().IsActive(); }
    void CloseView() { OnCloseRequested.Raise(); }

    Task<> DimScreenFocusOnFishAsync(Ref<FishEntity> fish, float duration, CancellationToken token,
                                     bool closeOnFinish);
    Task<> DimScreenFocusOnEggAsync(Ref<EggSlotEntity> egg, float duration, CancellationToken token,
                                    bool closeOnFinish);
    bool IsStillOpen() const { return _isStillOpen; }

private:
    struct Raised {
        Ref<Renderer> renderer;
        Sorting sorting;
    };

    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override { _isStillOpen = false; }
    Raised Raise(const Ref<Renderer>& renderer) const;
    /// Fades in unless the dimmer is up already, holds, and fades out when asked to.
    Task<> Focus(float duration, bool closeOnFinish, CancellationToken token);

    static constexpr int FOCUS_ORDER = 10;

    Ref<ClipPlayer> _viewAnim;
    std::string _sortingLayerName = "UI";
    int _sortingOrder = 5;
    Ref<CameraController> _cameraController;
    bool _isStillOpen = false;
};

/// Dims the world around an egg that hatches a new species, and then around its fish.
class LayerEffectsViewController final : public SceneControllerBase<LayerEffectsView> {
public:
    std::string SceneName() const override { return "LayerEffectsView"; }
    bool ShouldHideMenu() const override { return false; }

    /// Each returns at once; a cancellation ends it quietly.
    void DimScreenFocusOnFishAsync(const Ref<FishEntity>& fish, float duration, CancellationToken token,
                                   bool closeOnFinish);
    void DimScreenFocusOnEggAsync(const Ref<EggSlotEntity>& egg, float duration, CancellationToken token,
                                  bool closeOnFinish);

    /// While an egg is in focus; the map counts as covered meanwhile.
    bool BlockingMap = false;

private:
    Task<> FocusOnFish(Ref<FishEntity> fish, float duration, CancellationToken token, bool closeOnFinish);
    Task<> FocusOnEgg(Ref<EggSlotEntity> egg, float duration, CancellationToken token, bool closeOnFinish);
    /// Loads the view if need be; false when the load was cancelled.
    Task<bool> EnsureView(CancellationToken shared);
};

} // namespace game
