/*
 * Plays sounds on fixed pools of sources, one pool per audio group. A request becomes a
 * RunningEvent, whose task runs its passes: choose an id, load the clip, claim a source, wait
 * until the sound is nearly over, then fade it out while a looping event goes on to its next pass.
 * Pausing, volume and queries reach the latest pass by GUID through _cachedActiveTracksLookup,
 * while StopEvent searches _runningEvents and so also finds events that are still loading. Bus
 * levels are faded separately, on the mixer. Setup must have built the pools before anything can
 * sound.
 */
#include "foundation/audio/FoundationAudioNative.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Assets.h"

#include <cmath>

namespace foundation {
namespace {

constexpr float SEMITONE = 1.05946f;
constexpr float TRACK_FADE_SECONDS = 2;
constexpr float MUTE_FADE_SECONDS = 1;

/// Moves on to another of the record's alternative ids, if it has any.
void DrawAlternative(CustomAudioEventData& data) {
    if (data.audioIDsList.size() < 2)
        return;
    // Each copy of the current id is taken out, so that an id does not follow itself: from {a, b,
    // c} with b current, a or c is drawn. A list that only repeats the current id leaves nothing
    // to draw, and the id stays.
    std::vector<std::string> others = data.audioIDsList;
    std::erase(others, data.audioID);
    if (!others.empty())
        data.audioID = others[Random::Index(others.size())];
}

const RegisterComponent<FoundationAudioNative> REGISTERED;

} // namespace

/// One playing of a clip. It has its source to itself until it gives it back; the reference is empty from
/// then on, so nothing that remembers the pass can disturb the source's next sound.
struct FoundationAudioNative::Pass {
    AudioEventPtr data;
    std::string guid;
    Ref<AudioSource> source;
    // At most half of the clip's length. Zero means no fade, and neither fade task then divides by
    // it.
    float fadeSeconds = 0;
    // Set once and never cleared. It ends a fade-in that is still running and makes a second
    // fade-out return at once, so the two fades do not fight over the volume.
    bool fadingOut = false;
};

/// One request, through all of its passes.
struct FoundationAudioNative::RunningEvent {
    AudioEventPtr data;
    /// A copy, because a later request can write another GUID into a catalogue's record.
    std::string guid;
    // Null until the first pass sounds. Between passes it still holds the previous one, whose
    // fade-out has already begun.
    PassPtr pass;
    bool stopped = false;
};

void FoundationAudioNative::Start() {
    FoundationAudioBase::Start();
    Setup();
    SetBusVolume(AudioGroup::SFX, GetTargetBusVolume(AudioGroup::SFX));
}

void FoundationAudioNative::Setup() {
    // PlayTracks calls this as well as Start, so whichever comes first builds the pools and the
    // other does nothing.
    if (!_correctControllerActive || _setupComplete)
        return;
    // Two sources allow one cross-fade: the old track keeps its source until its fade ends, while
    // the new one takes the other. A third track within that time finds none free and is dropped.
    CreateAudioSources(AudioGroup::Music, "MusicSources", 2);
    CreateAudioSources(AudioGroup::Ambience, "AmbienceSources", 10);
    CreateAudioSources(AudioGroup::SFX, "SFXSource", 10);
    LoadLocalAudioData();
    for (const AudioGroup group : {AudioGroup::Music, AudioGroup::Ambience, AudioGroup::SFX})
        SetBusVolume(group, GetTargetBusVolume(group));
    // Set before the ambience is requested, because PlayTracks calls Setup again, and with the
    // flag still false that call would build a second set of sources.
    _setupComplete = true;
    FadeInBus(AudioGroup::Music);
    FadeInBus(AudioGroup::Ambience);
    PlayAmbience(_ambienceTracksIDs);
}

void FoundationAudioNative::CreateAudioSources(AudioGroup group, const std::string& nodeName, int count) {
    const Ref<Node> holder = GetNode().CreateChild(nodeName);
    for (int i = 0; i < count; ++i) {
        const Ref<AudioSource> source = holder->Add<AudioSource>();
        source->SetVolume(0);
        source->SetOutput(_audioMixer.Group(EnumName(group)));
        _audioSources[group].push_back(source);
    }
}

Ref<AudioSource> FoundationAudioNative::GetAudioSourceForAudioGroup(AudioGroup group) const {
    const auto pool = _audioSources.find(group);
    if (pool == _audioSources.end()) {
        Log::Warning("WARNING Audio Controller Audio Group '{}' does not exist", EnumName(group));
        return nullptr;
    }
    for (const Ref<AudioSource>& source : pool->second) {
        // Having no clip is what marks a source as free. PlayEvent sets the clip and FreeSource
        // clears it, so a paused source stays taken.
        if (!source->Clip())
            return source;
    }
    const char* poolName = group == AudioGroup::SFX     ? "sfx"
                           : group == AudioGroup::Music ? "music"
                                                        : "ambience";
    Log::Warning("WARNING Audio Controller No {} audioSources Available! _{}AudioSources.Count = '{}'",
                 EnumName(group), poolName, pool->second.size());
    return nullptr;
}

void FoundationAudioNative::PlayTracks(AudioGroup group, std::string& guid,
                                       const std::vector<std::string>& trackIDs) {
    const auto data = std::make_shared<CustomAudioEventData>();
    // The list must not be empty, or at() throws before the caller's GUID or the current track has
    // been touched.
    data->audioID = trackIDs.at(0);
    data->audioIDsList = trackIDs;
    data->audioGroup = group;
    data->loop = true;
    data->guid = AudioTools::NewGUID();
    data->fadeInAndOutDuration = TRACK_FADE_SECONDS;

    Setup();
    // The caller's GUID is replaced first and the old event stopped by the value it had. The old
    // track then fades out while the new one loads and fades in.
    StopEvent(std::exchange(guid, data->guid));
    PlayCustomAudioEvent(data);
}

void FoundationAudioNative::StopMusic() {
    StopEvent(std::exchange(_musicGuid, {}));
}

void FoundationAudioNative::StopAmbience() {
    StopEvent(std::exchange(_ambienceGuid, {}));
}

void FoundationAudioNative::PlayCustomAudioEvent(AudioEventPtr data) {
    if (!_correctControllerActive || IsRepeatWithinFrame(data->audioID))
        return;
    // From here on the catalogue's record is used, and of the caller's record only a GUID that is
    // not empty survives. Its volume, fade and callbacks have no effect.
    if (const AudioEventPtr shared = _sharedAudioAssetData.ValueOr(data->audioID)) {
        if (!data->guid.empty())
            shared->guid = data->guid;
        data = shared;
    }
    if (data->guid.empty())
        data->guid = AudioTools::NewGUID();
    PlayAudioEventInternalAsync(data).Forget();
}

bool FoundationAudioNative::IsRepeatWithinFrame(const std::string& audioID) {
    // Both exchanges must run on each call, so they are kept out of the final condition, where the
    // second could be skipped. Only the directly preceding request counts: within one frame, a, a
    // plays once, but a, b, a plays all three.
    const bool sameID = std::exchange(_multipleEventCatch, audioID) == audioID;
    const bool sameFrame = std::exchange(_multipleEventFrame, Time::FrameCount()) == Time::FrameCount();
    return sameID && sameFrame && !audioID.empty();
}

Task<> FoundationAudioNative::PlayAudioEventInternalAsync(AudioEventPtr data) {
    const auto event = std::make_shared<RunningEvent>(RunningEvent{.data = data, .guid = data->guid});
    _runningEvents.push_back(event);
    // Runs however the task ends, also when a cancelled wait throws, so no finished event is left
    // for StopEvent to find.
    const ScopeExit unlist([&] { std::erase(_runningEvents, event); });

    while (co_await PlayPass(event) && event->data->loop) {
        const auto& pause = event->data->loopingDelayDuration;
        // PlayPass returns when the fade-out begins, so the fade's length is added to make the
        // pause count from its end. With a pause of 3 to 5 seconds and a full fade of 2, the wait
        // is 5 to 7. Without a pause the next pass starts at once and overlaps the fade.
        if (pause && pause->max > pause->min)
            co_await Delay(Random::Range(pause->min, pause->max) + event->data->fadeInAndOutDuration, _token);
    }
}

/// Ends as the pass begins to fade out, so that the next can fade in over it. False when the event is over.
Task<bool> FoundationAudioNative::PlayPass(std::shared_ptr<RunningEvent> event) {
    // A stop can arrive during the pause between two passes, when the old pass is already fading
    // and only this flag can prevent the next.
    if (event->stopped)
        co_return false;
    // Takes up the record of the latest pass under this GUID, which is the one SetEventVolume
    // writes to. After CleanUp nothing is registered, and the event keeps the record it has.
    if (const PassPtr registered = Registered(event->guid))
        event->data = registered->data;
    DrawAlternative(*event->data);
    if (event->data->delay > 0)
        co_await Delay(event->data->delay, _token);

    const auto clip = co_await LoadClip(event->data->audioID);
    // The flag is read again because StopEvent may have come during the delay or the load. A
    // missing clip or a full pool also gives null, which ends even a looping event.
    const PassPtr pass = clip && !event->stopped ? PlayEvent(*event, clip) : nullptr;
    if (!pass)
        co_return false;
    // Stored in both places: the lookup serves the calls that go by GUID, and the event's own
    // pointer lets StopEvent fade this pass even if another has since been registered under the
    // same GUID.
    event->pass = _cachedActiveTracksLookup[event->guid] = pass;
    if (pass->fadeSeconds > 0)
        FadeInEvent(pass).Forget();

    // The fade-out is started without waiting for it, so that a looping event can go on. After a
    // stop, StopEvent has already started it, and this second call returns at once.
    co_await WaitUntil([&] { return event->stopped || IsPassOver(*pass); }, _token);
    FadeOutEvent(pass).Forget();
    co_return !event->stopped;
}

// The id is taken by value because the record may be shared, and another event can draw a new
// alternative into it while this load is waiting. Loaded clips are kept, so a later request for
// the same id does not load again.
Task<std::shared_ptr<const AudioClip>> FoundationAudioNative::LoadClip(std::string audioID) {
    if (audioID.empty())
        co_return nullptr;
    if (_loadedClips.contains(audioID))
        co_return _loadedClips.at(audioID);
    const Asset<AudioClip> load = Assets::Load<AudioClip>(audioID);
    co_await load;
    // The load is not given the token, so cancellation is checked by hand before the clip is
    // stored or played.
    _token.ThrowIfCancelled();
    if (load.Status() == LoadStatus::Succeeded)
        co_return _loadedClips[audioID] = load.Result();
    Log::Info("WARNING Audio Controller cannot find audio track from addressable ID '{}'", audioID);
    co_return nullptr;
}

FoundationAudioNative::PassPtr FoundationAudioNative::PlayEvent(const RunningEvent& event,
                                                                std::shared_ptr<const AudioClip> clip) {
    const CustomAudioEventData& data = *event.data;
    const Ref<AudioSource> source = GetAudioSourceForAudioGroup(data.audioGroup);
    if (!source)
        return nullptr;
    // Half the clip is the limit, so that the fade-in and the fade-out both fit: a clip of 3
    // seconds with a fade of 2 gets 1.5 for each. A negative duration counts as none.
    const float fadeSeconds = std::min(clip->Length() / 2, std::max(data.fadeInAndOutDuration, 0.0f));
    source->SetVolume(data.volumeOffset);
    // One factor per semitone: a shift of 12 gives about 2, an octave up, and -12 about 0.5. No
    // shift gives 1.
    source->SetPitch(std::pow(SEMITONE, data.semiTonesPitchShift));
    source->SetPan(
        data.scattererData ? Random::Range(data.scattererData->pan.min, data.scattererData->pan.max) : 0);
    // The clip goes in before the callback runs. It marks the source as taken, so a sound started
    // by the callback cannot claim the same one.
    source->SetClip(std::move(clip));
    if (data.preCallback)
        Guarded(data.preCallback);
    source->Play();
    return std::make_shared<Pass>(Pass{event.data, event.guid, source, fadeSeconds});
}

bool FoundationAudioNative::IsPassOver(const Pass& pass) const {
    const Ref<AudioSource>& source = pass.source;
    // Over when only the fade's length is left, so a 60-second clip with a fade of 2 ends its pass
    // at 58. A source that has stopped counts as over too, unless its GUID is paused, since a
    // paused source is not playing either. The null check must come first, because a freed pass
    // has no source to ask.
    return !source || source->Position() >= source->Clip()->Length() - pass.fadeSeconds ||
           (!source->IsPlaying() && !_pausedEvents.contains(pass.guid));
}

Task<> FoundationAudioNative::FadeInEvent(PassPtr pass) {
    pass->source->SetVolume(0);
    float elapsed = 0;
    while (pass->source && !pass->fadingOut) {
        elapsed += Time::Delta();
        // The target is read anew each frame, so a volume set during the fade becomes its new
        // goal. With a target of 0 the fade ends at its first step.
        pass->source->SetVolume(pass->data->volumeOffset * std::min(elapsed / pass->fadeSeconds, 1.0f));
        if (elapsed >= pass->fadeSeconds || pass->source->Volume() >= pass->data->volumeOffset)
            co_return;
        co_await NextFrame(_token);
    }
}

Task<> FoundationAudioNative::FadeOutEvent(PassPtr pass) {
    // StopEvent and PlayPass can both ask for the same fade-out. Only the first gets past this
    // line, so the source is freed once and the end callback runs once.
    if (std::exchange(pass->fadingOut, true))
        co_return;
    for (float elapsed = Time::Delta(); pass->source && elapsed < pass->fadeSeconds;
         elapsed += Time::Delta()) {
        // Falls in a straight line from the event's volume: at 0.8 with a fade of 2 seconds, it is
        // 0.6 after half a second.
        pass->source->SetVolume(pass->data->volumeOffset * (1 - elapsed / pass->fadeSeconds));
        if (pass->source->Volume() <= 0)
            break;
        co_await NextFrame(_token);
    }
    if (pass->source)
        FreeSource(*pass);
}

void FoundationAudioNative::FreeSource(Pass& pass) {
    // The pass lets go first and the source is emptied next, so that the callback below finds the
    // source free and can start a sound on it.
    const Ref<AudioSource> source = std::exchange(pass.source, nullptr);
    source->SetClip(nullptr);
    source->SetVolume(0);
    if (pass.data->postCallback)
        Guarded(pass.data->postCallback);
    // A looping event's pass stays registered, so that its record and volume carry over to the
    // next pass. The pointers are compared because a newer pass may hold this GUID by now, and its
    // entry must stay.
    if (!pass.data->loop && Registered(pass.guid).get() == &pass)
        _cachedActiveTracksLookup.erase(pass.guid);
}

FoundationAudioNative::PassPtr FoundationAudioNative::Registered(const std::string& guid) const {
    const auto found = _cachedActiveTracksLookup.find(guid);
    return found == _cachedActiveTracksLookup.end() ? nullptr : found->second;
}

void FoundationAudioNative::StopEvent(const std::string& audioGUID) {
    // A copy, because the callback of a sound that stops may start another.
    for (const auto& event : std::vector(_runningEvents)) {
        if (event->guid != audioGUID)
            continue;
        // Each event with this GUID is stopped, not just the first. One without a pass is still
        // waiting or loading, and the flag alone keeps it from sounding.
        event->stopped = true;
        if (event->pass)
            FadeOutEvent(event->pass).Forget();
    }
}

void FoundationAudioNative::PauseEvent(const std::string& audioGUID) {
    const PassPtr pass = Registered(audioGUID);
    if (!pass)
        return;
    // Without this entry, IsPassOver would take the silent source for a finished one, and PlayPass
    // would fade it out and free it.
    _pausedEvents.insert(audioGUID);
    if (pass->source)
        pass->source->Pause();
}

void FoundationAudioNative::ResumeEvent(const std::string& audioGUID) {
    const PassPtr pass = Registered(audioGUID);
    if (!pass)
        return;
    _pausedEvents.extract(audioGUID);
    if (pass->source)
        pass->source->UnPause();
}

AudioEventPtr FoundationAudioNative::GetActiveAudioEventDataByGUID(const std::string& audioGUID) const {
    const PassPtr pass = Registered(audioGUID);
    return pass ? pass->data : nullptr;
}

void FoundationAudioNative::SetEventVolume(const std::string& audioGUID, float volume) {
    const PassPtr pass = Registered(audioGUID);
    if (!pass)
        return;
    // Kept in the record as well as on the source, so that running fades and later passes use it.
    // A value of 1.3 becomes 1. Before the event's first pass there is nothing registered, and the
    // call has no effect.
    pass->data->volumeOffset = std::clamp(volume, 0.0f, 1.0f);
    if (pass->source)
        pass->source->SetVolume(pass->data->volumeOffset);
}

bool FoundationAudioNative::IsEventCurrentlyPlaying(const std::string& audioGuid) const {
    const PassPtr pass = Registered(audioGuid);
    return pass && pass->source && pass->source->IsPlaying();
}

void FoundationAudioNative::CleanUp() {
    // The lookup is emptied before the sources stop. Stopping does not mark the events as stopped:
    // PlayPass notices that the source is silent and gives it back through FadeOutEvent.
    for (const auto& [guid, pass] : std::exchange(_cachedActiveTracksLookup, {})) {
        if (pass->source && pass->source->IsPlaying())
            pass->source->Stop();
    }
}

void FoundationAudioNative::SetBackGroundAudio() {
    // A repeated call must do nothing, or the music and the ambience would be entered as paused
    // twice.
    if (std::exchange(_currentDeviceAudioState, DeviceAudioStates::Backgrounded) ==
        DeviceAudioStates::Backgrounded)
        return;
    MuteAudio(false);
    PauseEvent(_musicGuid);
    PauseEvent(_ambienceGuid);
}

void FoundationAudioNative::SetForeGroundAudio() {
    if (std::exchange(_currentDeviceAudioState, DeviceAudioStates::Foregrounded) ==
        DeviceAudioStates::Foregrounded)
        return;
    UnmuteAudio(true);
    ResumeEvent(_musicGuid);
    ResumeEvent(_ambienceGuid);
}

void FoundationAudioNative::MuteAudio(bool fadeOut) {
    if (fadeOut)
        FadeOutBus(AudioGroup::Master, {}, _minBusVolume, MUTE_FADE_SECONDS);
    else
        SetBusVolume(AudioGroup::Master, _minBusVolume);
}

void FoundationAudioNative::UnmuteAudio(bool fadeIn) {
    if (fadeIn)
        FadeInBus(AudioGroup::Master, {}, MUTE_FADE_SECONDS);
    else
        SetBusVolume(AudioGroup::Master, _maxBusVolume);
}

void FoundationAudioNative::SetBusVolume(AudioGroup audioBus, float volume) {
    // Must come first, or a running fade would overwrite the new level in the next frame. The
    // level has a floor here but no ceiling.
    _busFades[audioBus].Cancel();
    _audioMixer.SetFloat(GetBusNameAsString(audioBus), std::max(_minBusVolume, volume));
}

void FoundationAudioNative::SetControllerParameter(const std::string& parameterName, float value) {
    if (!_audioMixer.SetFloat(parameterName, value))
        Log::Warning("WARNING Audio Controller could not find mixer group parameter '{}'", parameterName);
}

void FoundationAudioNative::FadeOutBus(AudioGroup group, std::function<void()> onCompleteAction,
                                       std::optional<float> customFadeOutLevel,
                                       std::optional<float> customFadeOutTime) {
    FadeBus(group, customFadeOutLevel.value_or(_minBusVolume),
            customFadeOutTime.value_or(_busVolumeFadeDuration), std::move(onCompleteAction))
        .Forget();
}

void FoundationAudioNative::FadeInBus(AudioGroup group, std::function<void()> onCompleteAction,
                                      std::optional<float> customFadeInTime) {
    FadeBus(group, GetTargetBusVolume(group), customFadeInTime.value_or(_busVolumeFadeDuration),
            std::move(onCompleteAction))
        .Forget();
}

Task<> FoundationAudioNative::FadeBus(AudioGroup group, float target, float seconds,
                                      std::function<void()> onCompleteAction) {
    const std::string bus = GetBusNameAsString(group);
    const std::optional<float> level = _audioMixer.GetFloat(bus);
    // On these early returns the action is not called.
    if (group == AudioGroup::SFX || !level || _token.IsCancelled())
        co_return;
    // The token belongs to the bus's own source, which SetBusVolume cancels. A cancelled fade ends
    // at its next wait, without setting its target or calling its action.
    const CancellationToken token = _busFades[group].Renew(_token);
    // Silence is negative infinity, and nothing lies between that and another level.
    const float from = std::max(_minBusVolume, *level);
    const float to = std::max(_minBusVolume, target);
    for (float elapsed = Time::Delta(); elapsed < seconds; elapsed += Time::Delta()) {
        // Linear in decibels: from -40 to 0 over 2 seconds, the level is -30 after half a second.
        _audioMixer.SetFloat(bus, std::lerp(from, to, elapsed / seconds));
        co_await NextFrame(token);
    }
    // The loop stops short of the target, so the exact level is set here. With a duration of 0 the
    // loop is skipped and the bus jumps straight to it.
    _audioMixer.SetFloat(bus, to);
    if (onCompleteAction)
        onCompleteAction();
}

} // namespace foundation
