/*
 * Ties the audio records to the keys of their data, and makes random names for running events.
 */
#include "foundation/audio/AudioTools.h"

#include "engine/io/Crypto.h"

namespace foundation {

void AudioEffectParamMinMax::Describe(Fields<AudioEffectParamMinMax>& fields) {
    fields.Add("min", &AudioEffectParamMinMax::min);
    fields.Add("max", &AudioEffectParamMinMax::max);
}

void CustomAudioEventData::Describe(Fields<CustomAudioEventData>& fields) {
    // Several keys, such as "clip" and "loopDelay", differ from their members, so renaming a
    // member must leave the key alone.
    fields.Optional("clip", &CustomAudioEventData::audioID);
    fields.Optional("group", &CustomAudioEventData::audioGroup);
    fields.Optional("volume", &CustomAudioEventData::volumeOffset);
    fields.Optional("delay", &CustomAudioEventData::delay);
    fields.Optional("loop", &CustomAudioEventData::loop);
    fields.Optional("loopDelay", &CustomAudioEventData::loopingDelayDuration);
    fields.Optional("fade", &CustomAudioEventData::fadeInAndOutDuration);
}

std::string AudioTools::NewGUID() {
    // 16 bytes encode to 24 characters, the last two being "=" padding, which leaves 22.
    const std::string padded = Crypto::Base64Encode(Crypto::RandomBytes(16));
    return padded.substr(0, padded.find('='));
}

} // namespace foundation
