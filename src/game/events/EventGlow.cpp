/*
 * Hangs a glow under an entity and sizes both its node and its particles. Entities scale the
 * template's own size, while eggs get fixed values.
 */
#include "game/events/EventGlow.h"

#include "engine/render/ParticleSystem.h"
#include "game/world/EntityInterfaces.h"

namespace game {

void EventGlow::Describe(Fields<EventGlow>& fields) {
    fields.Add("particles", &EventGlow::_glowParticles);
    fields.Optional("startSize", &EventGlow::_startSize);
}

void EventGlow::OnCreated() {
    // Kept from before any scaling, so repeated calls do not add up: from 1 with a factor of 2, a
    // second ApplyScale still gives 2.
    _startingScale = GetNode().LocalScale();
}

void EventGlow::Attach(const IGlowableEntity& entity) {
    // Local placement is kept, so that the glow sits where the template puts it on any entity.
    GetNode().SetParent(entity.GlowTargetTransform(), Keep::Local);
    GetNode().SetAsFirstSibling();
}

void EventGlow::ApplyScale(const IGlowableEntity& entity, CancellationToken) {
    Attach(entity);
    GetNode().SetLocalScale(_startingScale * entity.GlowScalar());
    _glowParticles->SetStartSize(_startSize * entity.GlowScalar());
}

void EventGlow::ApplyEggScale(const IGlowableEntity& entity, CancellationToken) {
    Attach(entity);
    // Replaces the template's scale and ignores the entity's factor.
    GetNode().SetLocalScale(EGG_GLOW_SCALE);
    _glowParticles->SetStartSize(EGG_PARTICLE_SCALE);
}

const RegisterComponent<EventGlow> REGISTERED;

} // namespace game
