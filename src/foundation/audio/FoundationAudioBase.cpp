/*
 * Keeps the player's volumes, turns them into mixer levels, and routes requests for sounds and
 * tracks to the derived controller. A change in the user data passes through an Update method,
 * which stores the new volume, sets the bus and saves the preference. The shorter play calls end
 * in PlayCustomAudioEvent or PlayTracks. Music and ambience each have a GUID that names the
 * running event and is empty when there is none.
 */
#include "foundation/audio/FoundationAudioBase.h"

#include "engine/io/Preferences.h"
#include "foundation/FoundationCore.h"
#include "foundation/data/FoundationUserData.h"

#include <cmath>

namespace foundation {
namespace {

// Keys in the saved preferences. GetBusNameAsString returns the same words for mixer parameters,
// but the uses are separate: changing a key here would lose the volume that players have saved.
constexpr char MUSIC_VOLUME_KEY[] = "MusicVolume";
constexpr char AMBIENCE_VOLUME_KEY[] = "AmbienceVolume";
constexpr char SFX_VOLUME_KEY[] = "SFXVolume";

void WarnOfUnknownBus() {
    Log::Warning("WARNING Audio Controller Get Bus name string: Bus Type does not exist");
}

} // namespace

void FoundationAudioBase::Describe(Fields<FoundationAudioBase>& fields) {
    fields.Add("musicTracks", &FoundationAudioBase::_musicTracksIDs);
    fields.Add("ambienceTracks", &FoundationAudioBase::_ambienceTracksIDs);
    fields.Optional("musicOffset", &FoundationAudioBase::_musicVolumeProjectOffset);
    fields.Optional("ambienceOffset", &FoundationAudioBase::_ambientVolumeProjectOffset);
    fields.Optional("sfxOffset", &FoundationAudioBase::_sfxVolumeProjectOffset);
}

void FoundationAudioBase::Inject(Injector& inject) {
    inject(_foundationUserData, _foundationCore, _preferences);
}

void FoundationAudioBase::Start() {
    _foundationCore->OnAppFocusChange.AddUnique(this, &FoundationAudioBase::BubbleOnAppFocusChange);
}

void FoundationAudioBase::BubbleOnAppFocusChange(bool isFocused) {
    if (isFocused)
        SetForeGroundAudio();
    else
        SetBackGroundAudio();
}

void FoundationAudioBase::LoadLocalAudioData() {
    // A saved preference wins over the user data. These setters only fill _volumes; no bus level
    // changes here.
    SetMusicVolume(_preferences->GetFloat(MUSIC_VOLUME_KEY, _foundationUserData->musicVolume.Value()));
    SetAmbientVolume(
        _preferences->GetFloat(AMBIENCE_VOLUME_KEY, _foundationUserData->ambienceVolume.Value()));
    SetSFXVolume(_preferences->GetFloat(SFX_VOLUME_KEY, _foundationUserData->audioVolume.Value()));
}

// Until this has run, changes in the user data do not reach the Update methods below.
void FoundationAudioBase::AssignOnValueChangedFunctions() {
    _foundationUserData->audioVolume.OnValueUpdated.AddUnique(this, &FoundationAudioBase::UpdateSFXVolume);
    _foundationUserData->musicVolume.OnValueUpdated.AddUnique(this, &FoundationAudioBase::UpdateMusicVolume);
    _foundationUserData->ambienceVolume.OnValueUpdated.AddUnique(this,
                                                                 &FoundationAudioBase::UpdateAmbienceVolume);
}

void FoundationAudioBase::UpdateMusicVolume(float, float newValue) {
    // The volume must be set first, because ApplyAndSave works out the level from _volumes and not
    // from its argument. The other way round, the bus would get the old level.
    SetMusicVolume(newValue);
    ApplyAndSave(AudioGroup::Music, MUSIC_VOLUME_KEY, newValue);
}

void FoundationAudioBase::UpdateAmbienceVolume(float, float newValue) {
    SetAmbientVolume(newValue);
    ApplyAndSave(AudioGroup::Ambience, AMBIENCE_VOLUME_KEY, newValue);
}

void FoundationAudioBase::UpdateSFXVolume(float, float newValue) {
    SetSFXVolume(newValue);
    ApplyAndSave(AudioGroup::SFX, SFX_VOLUME_KEY, newValue);
}

void FoundationAudioBase::ApplyAndSave(AudioGroup group, const std::string& preferenceKey, float volume) {
    // The preference keeps the player's plain volume, not decibels, so that LoadLocalAudioData can
    // read it back unchanged.
    _preferences->SetFloat(preferenceKey, volume);
    SetBusVolume(group, GetTargetBusVolume(group));
    _preferences->Save();
}

float FoundationAudioBase::GetTargetBusVolume(AudioGroup group) const {
    switch (group) {
    // This is already in decibels and depends on no player volume.
    case AudioGroup::Master: return _maxBusVolume;
    case AudioGroup::Music: return CalculateMixerLevels(MusicVolume(), _musicVolumeProjectOffset);
    case AudioGroup::Ambience: return CalculateMixerLevels(AmbientVolume(), _ambientVolumeProjectOffset);
    case AudioGroup::SFX: return CalculateMixerLevels(SFXVolume(), _sfxVolumeProjectOffset);
    }
    // Reached only by a value outside the enumeration. The 0 returned is full level in decibels,
    // not silence.
    WarnOfUnknownBus();
    return 0;
}

float FoundationAudioBase::CalculateMixerLevels(float playerDataValue, float projectOffset) {
    // A product of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. A product of 0 gives
    // negative infinity, which is not raised to _minBusVolume here, and a negative one gives NaN.
    return 20 * std::log10(playerDataValue * projectOffset);
}

std::string FoundationAudioBase::GetBusNameAsString(AudioGroup group) {
    switch (group) {
    case AudioGroup::Master: return "MasterVolume";
    case AudioGroup::Music: return "MusicVolume";
    case AudioGroup::Ambience: return "AmbienceVolume";
    case AudioGroup::SFX: return "SFXVolume";
    }
    WarnOfUnknownBus();
    return {};
}

void FoundationAudioBase::PlayAudioEvent(const std::string& audioEventID) {
    // Each call needs its own record, since the controller writes the GUID and the drawn id into
    // it.
    const auto data = std::make_shared<CustomAudioEventData>();
    data->audioID = audioEventID;
    PlayCustomAudioEvent(data);
}

void FoundationAudioBase::PlayAudioEvents(const std::vector<std::string>& audioEventIDList) {
    for (const std::string& id : audioEventIDList)
        PlayAudioEvent(id);
}

void FoundationAudioBase::PlayCustomAudioEvents(const std::vector<AudioEventPtr>& dataList) {
    for (const AudioEventPtr& data : dataList)
        PlayCustomAudioEvent(data);
}

void FoundationAudioBase::PlayMusic() {
    // Only the call without arguments leaves running music alone; the other two replace it.
    if (!IsMusicActive())
        PlayMusic(_musicTracksIDs);
}

void FoundationAudioBase::PlayMusic(const std::string& customMusicAudioEventID) {
    // An empty id is ignored and the current music plays on. Wrapping the id in a vector picks the
    // overload below; passing the string itself would call this method again without end.
    if (!customMusicAudioEventID.empty())
        PlayMusic(std::vector{customMusicAudioEventID});
}

void FoundationAudioBase::PlayMusic(const std::vector<std::string>& trackIDs) {
    // The GUID goes by reference, so PlayTracks can find the event to replace and write the new
    // name, which IsMusicActive then reads.
    if (_correctControllerActive)
        PlayTracks(AudioGroup::Music, _musicGuid, trackIDs);
}

void FoundationAudioBase::PlayAmbience() {
    // The same rule as for music, but with a GUID of its own, so both can run side by side.
    if (!IsAmbienceActive())
        PlayAmbience(_ambienceTracksIDs);
}

void FoundationAudioBase::PlayAmbience(const std::string& customAmbienceAudioEventID) {
    if (!customAmbienceAudioEventID.empty())
        PlayAmbience(std::vector{customAmbienceAudioEventID});
}

void FoundationAudioBase::PlayAmbience(const std::vector<std::string>& trackIDs) {
    if (_correctControllerActive)
        PlayTracks(AudioGroup::Ambience, _ambienceGuid, trackIDs);
}

} // namespace foundation
