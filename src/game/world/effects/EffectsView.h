#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Factory.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace game {

class BurstEffect;
class FlyingWidgetWorldspace;

/// The screen over the pond on which short effects play. Each is a new copy of its template.
class EffectsView final : public ChildSceneView {
public:
    /// Under the view itself when there is no parent.
    Ref<BurstEffect> SpawnBurstEffect(Vec2 position, const Ref<Node>& parent, bool playOnSpawn);
    /// Both points are in the world.
    Task<> SpawnFlyingWidgetWorldspace(SpritePtr sprite, std::string itemText, Vec2 startPos, Vec2 targetPos,
                                       Ref<Node> parent);
    /// A sibling index below 0 leaves the sparkle last.
    Ref<Node> SpawnUISparkleSpiral(Vec2 position, const Ref<Node>& parent, int siblingIndex);
    Ref<Node> SpawnUISparkleBurst(Vec2 position, const Ref<Node>& parent, int siblingIndex);

    bool GetVisibility() const { return GetNode().IsActive(); }
    void CloseView() { RequestClose(); }

private:
    void Inject(Injector& inject) override;
    Ref<Node> PlaceSparkle(const Ref<Node>& sparkle, Vec2 position, const Ref<Node>& parent,
                           int siblingIndex);

    Ref<Factory<BurstEffect>> _burstEffectFactory;
    Ref<Factory<FlyingWidgetWorldspace>> _flyingWidgetWorldspaceFactory;
    Ref<Factory<Node>> _uiSparkleSpiralFactory;
    Ref<Factory<Node>> _uiSparkleBurstFactory;
};

/// Spawns the effects of the pond: bursts, rewards that fly through the world, and sparkles.
class EffectsViewController final : public ChildSceneControllerBase<EffectsView> {
public:
    std::string SceneName() const override { return "EffectsView"; }
    bool ShouldHideMenu() const override { return false; }

    /// Empty while the view is not loaded.
    Ref<BurstEffect> SpawnBurstEffect(Vec2 position, const Ref<Node>& parent = {}, bool playOnSpawn = true);
    void SpawnFlyingWidgetWorldspace(SpritePtr sprite, const std::string& itemText, Vec2 startPos,
                                     Vec2 targetPos, const Ref<Node>& parent = {});
    void SpawnUISparkleSpiral(Vec2 position, const Ref<Node>& parent = {}, int siblingIndex = -1);
    void SpawnUISparkleBurstEffect(Vec2 position, const Ref<Node>& parent = {}, int siblingIndex = -1);
};

/// Binds the makers of the effects, in the effects' own scene.
class EffectsViewInstaller final : public Installer {
public:
    static void Describe(Fields<EffectsViewInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<BurstEffect> _burst;
    Template<FlyingWidgetWorldspace> _flyingWidget;
    Template<Node> _sparkleSpiral;
    Template<Node> _sparkleBurst;
};

} // namespace game
