/*
 * Turns the named events that animation clips raise into calls on particle systems, or into an
 * event that other code can listen to. Both components subscribe when they are created, through
 * one shared helper that looks for the two kinds of player on their node. Each handler then acts
 * on the names it knows and lets the rest pass.
 */
#include "extensions/scene/AnimationBridges.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/ParticleSystem.h"

namespace extensions {
namespace {

const RegisterComponent<AnimationParticleBridge, AnimationEventBridge> REGISTERED;

template <class Bridge>
void ListenToClips(Bridge* bridge, void (Bridge::*listener)(const std::string&)) {
    // A node may hold either player, both or neither; with neither, nothing is subscribed.
    if (const Ref<Animator> animator = bridge->GetNode().template Get<Animator>())
        animator->OnEvent.Add(bridge, listener);
    if (const Ref<ClipPlayer> player = bridge->GetNode().template Get<ClipPlayer>())
        player->OnEvent.Add(bridge, listener);
}

} // namespace

void AnimationParticleBridge::Describe(Fields<AnimationParticleBridge>& fields) {
    fields.Add("particleSystems", &AnimationParticleBridge::_particleSystems);
}

void AnimationParticleBridge::PlaySystem(int index) {
    // An index outside the list makes at() throw std::out_of_range.
    _particleSystems.at(index)->Play();
}

void AnimationParticleBridge::StopSystem(int index) {
    _particleSystems.at(index)->Stop();
}

void AnimationParticleBridge::OnCreated() {
    ListenToClips(this, &AnimationParticleBridge::OnClipEvent);
}

void AnimationParticleBridge::OnClipEvent(const std::string& name) {
    // The space stays in the text, and stoi skips it: "PlaySystem 2" gives " 2" and so 2. This is
    // a lambda so that it runs only once a prefix has matched; stoi throws on a text without a
    // number.
    const auto index = [&] { return std::stoi(name.substr(name.find(' '))); };
    if (name.starts_with("PlaySystem "))
        PlaySystem(index());
    else if (name.starts_with("StopSystem "))
        StopSystem(index());
}

void AnimationEventBridge::OnCreated() {
    ListenToClips(this, &AnimationEventBridge::OnClipEvent);
}

void AnimationEventBridge::OnClipEvent(const std::string& name) {
    if (name == "FireEvent")
        FireEvent();
}

} // namespace extensions
