/*
 * Plays clips through an audio source and checks its position, its state and how loud it comes
 * out. Listen moves sound and engine on together: for each frame it takes one frame's length of
 * sound from the device and then steps the engine. Without a device only the engine steps, and the
 * sound it returns stays empty.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "support/EngineTest.h"
#include "support/Listening.h"

using namespace engine;

namespace {

class AudioSourceTest : public EngineTest {
protected:
    void Play(const std::string& key) {
        source->SetClip(AudioClip::Load(key));
        source->Play();
        Step();
    }

    Heard Listen(double seconds) {
        Heard heard;
        for (int frame = 0; frame < std::lround(seconds / FRAME); ++frame) {
            if (device)
                heard.Append(device->Listen(FRAME));
            Step();
        }
        return heard;
    }

    std::shared_ptr<AudioDevice> device;
    Ref<AudioSource> source = Root().CreateNode("Source")->Add<AudioSource>();
};

TEST_F(AudioSourceTest, KeepsTheSameTimeWithAndWithoutADevice) {
    for (const bool withDevice : {false, true}) {
        SCOPED_TRACE(withDevice);
        device = withDevice ? AudioDevice::OpenLoopback() : nullptr;
        source->SetPitch(1);
        Play("SFX/stg_level_up");
        Listen(1);
        EXPECT_NEAR(source->Position(), 1, 0.02);

        source->Pause();
        Listen(1);
        EXPECT_FALSE(source->IsPlaying());
        source->UnPause();
        source->SetPitch(2);
        Step();
        Listen(1);
        // One second at pitch 1, none while paused and one at pitch 2 make 3 s of the clip.
        EXPECT_NEAR(source->Position(), 3, 0.05);

        // At pitch 2 the rest takes half its length. This stops 0.1 s before the end, and the next
        // Listen goes 0.1 s past it.
        Listen((source->Clip()->Length() - 3) / 2 - 0.1);
        EXPECT_TRUE(source->IsPlaying());
        Listen(0.2);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(source->Clip());
    }
}

TEST_F(AudioSourceTest, IsHeardThroughItsVolumePanAndGroup) {
    device = AudioDevice::OpenLoopback();
    AudioMixer mixer({"SFX"});
    source->SetOutput(mixer.Group("SFX"));
    const auto hear = [&] {
        Play("SFX/sfx_mission_claim");
        return Listen(0.5);
    };
    const float full = hear().Level();
    EXPECT_GT(full, 0.01);

    source->SetVolume(0.5f);
    mixer.SetFloat("SFXVolume", -6);
    mixer.SetFloat("MasterVolume", -14);
    // -6 dB and -14 dB make -20 dB, a factor of 0.1, which the volume halves to 0.05.
    EXPECT_NEAR(hear().Level() / full, 0.05, 0.003);

    source->SetPan(-1);
    const Heard left = hear();
    EXPECT_GT(left.Level(0), 10 * left.Level(1));
}

TEST_F(AudioSourceTest, GoesOnWhereItRanDryAfterAStall) {
    device = AudioDevice::OpenLoopback();
    Play("Music/ReedmereMusicTrack_28");
    Listen(1);
    // Draws ten seconds of sound with no frame between, so the source cannot be stepped meanwhile.
    // It must then stand near 4 s, not 11.
    device->Listen(10);
    Step();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Position(), 4, 0.3);
    EXPECT_GT(Listen(1).Level(), 0.005);
}

TEST_F(AudioSourceTest, RefusesUnknownKeysAndDamagedFiles) {
    // The folder is part of the key. An unknown key gives an empty result, while a damaged file
    // throws an error that names it.
    for (const char* key : {"", "SFX/nothing", "Music/sfx_tap_card", "../sounds/SFX/sfx_tap_card"})
        EXPECT_FALSE(AudioClip::Load(key)) << key;

    AddContent("sounds/SFX/damaged.ogg", "OggS, and nothing more");
    EXPECT_THAT([] { AudioClip::Load("SFX/damaged"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("damaged.ogg")));
}

} // namespace
