/*
 * Measures what is actually heard, by stepping the game and reading the same length of sound from
 * a loopback device. The fixture connects the volume settings to the controller and fades the
 * ambience out first, so that effects and music can be judged alone. Settings, focus changes, the
 * low-pass filter and bus fades are then checked by the level of the sound, by the mixer's
 * parameters, or by both.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "foundation/data/FoundationUserData.h"
#include "support/Listening.h"

namespace foundation {
namespace {

/// Listens to the controller, with its ambience out of the way.
class AudioLevelsTest : public AudioFixture {
protected:
    AudioLevelsTest() {
        audio->AssignOnValueChangedFunctions();
        audio->StopAmbience();
        RunFor(3);
    }

    Heard Listen(double seconds) {
        Heard heard;
        // Game and device advance in equal steps of one frame, so fades and starts fall where they
        // would in play. Rounding keeps a quotient just under a whole number from losing a frame.
        for (int frame = 0; frame < std::lround(seconds / FRAME); ++frame) {
            Step();
            heard.Append(device->Listen(FRAME));
        }
        return heard;
    }

    float HearEffect() {
        audio->PlayAudioEvent("SFX/sfx_com_fish_tap");
        return Listen(0.6).Level();
    }

    std::shared_ptr<AudioDevice> device = AudioDevice::OpenLoopback();
    Ref<FoundationUserData> settings = Get<FoundationUserData>();
};

constexpr float INAUDIBLE = 1e-6f;
/// The music, fading in beneath the effects, is heard well above this after a second or two.
constexpr float AUDIBLE = 1e-4f;

TEST_F(AudioLevelsTest, ANewPlayerHearsEffectsAndTheirVolumeFollowsTheSetting) {
    EXPECT_LT(Listen(0.1).Level(), INAUDIBLE);
    const float half = HearEffect();
    EXPECT_GT(half, 0.002);

    settings->audioVolume.SetValue(1);
    // The setting goes from its default of 0.5 to 1, and the level doubles with it.
    EXPECT_NEAR(HearEffect() / half, 2, 0.05);
    settings->audioVolume.SetValue(0);
    EXPECT_LT(HearEffect(), INAUDIBLE);
}

TEST_F(AudioLevelsTest, StoredVolumesServeTheNextControllerAndZeroStaysANumber) {
    settings->musicVolume.SetValue(0);
    settings->ambienceVolume.SetValue(0.1f);
    audio->GetNode().Destroy();
    // No controller is alive to take this change. The next one is expected at -20 dB, which is 20
    // * log10(0.1), the volume stored while the first still ran.
    settings->ambienceVolume.SetValue(1);

    StartController();
    RunFor(1);
    // Zero has no finite logarithm, so it is held at -80 dB. The untouched effects are at 20 *
    // log10(0.5), about -6.02 dB.
    EXPECT_EQ(Parameter("MusicVolume"), -80);
    EXPECT_NEAR(Parameter("AmbienceVolume"), -20, 0.01);
    EXPECT_NEAR(Parameter("SFXVolume"), -6.02, 0.01);
}

TEST_F(AudioLevelsTest, LosingTheFocusMutesAndHoldsTheMusicEvenDuringAFade) {
    audio->PlayMusic();
    EXPECT_GT(Listen(3).Level(), AUDIBLE);
    loop.OnFocus.Raise(false);
    Listen(0.1);
    const float position = Sources("Music").at(0)->Position();
    EXPECT_LT(HearEffect(), INAUDIBLE);
    // The position has not moved while the effect was listened for, so the music is paused and not
    // merely silent.
    EXPECT_EQ(Sources("Music").at(0)->Position(), position);

    loop.OnFocus.Raise(true);
    Listen(0.5);
    // Halfway through a one-second return from -80 dB to 0 dB. Losing the focus again at this
    // point must win over the fade that is still running.
    EXPECT_NEAR(Parameter("MasterVolume"), -40, 3);
    loop.OnFocus.Raise(false);
    Listen(1);
    EXPECT_LT(HearEffect(), INAUDIBLE);

    loop.OnFocus.Raise(true);
    Listen(1);
    EXPECT_EQ(Parameter("MasterVolume"), 0);
    EXPECT_GT(Listen(0.5).Level(), AUDIBLE);
}

TEST_F(AudioLevelsTest, TheLowPassDullsTheMusic) {
    const auto hearTune = [&](float cutOff) {
        audio->SetControllerParameter("MusicLowPassFrequency", cutOff);
        audio->PlayMusic();
        Listen(8);
        const Heard heard = Listen(3);
        audio->StopMusic();
        // Outlasts the ten-second fade-out of the music, so that the next tune starts afresh and
        // both are measured at the same place.
        RunFor(10.1);
        return heard;
    };
    const Heard clear = hearTune(22000);
    const Heard dull = hearTune(1000);
    EXPECT_LT(dull.Treble(), clear.Treble() / 2);
    // The overall level must hold up, which shows that the filter takes away the treble and
    // doesn't simply turn the music down.
    EXPECT_GT(dull.Level(), clear.Level() * 0.7f);
}

TEST_F(AudioLevelsTest, ABusFadeReportsItsEndUnlessItIsCutShort) {
    std::string ended;
    audio->FadeOutBus(AudioGroup::Music, [&] { ended += "music"; }, -30);
    audio->FadeOutBus(AudioGroup::SFX, [&] { ended += "effects"; });
    audio->FadeOutBus(AudioGroup::Ambience, [&] { ended += "ambience"; });
    // Setting a volume cuts the ambience fade short: its callback never runs, and the bus ends at
    // 0 dB, the level for 1.
    settings->ambienceVolume.SetValue(1);
    RunFor(3.1);
    EXPECT_EQ(ended, "music");
    EXPECT_EQ(Parameter("MusicVolume"), -30);
    EXPECT_EQ(Parameter("AmbienceVolume"), 0);
}

} // namespace
} // namespace foundation
