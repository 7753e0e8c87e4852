#include "engine/animation/rig/RigPose.h"

namespace engine {

void RigPose::Reset(const RigData& rig) {
    _joints.assign(rig.bones.size(), {});
    _alphas = rig.alphas;
}

void RigPose::Apply(const RigData::Animation& animation, float time) {
    using enum RigData::Channel::Kind;
    if (_hintsFor != &animation) {
        _hintsFor = &animation;
        _keyHints.assign(animation.channels.size(), 0);
    }
    for (size_t i = 0; i < animation.channels.size(); ++i) {
        const RigData::Channel& channel = animation.channels[i];
        const AnimationCurve& curve = channel.curve;
        uint32_t& hint = _keyHints[i];
        switch (channel.kind) {
        case Move: _joints[channel.target].move = curve.SampleFrom<Vec2>(time, hint); break;
        case Rotate: _joints[channel.target].rotation = curve.SampleFrom<float>(time, hint); break;
        case Scale: _joints[channel.target].scale = curve.SampleFrom<Vec2>(time, hint); break;
        case Fade: _alphas[channel.target] = Clamp01(curve.SampleFrom<float>(time, hint)); break;
        }
    }
}

void RigPose::Prefetch() const {
    PrefetchMemory(_joints.data(), _joints.size() * sizeof(Joint));
    PrefetchMemory(_alphas.data(), _alphas.size() * sizeof(float));
    PrefetchMemory(_transforms.data(), _transforms.size() * sizeof(Solved));
    PrefetchMemory(_keyHints.data(), _keyHints.size() * sizeof(uint32_t));
}

void RigPose::BlendFrom(const RigPose& other, float weight) {
    for (size_t i = 0; i < _joints.size(); ++i) {
        const Joint& from = other._joints[i];
        Joint& joint = _joints[i];
        joint = {Lerp(from.move, joint.move, weight), Lerp(from.rotation, joint.rotation, weight),
                 Lerp(from.scale, joint.scale, weight)};
    }
    for (size_t i = 0; i < _alphas.size(); ++i)
        _alphas[i] = Lerp(other._alphas[i], _alphas[i], weight);
}

void RigPose::Solve(const RigData& rig, const RigData::Skin& skin) {
    static const Solved ROOT{};
    _transforms.resize(_joints.size());
    for (size_t i = 0; i < _joints.size(); ++i) {
        const RigData::Bone& bone = rig.bones[i];
        const Joint& joint = _joints[i];
        // Always an earlier bone, so never the one being written.
        const Solved& parent = bone.parent ? _transforms[*bone.parent] : ROOT;
        auto& [full, turned] = _transforms[i];

        turned = bone.ownScale ? parent.turned : parent.full;
        if (joint.rotation != 0)
            turned = turned * Affine::From({}, joint.rotation, {1, 1});
        full.x = turned.x * joint.scale.x;
        full.y = turned.y * joint.scale.y;
        full.origin = parent.full.Point(skin.pivots[i] + joint.move) - full.Direction(skin.pivots[i]);
    }
}

} // namespace engine
