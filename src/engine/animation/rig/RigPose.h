#pragma once

#include "engine/animation/rig/RigData.h"

namespace engine {

/// How far each bone of a rig has left its rest, and how opaque each part is.
///
/// A pose keeps what it needs from one frame to the next in one block of memory, laid out for its rig when
/// it is first reset: the parts' opacities and the places where the curves found their keys. A crowd of rigs
/// is posed every frame, and each pose then reads and writes a line or two, not four allocations.
///
/// The joints, which the curves set and solving reads, and the transforms that solving works out, which
/// drawing reads at once, are kept on the side, one set for every pose on the thread, so that a crowd does
/// not write them to memory each frame. `Reset`, `Apply`, `BlendFrom` and `Solve` work out one pose at a
/// time, in that order. A pose whose transforms are read later, after others have been posed, keeps them in
/// its block from the first time that is asked (`Keep`); one that others will blend from keeps its joints
/// (`Hold`).
class RigPose {
public:
    RigPose() = default;
    RigPose(const RigPose&) = delete;
    RigPose& operator=(const RigPose&) = delete;
    RigPose(RigPose&&) = default;
    RigPose& operator=(RigPose&&) = default;

    /// Lays the block out for the rig, as the first `Reset` for it would, and sets nothing else.
    void LayOut(const RigData& rig);
    /// Sets the joints at rest.
    void Reset(const RigData& rig);
    void Apply(const RigData::Animation& animation, float time);
    /// Keeps `weight` of this pose, and takes the remainder from `other`, a pose of the same rig that holds
    /// its joints.
    void BlendFrom(const RigPose& other, float weight);
    /// Keeps the joints worked out since `Reset` with this pose, for poses that blend from it. It is then
    /// not solved.
    void Hold();
    /// Works out, for each bone, the transform that takes a point at rest to its place in this pose.
    void Solve(const RigData& rig, const RigData::Skin& skin);
    /// Keeps the transforms with the pose from the next `Solve` on.
    void Keep();
    bool IsKept() const { return _layout.kept; }

    // These two hold after `Solve`: until another pose is solved on the thread, unless this one is kept.
    const Affine& Transform(size_t bone) const { return _solved[bone]; }
    Vec2 Place(const RigData::Vertex& vertex) const {
        const Vec2 first = Transform(vertex.bones[0]).Point(vertex.position);
        return vertex.weight == 0
                   ? first
                   : LerpUnclamped(first, Transform(vertex.bones[1]).Point(vertex.position), vertex.weight);
    }
    float Alpha(size_t part) const { return Alphas()[part]; }
    /// Asks the processor for the memory that working the pose out again reads and writes.
    void Prefetch() const;

    struct Joint {
        Vec2 move{};
        float rotation = 0;
        Vec2 scale{1, 1};
    };

private:
    /// Where each run of the block begins, in bytes, and how long it is.
    struct Layout {
        size_t bones = 0;
        size_t parts = 0;
        /// Room for the channels of the rig's largest animation.
        size_t channels = 0;
        /// Whether the joints are kept.
        bool held = false;
        /// Whether the transforms are kept.
        bool kept = false;

        size_t Hints() const { return parts * sizeof(float); }
        size_t Joints() const { return Hints() + channels * sizeof(uint32_t); }
        size_t Transforms() const { return Joints() + (held ? bones * sizeof(Joint) : 0); }
        size_t Size() const { return Transforms() + (kept ? bones * sizeof(Affine) : 0); }
    };

    template <class T>
    std::span<T> Run(size_t offset, size_t count) {
        return {reinterpret_cast<T*>(_block.data() + offset), count};
    }
    template <class T>
    std::span<const T> Run(size_t offset, size_t count) const {
        return {reinterpret_cast<const T*>(_block.data() + offset), count};
    }
    std::span<float> Alphas() { return Run<float>(0, _layout.parts); }
    std::span<const float> Alphas() const { return Run<float>(0, _layout.parts); }
    std::span<uint32_t> Hints() { return Run<uint32_t>(_layout.Hints(), _layout.channels); }
    /// Only in a pose that holds them.
    std::span<const Joint> HeldJoints() const;
    /// Only in a pose that keeps them.
    std::span<Affine> KeptTransforms() { return Run<Affine>(_layout.Transforms(), _layout.bones); }

    /// The rig that the block is laid out for.
    const RigData* _rig = nullptr;
    Layout _layout;
    std::vector<std::byte> _block;
    /// Where the last `Solve` put the transforms.
    const Affine* _solved = nullptr;
    /// Where each channel's curve found its keys the frame before, for the animation named; a hint only,
    /// so an animation that has gone and another made in its place cost nothing but a longer search.
    const RigData::Animation* _hintsFor = nullptr;
};

} // namespace engine
