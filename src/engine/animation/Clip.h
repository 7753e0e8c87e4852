#pragma once

#include "engine/animation/AnimatedProperty.h"

namespace engine {

struct Clip;
using ClipPtr = std::shared_ptr<const Clip>;

/// Curves for the properties of a node and its descendants: a file of content/clips.
struct Clip {
    struct Track : CurveElement {
        static void Describe(Fields<Track>& fields);

        /// The nearest node of that name at any depth, or a path; empty for the player's own.
        std::string node;
        std::string property;
    };

    struct Cue {
        static void Describe(Fields<Cue>& fields);

        std::string name;
        float time = 0;
    };

    static void Describe(Fields<Clip>& fields);
    /// Throws `ContentError` when the file is missing or wrong.
    static ClipPtr Load(const std::string& key);

    /// The property of each track, found from `root`. Throws when one is not there.
    std::vector<AnimatedProperty> Bind(Node& root) const;
    /// The place on the curves after playing for `time`, which may be negative.
    float TimeAfter(double time) const;
    /// The events met in playing from `from` up to `to`. The end of a clip that does not loop counts as met.
    std::vector<std::string> EventsBetween(double from, double to) const;

    std::string name;
    /// That of the longest track, unless the file says otherwise.
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Cue> events;
};

/// In content a clip is its key.
template <>
struct Codec<ClipPtr> {
    static void Read(const Json& json, ClipPtr& value, Reader& reader);
};

} // namespace engine
