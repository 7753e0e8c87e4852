#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/render/Sprite.h"

namespace engine {

struct RigData;
using RigDataPtr = std::shared_ptr<const RigData>;

/// A jointed figure with its skins and animations: a file of content/rigs, shared by all who show it.
///
/// Everything is laid out at rest in one space, in world units. A bone is a pivot in that space, about
/// which an animation moves, turns and scales whatever hangs from it.
struct RigData {
    struct Bone {
        std::string name;
        /// Always an earlier bone.
        std::optional<size_t> parent;
        /// The parent's own scale moves this bone but does not scale it, as along a backbone.
        bool ownScale = false;
    };

    struct Vertex {
        Vec2 position{};
        Vec2 uv{};
        /// Follows the first bone at weight 0, and the second at 1.
        std::array<uint16_t, 2> bones{};
        float weight = 0;
    };

    /// What a skin shows for one part: a strip of quads, two vertices to a rung.
    struct Picture {
        size_t part = 0;
        SpritePtr sprite;
        std::vector<Vertex> vertices;
    };

    struct Skin {
        std::string name;
        /// By bone.
        std::vector<Vec2> pivots;
        /// Back to front.
        std::vector<Picture> pictures;
        Rect restBounds;
    };

    struct Channel {
        enum class Kind { Move, Rotate, Scale, Fade };

        Kind kind;
        /// A part for `Fade`, otherwise a bone.
        size_t target;
        AnimationCurve curve;
    };

    struct Animation {
        std::string name;
        float length = 0;
        /// The seconds over which it takes over from the pose before.
        float blend = 0;
        std::vector<Channel> channels;
    };

    /// The most rungs that a picture can have.
    static constexpr size_t MAX_RUNGS = 64;

    /// Null when there is no such rig. A faulty file throws `ContentError`.
    static RigDataPtr Load(const std::string& key);

    // These give nothing for an unknown name.
    const Animation* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    std::optional<size_t> FindBone(std::string_view name) const;

    std::string name;
    /// The first is the root.
    std::vector<Bone> bones;
    /// The opacity of each part at rest.
    std::vector<float> alphas;
    /// Never empty.
    std::vector<Skin> skins;
    std::vector<Animation> animations;
};

/// In content a rig is its key.
template <>
struct Codec<RigDataPtr> {
    static void Read(const Json& json, RigDataPtr& value, Reader& reader);
};

} // namespace engine
