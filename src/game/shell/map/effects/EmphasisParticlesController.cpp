/*
 * Fills the particle templates from the component's fields and places a copy of a chosen one at a
 * point; no reference to the copy is kept, so it cannot be moved or stopped from here.
 */
#include "game/shell/map/effects/EmphasisParticlesController.h"

namespace game {
namespace {

const RegisterComponent<EmphasisParticlesController> REGISTERED;

} // namespace

void EmphasisParticlesController::Describe(Fields<EmphasisParticlesController>& fields) {
    fields.Add("bubbles", &EmphasisParticlesController::_bubbles);
    fields.Add("sparkles", &EmphasisParticlesController::_sparkles);
    fields.Add("growSparkles", &EmphasisParticlesController::_growSparkles);
    fields.Add("growBubbles", &EmphasisParticlesController::_growBubbles);
    fields.Add("decorSparkles", &EmphasisParticlesController::_decorSparkles);
    fields.Add("decorBubbles", &EmphasisParticlesController::_decorBubbles);
    fields.Add("hurrySparkles", &EmphasisParticlesController::_hurrySparkles);
    fields.Add("giftPopBubbles", &EmphasisParticlesController::_giftPopBubbles);
}

void EmphasisParticlesController::ShowParticles(const Template<Node>& particles, Vec2 position) {
    // The copy is parented to this component's node, whatever asked for it, and gets its place
    // only once it exists.
    const Ref<Node> made = particles.Instantiate(&GetNode());
    made->SetPosition(position);
}

} // namespace game
