#pragma once

#include "engine/animation/rig/RigData.h"

namespace engine {

/// How far each bone of a rig has left its rest, and how opaque each part is.
class RigPose {
public:
    void Reset(const RigData& rig);
    void Apply(const RigData::Animation& animation, float time);
    /// Keeps `weight` of this pose, and takes the remainder from `other`.
    void BlendFrom(const RigPose& other, float weight);
    /// Works out, for each bone, the transform that takes a point at rest to its place in this pose.
    void Solve(const RigData& rig, const RigData::Skin& skin);

    // These two hold after `Solve`.
    const Affine& Transform(size_t bone) const { return _transforms[bone].full; }
    Vec2 Place(const RigData::Vertex& vertex) const {
        const Vec2 first = Transform(vertex.bones[0]).Point(vertex.position);
        return vertex.weight == 0
                   ? first
                   : LerpUnclamped(first, Transform(vertex.bones[1]).Point(vertex.position), vertex.weight);
    }
    float Alpha(size_t part) const { return _alphas[part]; }
    /// Asks the processor for the memory that working the pose out again reads and writes.
    void Prefetch() const;

private:
    struct Joint {
        Vec2 move{};
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    struct Solved {
        Affine full;
        /// Its axes before the bone's own scale.
        Affine turned;
    };

    std::vector<Joint> _joints;
    std::vector<float> _alphas;
    std::vector<Solved> _transforms;
    /// Where each channel's curve found its keys the frame before, for the animation named; a hint only,
    /// so an animation that has gone and another made in its place cost nothing but a longer search.
    const RigData::Animation* _hintsFor = nullptr;
    std::vector<uint32_t> _keyHints;
};

} // namespace engine
