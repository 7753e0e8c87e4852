/*
 * Creates short effects from templates and places them in the scene. The installer binds one
 * factory per template, the view receives them by injection, and the controller passes calls on to
 * the view while there is one. The two sparkle factories share a type, so the names "spiral" and
 * "burst" tell them apart and must match in Inject and InstallBindings. A burst removes itself
 * once played, the view destroys a flying widget after its flight, and a sparkle is simply handed
 * back.
 */
#include "game/world/effects/EffectsView.h"

#include "game/world/effects/BurstEffect.h"
#include "game/world/effects/FlyingWidgetWorldspace.h"

namespace game {
namespace {
const RegisterComponent<EffectsView, EffectsViewInstaller> REGISTERED;
}

void EffectsView::Inject(Injector& inject) {
    inject(_burstEffectFactory, _flyingWidgetWorldspaceFactory);
    inject.Named("spiral", _uiSparkleSpiralFactory);
    inject.Named("burst", _uiSparkleBurstFactory);
}

Ref<BurstEffect> EffectsView::SpawnBurstEffect(Vec2 position, const Ref<Node>& parent, bool playOnSpawn) {
    const Ref<BurstEffect> burst = _burstEffectFactory->CreateUnder(parent ? parent : Ref<Node>(&GetNode()));
    burst->GetNode().SetPosition(position);
    // With playOnSpawn false the burst stays until the caller runs PlayEffectAsync, since its
    // removal is the last step of that call.
    if (playOnSpawn)
        burst->PlayEffectAsync(DestroyToken()).Forget();
    return burst;
}

// The sprite, text and parent come by value, because the coroutine goes on after the caller's own
// arguments may be gone.
Task<> EffectsView::SpawnFlyingWidgetWorldspace(SpritePtr sprite, std::string itemText, Vec2 startPos,
                                                Vec2 targetPos, Ref<Node> parent) {
    const CancellationToken token = DestroyToken();
    const Ref<FlyingWidgetWorldspace> widget = _flyingWidgetWorldspaceFactory->CreateUnder(&GetNode());
    // The parent is set before the start point: UnderTransform keeps local coordinates, so
    // changing the parent after From could shift the widget in the world.
    widget->WithSprite(std::move(sprite))
        .WithQuantityText(itemText)
        .UnderTransform(parent ? parent : Ref<Node>(&GetNode()))
        .From(startPos)
        .To(targetPos);
    // Animate throws without a target, so To has to come before it.
    co_await widget->Animate(token);
    widget->ReleaseWidget();
    widget->GetNode().Destroy();
}

Ref<Node> EffectsView::PlaceSparkle(const Ref<Node>& sparkle, Vec2 position, const Ref<Node>& parent,
                                    int siblingIndex) {
    // The sparkle was made under the view, so without a parent it stays there.
    if (parent)
        sparkle->SetParent(parent);
    // Comes after the parent, because the index counts among the children of the final parent.
    if (siblingIndex >= 0)
        sparkle->SetSiblingIndex(siblingIndex);
    sparkle->SetPosition(position);
    return sparkle;
}

Ref<Node> EffectsView::SpawnUISparkleSpiral(Vec2 position, const Ref<Node>& parent, int siblingIndex) {
    return PlaceSparkle(_uiSparkleSpiralFactory->CreateUnder(&GetNode()), position, parent, siblingIndex);
}

Ref<Node> EffectsView::SpawnUISparkleBurst(Vec2 position, const Ref<Node>& parent, int siblingIndex) {
    return PlaceSparkle(_uiSparkleBurstFactory->CreateUnder(&GetNode()), position, parent, siblingIndex);
}

Ref<BurstEffect> EffectsViewController::SpawnBurstEffect(Vec2 position, const Ref<Node>& parent,
                                                         bool playOnSpawn) {
    const Ref<EffectsView> view = View();
    return view ? view->SpawnBurstEffect(position, parent, playOnSpawn) : Ref<BurstEffect>();
}

void EffectsViewController::SpawnFlyingWidgetWorldspace(SpritePtr sprite, const std::string& itemText,
                                                        Vec2 startPos, Vec2 targetPos,
                                                        const Ref<Node>& parent) {
    // The flight runs on by itself after this call; the view's destruction ends it.
    if (const Ref<EffectsView> view = View())
        view->SpawnFlyingWidgetWorldspace(std::move(sprite), itemText, startPos, targetPos, parent).Forget();
}

void EffectsViewController::SpawnUISparkleSpiral(Vec2 position, const Ref<Node>& parent, int siblingIndex) {
    if (const Ref<EffectsView> view = View())
        view->SpawnUISparkleSpiral(position, parent, siblingIndex);
}

void EffectsViewController::SpawnUISparkleBurstEffect(Vec2 position, const Ref<Node>& parent,
                                                      int siblingIndex) {
    if (const Ref<EffectsView> view = View())
        view->SpawnUISparkleBurst(position, parent, siblingIndex);
}

void EffectsViewInstaller::Describe(Fields<EffectsViewInstaller>& fields) {
    fields.Add("burst", &EffectsViewInstaller::_burst);
    fields.Add("flyingWidget", &EffectsViewInstaller::_flyingWidget);
    fields.Add("sparkleSpiral", &EffectsViewInstaller::_sparkleSpiral);
    fields.Add("sparkleBurst", &EffectsViewInstaller::_sparkleBurst);
}

void EffectsViewInstaller::InstallBindings(Context& context) {
    context.Bind<Factory<BurstEffect>>(_burst);
    context.Bind<Factory<FlyingWidgetWorldspace>>(_flyingWidget);
    context.BindInstance(std::make_shared<Factory<Node>>(_sparkleSpiral), "spiral");
    context.BindInstance(std::make_shared<Factory<Node>>(_sparkleBurst), "burst");
}

} // namespace game
