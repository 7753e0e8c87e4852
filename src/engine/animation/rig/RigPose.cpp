#include "engine/animation/rig/RigPose.h"

namespace engine {

void RigPose::Reset(const RigData& rig) {
    _joints.assign(rig.bones.size(), {});
    _alphas = rig.alphas;
}

void RigPose::Apply(const RigData::Animation& animation, float time) {
    using enum RigData::Channel::Kind;
    for (const RigData::Channel& channel : animation.channels) {
        const AnimatedValue value = channel.curve.Sample(time);
        switch (channel.kind) {
        case Move: _joints[channel.target].move = Vec2(value); break;
        case Rotate: _joints[channel.target].rotation = value.x; break;
        case Scale: _joints[channel.target].scale = Vec2(value); break;
        case Fade: _alphas[channel.target] = Clamp01(value.x); break;
        }
    }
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
    _transforms.resize(_joints.size());
    for (size_t i = 0; i < _joints.size(); ++i) {
        const RigData::Bone& bone = rig.bones[i];
        const Joint& joint = _joints[i];
        const Solved parent = bone.parent ? _transforms[*bone.parent] : Solved{};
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
