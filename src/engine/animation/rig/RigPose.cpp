/*
 * Works out where a rig's bones stand at a moment of an animation, and how opaque its parts are.
 * Curves and blending write into joints shared by the whole thread, and solving turns those into
 * one transform per bone, parents first. The steps from `Reset` to `Solve` for one pose must
 * therefore run on one thread, with no other pose started in between. What outlasts them sits in
 * the pose's own block.
 */
#include "engine/animation/rig/RigPose.h"

namespace engine {
namespace {

/// The joints of the pose being worked out on this thread.
std::vector<RigPose::Joint>& Joints() {
    thread_local std::vector<RigPose::Joint> joints;
    return joints;
}

/// The transforms of the last pose solved on this thread that does not keep its own.
std::vector<Affine>& SolvedTransforms() {
    thread_local std::vector<Affine> transforms;
    return transforms;
}

} // namespace

void RigPose::LayOut(const RigData& rig) {
    // A held pose is laid out afresh even for the same rig, which drops its held joints. A kept
    // pose stays kept, also when the rig changes.
    if (_rig == &rig && !_layout.held)
        return;
    const bool kept = _layout.kept && !_layout.held;
    _rig = &rig;
    _layout = {rig.bones.size(), rig.alphas.size(), 0, false, kept};
    for (const RigData::Animation& animation : rig.animations)
        _layout.channels = std::max(_layout.channels, animation.channels.size());
    _block.assign(_layout.Size(), std::byte{});
    _solved = nullptr;
    _hintsFor = nullptr;
}

void RigPose::Reset(const RigData& rig) {
    LayOut(rig);
    Joints().assign(_layout.bones, Joint{});
    std::ranges::copy(rig.alphas, Alphas().begin());
}

void RigPose::Apply(const RigData::Animation& animation, float time) {
    using enum RigData::Channel::Kind;
    const std::span<uint32_t> hints = Hints();
    if (animation.channels.size() > hints.size())
        throw std::logic_error("an animation of another rig was applied to a pose");
    if (_hintsFor != &animation) {
        _hintsFor = &animation;
        std::ranges::fill(hints, 0);
    }
    const std::span<Joint> joints = Joints();
    const std::span<float> alphas = Alphas();
    // Channels overwrite: a joint or opacity without a channel keeps what `Reset` gave it, and of
    // two channels with the same kind and target the later one wins.
    for (size_t i = 0; i < animation.channels.size(); ++i) {
        const RigData::Channel& channel = animation.channels[i];
        const AnimationCurve& curve = channel.curve;
        uint32_t& hint = hints[i];
        switch (channel.kind) {
        case Move: joints[channel.target].move = curve.SampleFrom<Vec2>(time, hint); break;
        case Rotate: joints[channel.target].rotation = curve.SampleFrom<float>(time, hint); break;
        case Scale: joints[channel.target].scale = curve.SampleFrom<Vec2>(time, hint); break;
        case Fade: alphas[channel.target] = Clamp01(curve.SampleFrom<float>(time, hint)); break;
        }
    }
}

void RigPose::Prefetch() const {
    PrefetchMemory(_block.data(), _block.size());
}

std::span<const RigPose::Joint> RigPose::HeldJoints() const {
    if (!_layout.held)
        throw std::logic_error("a pose was blended from one that does not hold its joints");
    return Run<Joint>(_layout.Joints(), _layout.bones);
}

void RigPose::Hold() {
    if (_layout.kept)
        throw std::logic_error("a pose that keeps its transforms was held");
    _layout.held = true;
    // The joints go behind the opacities and hints, so both keep their offsets and values as the
    // block grows.
    _block.resize(_layout.Size());
    _solved = nullptr;
    std::ranges::copy(Joints(), reinterpret_cast<Joint*>(_block.data() + _layout.Joints()));
}

void RigPose::Keep() {
    if (_layout.kept)
        return;
    if (_layout.held)
        throw std::logic_error("a held pose was kept");
    _layout.kept = true;
    _block.resize(_layout.Size());
    // The block may have moved and its new run of transforms is still unfilled, so `Transform`
    // needs another `Solve` first.
    _solved = nullptr;
}

void RigPose::BlendFrom(const RigPose& other, float weight) {
    const std::span<const Joint> fromJoints = other.HeldJoints();
    const std::span<Joint> joints = Joints();
    for (size_t i = 0; i < joints.size(); ++i) {
        const Joint& from = fromJoints[i];
        Joint& joint = joints[i];
        // With a weight of 0.25, a move of 8 here and 0 in `other` gives 2. Rotations blend as
        // plain numbers: 350 and 10 meet halfway at 180, not at 0.
        joint = {Lerp(from.move, joint.move, weight), Lerp(from.rotation, joint.rotation, weight),
                 Lerp(from.scale, joint.scale, weight)};
    }
    const std::span<const float> fromAlphas = other.Alphas();
    const std::span<float> alphas = Alphas();
    for (size_t i = 0; i < alphas.size(); ++i)
        alphas[i] = Lerp(fromAlphas[i], alphas[i], weight);
}

void RigPose::Solve(const RigData& rig, const RigData::Skin& skin) {
    // Each bone's axes before its own scale, which only the bones below it read: kept while solving, not
    // with the pose.
    thread_local std::vector<Affine> turnedAxes;
    const std::span<const Joint> joints = Joints();
    // Sized before the span is taken, since growing the vector may move its contents.
    if (!_layout.kept)
        SolvedTransforms().resize(joints.size());
    const std::span<Affine> transforms = _layout.kept ? KeptTransforms() : std::span(SolvedTransforms());
    _solved = transforms.data();
    turnedAxes.resize(joints.size());
    for (size_t i = 0; i < joints.size(); ++i) {
        const RigData::Bone& bone = rig.bones[i];
        const Joint& joint = joints[i];
        // Always an earlier bone, so never the one being written.
        static const Affine IDENTITY{};
        const Affine& parentFull = bone.parent ? transforms[*bone.parent] : IDENTITY;
        const Affine& parentTurned = bone.parent ? turnedAxes[*bone.parent] : IDENTITY;
        Affine& full = transforms[i];
        Affine& turned = turnedAxes[i];

        // `ownScale` leaves out the scale of the parent's own joint, but not what the parent
        // inherited. Under an unscaled root, a parent scaled by 2 gives its child axes of length
        // 2, or of length 1 with `ownScale`.
        turned = bone.ownScale ? parentTurned : parentFull;
        if (joint.rotation != 0)
            turned = turned * Affine::From({}, joint.rotation, {1, 1});
        full.x = turned.x * joint.scale.x;
        full.y = turned.y * joint.scale.y;
        // Puts the pivot where the parent carries it after the move, so the bone turns and scales
        // about its pivot. For a root with its pivot at x = 10, a move of 5 and a scale of 2, the
        // origin is 15 - 20 = -5, and the pivot lands on 2 * 10 - 5 = 15.
        full.origin = parentFull.Point(skin.pivots[i] + joint.move) - full.Direction(skin.pivots[i]);
    }
}

} // namespace engine
