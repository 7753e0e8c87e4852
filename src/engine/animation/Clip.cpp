/*
 * Loads clips and answers what a player needs to know of one: which properties its tracks drive,
 * where on the curves a time falls, and which events lie between two times. Load completes the
 * data, then Bind resolves the tracks against a node tree. TimeAfter and EventsBetween take
 * running times that are not wrapped, and fold them into laps themselves when the clip loops.
 */
#include "engine/animation/Clip.h"

#include "engine/animation/AnimationFiles.h"

namespace engine {
namespace {

// Only the first name of a path is sought at any depth; the rest is looked up from the node found.
// "Arm/Hand" finds a descendant "Arm" and then "Hand" from there.
Ref<Node> Locate(Node& root, const std::string& path) {
    if (path.empty())
        return &root;
    const size_t slash = path.find('/');
    const Ref<Node> first = root.FindDescendant(path.substr(0, slash));
    const Ref<Node> node = first && slash != path.npos ? first->Find(path.substr(slash + 1)) : first;
    if (!node)
        throw std::invalid_argument(fmt::format("there is no node '{}' in '{}'", path, root.Name()));
    return node;
}

} // namespace

void Clip::Track::Describe(Fields<Track>& fields) {
    fields.Optional("node", &Track::node);
    fields.Add("property", &Track::property);
    fields.Include<CurveElement>();
}

void Clip::Cue::Describe(Fields<Cue>& fields) {
    fields.Add("name", &Cue::name);
    fields.Add("at", &Cue::time);
}

void Clip::Describe(Fields<Clip>& fields) {
    fields.Optional("length", &Clip::length);
    fields.Optional("loop", &Clip::loop);
    fields.Optional("Track", &Clip::tracks);
    fields.Optional("Event", &Clip::events);
}

ClipPtr Clip::Load(const std::string& key) {
    return LoadOnce<Clip>(key, [&] {
        const auto clip = Content::LoadXml<Clip>("clips", key);
        clip->name = key;
        // Without tracks there is nothing to measure, so a clip of events alone keeps length 0
        // unless the file gives one.
        if (clip->length <= 0)
            for (const Track& track : clip->tracks)
                clip->length = std::max(clip->length, track.curve.Length());
        return clip;
    });
}

// The result has one property per track in the same order, so index i here belongs to tracks[i].
std::vector<AnimatedProperty> Clip::Bind(Node& root) const {
    std::vector<AnimatedProperty> properties;
    try {
        for (const Track& track : tracks)
            properties.push_back(AnimatedProperty::Of(Locate(root, track.node), track.property));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("clip '{}': {}", name, error.what()));
    }
    return properties;
}

float Clip::TimeAfter(double time) const {
    // Rounding down, not towards zero, keeps negative times on the curves: with length 2, time
    // -0.5 is in lap -1 and gives 1.5.
    if (loop && length > 0)
        return static_cast<float>(time - std::floor(time / length) * length);
    return static_cast<float>(std::clamp<double>(time, 0, length));
}

std::vector<std::string> Clip::EventsBetween(double from, double to) const {
    std::vector<std::string> met;
    if (events.empty() || (!loop && from >= length && length > 0))
        return met;
    const bool repeats = loop && length > 0;
    // Starting a lap early catches an event at the very end of the lap before.
    const int firstLap = repeats ? std::max(0, FloorToInt(from / length) - 1) : 0;
    // With length 2, playing from 2 to 2.1 covers laps 0 and 1, so an event at 2 is met as the end
    // of lap 0.
    const int lastLap = repeats ? FloorToInt(to / length) : 0;
    for (int lap = firstLap; lap <= lastLap; ++lap) {
        for (const Cue& event : events) {
            const double time = lap * double{length} + event.time;
            // The range leaves out `to`, so an event on the border of two frames is met once, in
            // the later one. A clip that does not loop has no later frame, so the one that reaches
            // the end takes what is left.
            if (time >= from && (time < to || (!repeats && to >= length)))
                met.push_back(event.name);
        }
    }
    return met;
}

void Codec<ClipPtr>::Read(const Json& json, ClipPtr& value, Reader& reader) {
    value = Clip::Load(reader.Text(json));
}

} // namespace engine
