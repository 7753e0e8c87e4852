#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A bus of the mixer, which sources play into.
struct AudioMixerGroup {
    /// At this level and below, a group is silent.
    static constexpr float SILENT_DB = -80;
    /// At this cut-off and above, the low-pass filter is off.
    static constexpr float OPEN_HZ = 22000;

    /// The factor for a sample that passes through this group and those above it.
    float Gain() const;
    /// The lowest cut-off on that way.
    float CutOff() const;

    std::shared_ptr<const AudioMixerGroup> parent;
    float volumeDb = 0;
    float lowPassHz = OPEN_HZ;
};

/// Named groups under one called "Master". Each has two parameters, named after it: "MusicVolume" in
/// decibels and "MusicLowPassFrequency" in hertz.
class AudioMixer {
public:
    explicit AudioMixer(const std::vector<std::string>& groupNames);

    /// Throws for a group that the mixer was not made with.
    std::shared_ptr<const AudioMixerGroup> Group(const std::string& name) const { return _groups.at(name); }

    /// False when there is no such parameter.
    bool SetFloat(const std::string& parameter, float value);
    std::optional<float> GetFloat(const std::string& parameter) const;

private:
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name);

    std::map<std::string, std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, float*> _parameters;
};

} // namespace engine
