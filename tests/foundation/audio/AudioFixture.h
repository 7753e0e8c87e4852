#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "foundation/audio/ReedmereAudioController.h"
#include "support/FoundationTest.h"

namespace foundation {

/// The game's own audio controller, started, with its default ambience playing.
class AudioFixture : public FoundationTest {
protected:
    static constexpr char LONG_EFFECT[] = "SFX/stg_level_up";

    AudioFixture() {
        StartFoundation();
        AddContent("scenes/Audio.xml", R"(<Node name="Audio" from="AudioController"/>)");
        StartController();
    }

    void StartController() {
        audio = stage->Load("Audio")->Find<ReedmereAudioController>();
        Step(2);
    }

    /// The sources that hold a clip whose file name contains the text.
    std::vector<Ref<AudioSource>> Sources(std::string_view clip) const {
        auto sources = audio->GetNode().GetAllInChildren<AudioSource>();
        std::erase_if(sources, [&](const Ref<AudioSource>& source) {
            return !source->Clip() ||
                   source->Clip()->File().filename().string().find(clip) == std::string::npos;
        });
        return sources;
    }

    float Parameter(const std::string& name) const { return audio->Mixer().GetFloat(name).value(); }

    Ref<ReedmereAudioController> audio;
};

} // namespace foundation
