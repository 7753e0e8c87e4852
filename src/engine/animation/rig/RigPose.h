#pragma once

#include "engine/animation/rig/RigData.h"

namespace engine {

/// How far each bone of a rig has left its rest, and how opaque each part is.
///
/// A pose keeps all of this in one block of memory, laid out for its rig when it is first reset: the solved
/// transforms, the joints, the parts' opacities and the places where the curves found their keys. A crowd of
/// rigs is posed every frame, and each pose then reads and writes a few adjacent lines, not four allocations.
class RigPose {
public:
    void Reset(const RigData& rig);
    void Apply(const RigData::Animation& animation, float time);
    /// Keeps `weight` of this pose, and takes the remainder from `other`, a pose of the same rig.
    void BlendFrom(const RigPose& other, float weight);
    /// Works out, for each bone, the transform that takes a point at rest to its place in this pose.
    void Solve(const RigData& rig, const RigData::Skin& skin);

    // These two hold after `Solve`.
    const Affine& Transform(size_t bone) const { return Transforms()[bone]; }
    Vec2 Place(const RigData::Vertex& vertex) const {
        const Vec2 first = Transform(vertex.bones[0]).Point(vertex.position);
        return vertex.weight == 0
                   ? first
                   : LerpUnclamped(first, Transform(vertex.bones[1]).Point(vertex.position), vertex.weight);
    }
    float Alpha(size_t part) const { return Alphas()[part]; }
    /// Asks the processor for the memory that working the pose out again reads and writes.
    void Prefetch() const;

private:
    struct Joint {
        Vec2 move{};
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    /// Where each run of the block begins, in bytes, and how long it is.
    struct Layout {
        size_t bones = 0;
        size_t parts = 0;
        /// Room for the channels of the rig's largest animation.
        size_t channels = 0;

        // The transforms come first, where placing a vertex finds them without a sum.
        size_t Joints() const { return bones * sizeof(Affine); }
        size_t Alphas() const { return Joints() + bones * sizeof(Joint); }
        size_t Hints() const { return Alphas() + parts * sizeof(float); }
        size_t Size() const { return Hints() + channels * sizeof(uint32_t); }
    };

    template <class T>
    std::span<T> Run(size_t offset, size_t count) {
        return {reinterpret_cast<T*>(_block.data() + offset), count};
    }
    template <class T>
    std::span<const T> Run(size_t offset, size_t count) const {
        return {reinterpret_cast<const T*>(_block.data() + offset), count};
    }
    std::span<Affine> Transforms() { return Run<Affine>(0, _layout.bones); }
    std::span<const Affine> Transforms() const { return Run<Affine>(0, _layout.bones); }
    std::span<Joint> Joints() { return Run<Joint>(_layout.Joints(), _layout.bones); }
    std::span<const Joint> Joints() const { return Run<Joint>(_layout.Joints(), _layout.bones); }
    std::span<float> Alphas() { return Run<float>(_layout.Alphas(), _layout.parts); }
    std::span<const float> Alphas() const { return Run<float>(_layout.Alphas(), _layout.parts); }
    std::span<uint32_t> Hints() { return Run<uint32_t>(_layout.Hints(), _layout.channels); }

    /// The rig that the block is laid out for.
    const RigData* _rig = nullptr;
    Layout _layout;
    std::vector<std::byte> _block;
    /// Where each channel's curve found its keys the frame before, for the animation named; a hint only,
    /// so an animation that has gone and another made in its place cost nothing but a longer search.
    const RigData::Animation* _hintsFor = nullptr;
};

} // namespace engine
