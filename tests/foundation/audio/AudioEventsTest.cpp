/*
 * Plays effects, music and ambience through the audio controller and checks which sources hold a
 * clip, and at what volume, as time passes. Requests are taken up over later frames, so each test
 * steps or runs for a while before it looks. Sources come from a pool and return to it when an
 * event ends, which is why several tests check that nothing stale still reaches a source after it
 * has been handed on.
 */
#include "AudioFixture.h"
#include "foundation/EventBus.h"
#include "foundation/audio/AudioUIListener.h"

namespace foundation {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class AudioEventsTest : public AudioFixture {
protected:
    /// A clip that the catalogue has no entry for, so that a request's own settings count.
    static constexpr char LOOP[] = "Ambience/amb_GachaInteriorAmbience";

    // The record is shared with the controller, so the caller can read the guid that is filled in
    // for a request that brought none.
    AudioEventPtr Play(CustomAudioEventData data) {
        const auto record = std::make_shared<CustomAudioEventData>(std::move(data));
        audio->PlayCustomAudioEvent(record);
        return record;
    }
};

TEST_F(AudioEventsTest, AOneShotPlaysOnceAndGivesItsSourceBack) {
    std::string calls;
    const auto event = Play({.preCallback = [&] { calls += "before "; },
                             .audioID = "GUI/Button_Activate",
                             .semiTonesPitchShift = 12,
                             .postCallback = [&] { calls += "after"; },
                             .scattererData = AudioEffectScatterData{.pan = {0.5f, 0.6f}}});
    Step();
    // Twenty-two characters of six bits each are enough for the 128 bits of a GUID.
    EXPECT_THAT(event->guid, testing::MatchesRegex("[A-Za-z0-9+/]{22}"));
    EXPECT_TRUE(audio->IsEventCurrentlyPlaying(event->guid));
    EXPECT_NEAR(Sources("Button").at(0)->Pitch(), 2, 0.001);
    // The pan is drawn between 0.5 and 0.6, so the middle with a tolerance of just over 0.05
    // covers the range.
    EXPECT_NEAR(Sources("Button").at(0)->Pan(), 0.55, 0.051);

    RunFor(1);
    EXPECT_EQ(calls, "before after");
    EXPECT_THAT(Sources("Button"), IsEmpty());
    EXPECT_FALSE(audio->GetActiveAudioEventDataByGUID(event->guid));
}

TEST_F(AudioEventsTest, RepeatsWithinAFrameAndRequestsBeyondThePoolAreDropped) {
    // A repeat is dropped when it directly follows its equal. The second level-up goes, but the
    // one after stg_expansion plays, so three sources are busy.
    audio->PlayAudioEvents({LONG_EFFECT, LONG_EFFECT, "SFX/stg_expansion", LONG_EFFECT, "SFX/unheard_of"});
    Step();
    EXPECT_THAT(Sources("level_up"), SizeIs(2));
    EXPECT_TRUE(Logged("cannot find audio track from addressable ID 'SFX/unheard_of'"));

    // Three sources are in use already, so seven more requests fill the pool of ten and the eighth
    // is the first to be refused. The check at the top of the loop proves that no earlier one was.
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_FALSE(Logged("audioSources Available"));
        audio->PlayAudioEvent(LONG_EFFECT);
        Step();
    }
    EXPECT_THAT(Sources("stg_"), SizeIs(10));
    EXPECT_TRUE(Logged("No SFX audioSources Available! _sfxAudioSources.Count = '10'"));
    RunFor(6);
    EXPECT_THAT(Sources("stg_"), IsEmpty());
}

TEST_F(AudioEventsTest, TheCatalogueSetsClipVolumeAndDelay) {
    audio->PlayAudioEvents({"SFX/sfx_com_upgrade", "SFX/stg_milestone_reached"});
    // The milestone effect has a delay in the catalogue: it is silent after 0.85 seconds and
    // sounds by the end of the first second.
    RunFor(0.85);
    EXPECT_FLOAT_EQ(Sources("sfx_mission_claim").at(0)->Volume(), 0.6f);
    EXPECT_THAT(Sources("milestone"), IsEmpty());
    RunFor(0.15);
    EXPECT_FLOAT_EQ(Sources("milestone").at(0)->Volume(), 0.9f);
}

TEST_F(AudioEventsTest, MusicFadesInAndOutAndRestsBeforeItRepeats) {
    audio->PlayMusic();
    RunFor(5);
    // A second request while the music plays must not restart it. Half volume after five seconds
    // shows both that and a fade-in of ten seconds.
    audio->PlayMusic();
    Step();
    ASSERT_THAT(Sources("Music"), SizeIs(1));
    const Ref<AudioSource> source = Sources("Music")[0];
    EXPECT_NEAR(source->Volume(), 0.5, 0.01);

    // This leaves 2.5 seconds of the clip, and with a fade-out of ten seconds the volume is 2.5 /
    // 10 = 0.25.
    RunFor(source->Clip()->Length() - 7.5);
    EXPECT_NEAR(source->Volume(), 0.25, 0.01);
    // About 4.5 seconds past the end the music still rests; six seconds later it has begun again.
    RunFor(7);
    EXPECT_THAT(Sources("Music"), IsEmpty());
    RunFor(6);
    EXPECT_THAT(Sources("Music"), SizeIs(1));
}

TEST_F(AudioEventsTest, PassesOfALoopCrossFadeAndTakeTurns) {
    audio->PlayAmbience(std::vector<std::string>{"Ambience/amb_UnderwaterAmbience", LOOP});
    RunFor(3);
    EXPECT_THAT(Sources("Underwater"), IsEmpty());
    // Together with the three seconds above this comes to one second before the end. A cross-fade
    // of two seconds is then halfway, with both clips near 0.5.
    RunFor(Sources("Gacha").at(0)->Clip()->Length() - 4);
    EXPECT_NEAR(Sources("Gacha").at(0)->Volume(), 0.5, 0.05);
    EXPECT_NEAR(Sources("Underwater").at(0)->Volume(), 0.5, 0.05);

    audio->PlayAmbience(std::vector<std::string>{LOOP, LOOP});
    RunFor(3);
    EXPECT_THAT(Sources("amb_"), SizeIs(1));
    EXPECT_THROW(audio->PlayAmbience(std::vector<std::string>{}), std::out_of_range);
}

TEST_F(AudioEventsTest, EveryStopOfAFrameIsHonoured) {
    audio->PlayMusic();
    RunFor(11);
    audio->StopMusic();
    audio->StopAmbience();
    // Turns false at once, although the music is still fading out.
    EXPECT_FALSE(audio->IsMusicActive());
    RunFor(1);
    EXPECT_NEAR(Sources("Underwater").at(0)->Volume(), 0.5, 0.03);
    // Long enough for both fades, and for a repeat of the music to show up if the stop had been
    // lost.
    RunFor(30);
    EXPECT_THAT(Sources(""), IsEmpty());
}

TEST_F(AudioEventsTest, AnEventStoppedWhileItLoadsOrWaitsNeverSounds) {
    // Without a delay the stop arrives while the clip loads, and with one while the event waits.
    // Neither may reach the callback that runs before the sound.
    for (const float delay : {0.0f, 0.5f}) {
        bool started = false;
        audio->StopEvent(
            Play({.preCallback = [&] { started = true; }, .audioID = LOOP, .delay = delay})->guid);
        RunFor(1);
        EXPECT_FALSE(started);
        EXPECT_THAT(Sources("Gacha"), IsEmpty());
    }
}

TEST_F(AudioEventsTest, TheGuidOfAnEndedEventDisturbsNeitherItsSourceNorItsNextPlay) {
    Play({.audioID = LOOP, .loop = true, .guid = "again"});
    Step();
    const Ref<AudioSource> source = Sources("Gacha").at(0);
    audio->StopEvent("again");
    audio->PlayAudioEvent(LONG_EFFECT);
    Step(2);
    // The effect has taken over the very source that the stopped loop gave back, which sets up the
    // calls below.
    ASSERT_EQ(Sources("level_up").at(0), source);

    // The guid no longer belongs to a playing event. If these calls still reached the source, the
    // effect would turn quiet, pause or stop.
    audio->SetEventVolume("again", 0.2f);
    audio->PauseEvent("again");
    audio->StopEvent("again");
    // The pause and stop above must not be remembered against the guid, or this new event would be
    // caught by them.
    Play({.audioID = LOOP, .loop = true, .guid = "again"});
    RunFor(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 1);
    EXPECT_TRUE(audio->IsEventCurrentlyPlaying("again"));
}

TEST_F(AudioEventsTest, CleanUpCutsEffectsOffButLoopsGoOn) {
    audio->PlayAudioEvent(LONG_EFFECT);
    RunFor(1);
    audio->CleanUp();
    RunFor(3);
    EXPECT_THAT(Sources("level_up"), IsEmpty());
    EXPECT_THAT(Sources("Underwater"), SizeIs(1));
}

TEST_F(AudioEventsTest, TheControllerMayBeDestroyedInTheMiddleOfEverything) {
    audio->PlayMusic();
    RunFor(1);
    // With these calls a fade-in, a delayed effect, a playing effect and a mute are all pending
    // when the node is destroyed. None of them may touch the controller afterwards.
    audio->PlayAudioEvents({"SFX/stg_milestone_reached", LONG_EFFECT});
    audio->MuteAudio(true);
    audio->GetNode().Destroy();
    RunFor(2);
    EXPECT_THAT(TakeExceptions(), IsEmpty());
}

TEST_F(AudioEventsTest, TheButtonListenerClicks) {
    // The listener gets the bus by reference, so the bus is declared first and outlives it.
    const auto bus = std::make_shared<EventBus>();
    const auto listener = std::make_shared<AudioUIListener>(audio, *bus);
    bus->FireEvent(GlobalEventType::ButtonClicked);
    Step();
    EXPECT_THAT(Sources("Button_Activate"), SizeIs(1));
}

} // namespace
} // namespace foundation
