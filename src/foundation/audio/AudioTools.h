#pragma once

#include "foundation/Prelude.h"

namespace engine {
class AudioClip;
}

namespace foundation {

/// A bus of the mixer.
enum class AudioGroup { Master, Music, Ambience, SFX };

struct AudioEffectParamMinMax {
    static void Describe(Fields<AudioEffectParamMinMax>& fields);

    float min = 0;
    float max = 0;
};

/// Random variation between the passes of an event. Only the pan is applied.
struct AudioEffectScatterData {
    AudioEffectParamMinMax volume{1, 1};
    AudioEffectParamMinMax delay;
    AudioEffectParamMinMax pan;
};

/// How to play a sound. The caller and the controller share the record, and the controller writes to it:
/// the GUID when there is none, the id that it drew, and a volume that is set later.
struct CustomAudioEventData {
    /// The fields that the sound catalogue can set.
    static void Describe(Fields<CustomAudioEventData>& fields);

    /// Called just before each pass starts.
    std::function<void()> preCallback;
    /// The key of the clip, or of an entry in the catalogue.
    std::string audioID;
    /// With two or more, each pass plays one of them at random, and never the same twice running.
    std::vector<std::string> audioIDsList;
    AudioGroup audioGroup = AudioGroup::SFX;
    /// The event's own volume, from 0 to 1. The level of its bus comes on top.
    float volumeOffset = 1;
    float semiTonesPitchShift = 0;
    /// Seconds before each pass.
    float delay = 0;
    bool loop = false;
    /// Seconds of silence between passes. Without it the passes cross-fade.
    std::optional<AudioEffectParamMinMax> loopingDelayDuration;
    /// Names the running event.
    std::string guid;
    /// Called when a pass has given its source back.
    std::function<void()> postCallback;
    /// In seconds; no fade takes more than half the clip.
    float fadeInAndOutDuration = 0;
    std::optional<AudioEffectScatterData> scattererData;
};

using AudioEventPtr = std::shared_ptr<CustomAudioEventData>;

/// The player's three volumes.
struct AudioControllerSaveData {
    float musicVolume = 1;
    float ambientVolume = 1;
    float sfxVolume = 1;
};

/// An event id with its clip.
struct AudioLookupContainer {
    std::string id;
    std::shared_ptr<const AudioClip> clip;
};

namespace AudioTools {

/// A fresh name for a running event: 22 characters of Base64.
std::string NewGUID();

} // namespace AudioTools
} // namespace foundation
