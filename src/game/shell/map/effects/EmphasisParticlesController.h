/*
 * Gives each kind of particle burst a call of its own, which passes the matching template to one
 * shared routine. The templates come from the described fields, so the component has to be loaded
 * before a burst is asked for.
 */
#pragma once

#include "game/Prelude.h"

namespace game {

/// Short bursts of bubbles and sparkles at a point of the pond. Each copy removes itself when it ends.
class EmphasisParticlesController final : public Component {
public:
    static void Describe(Fields<EmphasisParticlesController>& fields);

    // Also takes a template from the caller; the calls below differ only in which one they pass.
    void ShowParticles(const Template<Node>& particles, Vec2 position);
    void ShowEmphasisBubbles(Vec2 position) { ShowParticles(_bubbles, position); }
    void ShowEmphasisSparkles(Vec2 position) { ShowParticles(_sparkles, position); }
    void ShowGrowSparkles(Vec2 position) { ShowParticles(_growSparkles, position); }
    void ShowGrowBubbles(Vec2 position) { ShowParticles(_growBubbles, position); }
    void ShowDecorSparkles(Vec2 position) { ShowParticles(_decorSparkles, position); }
    void ShowDecorBubbles(Vec2 position) { ShowParticles(_decorBubbles, position); }
    void ShowHurrySparkles(Vec2 position) { ShowParticles(_hurrySparkles, position); }
    void ShowGiftPopBubbles(Vec2 position) { ShowParticles(_giftPopBubbles, position); }

private:
    // A new kind of burst needs a template here, an entry in Describe and a call above.
    Template<Node> _bubbles;
    Template<Node> _sparkles;
    Template<Node> _growSparkles;
    Template<Node> _growBubbles;
    Template<Node> _decorSparkles;
    Template<Node> _decorBubbles;
    Template<Node> _hurrySparkles;
    Template<Node> _giftPopBubbles;
};

} // namespace game
