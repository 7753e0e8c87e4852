/*
 * Keeps named groups under one master and lets their settings be changed by parameter name. A
 * group works out its gain and cut-off through its parents when asked, so a change to the master
 * reaches the others without being passed on.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioMixerGroup::Gain() const {
    // -20 dB gives 0.1 and 0 dB gives 1; at `SILENT_DB` or below the gain is exactly 0.
    const float own = volumeDb > SILENT_DB ? std::pow(10.0f, volumeDb / 20) : 0;
    return parent ? own * parent->Gain() : own;
}

float AudioMixerGroup::CutOff() const {
    return parent ? std::min(lowPassHz, parent->CutOff()) : lowPassHz;
}

AudioMixer::AudioMixer(const std::vector<std::string>& groupNames) {
    const auto master = AddGroup("Master");
    for (const std::string& name : groupNames)
        AddGroup(name)->parent = master;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name) {
    const auto group = _groups[name] = std::make_shared<AudioMixerGroup>();
    // Points into the group itself, which `_groups` keeps alive, so `SetFloat` changes the group
    // directly.
    _parameters[name + "Volume"] = &group->volumeDb;
    _parameters[name + "LowPassFrequency"] = &group->lowPassHz;
    return group;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const auto found = _parameters.find(parameter);
    if (found == _parameters.end())
        return false;
    *found->second = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& parameter) const {
    const auto found = _parameters.find(parameter);
    return found == _parameters.end() ? std::nullopt : std::optional(*found->second);
}

} // namespace engine
