/*
 * Blends two looping ambience layers and the music's low-pass filter by the height of the camera.
 * Start launches the upper layer silently under a GUID of its own and takes the ambience that is
 * already running as the lower one. From the next frame on, Update turns the camera's y into two
 * volumes and a cut-off frequency and sends them to the audio controller. ForceAboveWater
 * remembers the volumes and starts an interior loop, and BackBelowWater restores them and stops
 * it. Everything depends on both layers having a GUID.
 */
#include "foundation/audio/ReedmereAmbienceController.h"

#include "foundation/audio/IAudioController.h"
#include "foundation/audio/ICameraPosition.h"

namespace foundation {
namespace {

// The two ranges overlap, so the layers cross over gradually. At y = 21 the upper one is at (21 -
// 15) / 12 = 0.5, which the offset scales to 0.05, while the lower one, which runs the other way,
// is down to about 0.26.
constexpr float CUSTOM_TOP_AMBIENCE_MIN_BOUNDS = 15;
constexpr float CUSTOM_TOP_AMBIENCE_MAX_BOUNDS = 27;
constexpr float TOP_AMBIENCE_VOLUME_OFFSET = 0.1f;
constexpr float CUSTOM_BOTTOM_AMBIENCE_MIN_BOUNDS = -5;
constexpr float CUSTOM_BOTTOM_AMBIENCE_MAX_BOUNDS = 30;
constexpr float BOTTOM_AMBIENCE_VOLUME_OFFSET = 1;

constexpr char MIXER_MUSIC_LOW_PASS_FREQ_ID[] = "MusicLowPassFrequency";
constexpr float MUSIC_LOW_FREQ_THRESHOLD = -22;
constexpr float MUSIC_HIGH_FREQ_THRESHOLD = 0;
constexpr float MUSIC_LOW_PASS_MIN_FREQ = 1000;
constexpr float MUSIC_LOW_PASS_MAX_FREQ = 22000;

constexpr float SMALLEST_CAMERA_MOVE = 0.001f;
constexpr char GACHA_INTERIOR_SFX_GUID[] = "FIRESTARTER";
constexpr float GACHA_INTERIOR_FADE_SECONDS = 2;

const RegisterComponent<ReedmereAmbienceController> REGISTERED;

} // namespace

void ReedmereAmbienceController::Describe(Fields<ReedmereAmbienceController>& fields) {
    fields.Optional("secondTracks", &ReedmereAmbienceController::_ambienceSecondTracksIDs);
}

void ReedmereAmbienceController::Inject(Injector& inject) {
    inject(_audioController, _cameraController);
}

void ReedmereAmbienceController::Start() {
    _startFrame = Time::FrameCount();
    PlayReedmereAmbience();
}

void ReedmereAmbienceController::Update() {
    // The upper layer takes a frame to load, and would miss a blend that came sooner.
    if (Time::FrameCount() > _startFrame)
        UpdateAmbienceTracks();
}

void ReedmereAmbienceController::OnDestroy() {
    // The audio controller outlives the map, and would play these loops for ever.
    if (!_audioController)
        return;
    if (_interiorOn)
        BackBelowWater();
    // Only the upper layer is stopped, since this component started it. The lower one was already
    // running and is left to the audio controller.
    _audioController->StopEvent(_ambienceTopBlendGuid);
}

void ReedmereAmbienceController::PlayReedmereAmbience() {
    _ambienceTopBlendGuid = AudioTools::NewGUID();
    // Read only here, so the ambience must have been requested before. If there is none, the GUID
    // stays empty and HasBothLayers turns off both the blend and the interior.
    _ambienceBottomBlendGuid = _audioController->GetAmbienceAudioEventGuid();

    const auto top = std::make_shared<CustomAudioEventData>();
    top->audioID = "Ambience/amb_PondSideCreaturesAmbience";
    top->audioIDsList = _ambienceSecondTracksIDs;
    top->audioGroup = AudioGroup::Ambience;
    top->loop = true;
    top->guid = _ambienceTopBlendGuid;
    // Silent until UpdateAmbienceTracks gives it a volume that fits the camera.
    top->volumeOffset = 0;
    _audioController->PlayCustomAudioEvent(top);
}

bool ReedmereAmbienceController::HasBothLayers() const {
    return !_ambienceTopBlendGuid.empty() && !_ambienceBottomBlendGuid.empty();
}

void ReedmereAmbienceController::UpdateAmbienceTracks() {
    if (!HasBothLayers())
        return;
    const float y = _cameraController->RelativePosition().y;
    // Compared with the last height that was acted on, not with the last frame's, so a slow drift
    // still adds up: at 0.0004 a frame, the third frame passes the threshold.
    if (std::abs(y - _cachedYaxis) < SMALLEST_CAMERA_MOVE)
        return;
    _cachedYaxis = y;

    const float top =
        MapCameraPosition(y, false, CUSTOM_TOP_AMBIENCE_MIN_BOUNDS, CUSTOM_TOP_AMBIENCE_MAX_BOUNDS);
    const float bottom =
        MapCameraPosition(y, true, CUSTOM_BOTTOM_AMBIENCE_MIN_BOUNDS, CUSTOM_BOTTOM_AMBIENCE_MAX_BOUNDS);
    const float cutOff = MapToLowPassFrequency(y, MUSIC_LOW_FREQ_THRESHOLD, MUSIC_HIGH_FREQ_THRESHOLD,
                                               MUSIC_LOW_PASS_MIN_FREQ, MUSIC_LOW_PASS_MAX_FREQ, false);
    _audioController->SetEventVolume(_ambienceTopBlendGuid, top * TOP_AMBIENCE_VOLUME_OFFSET);
    _audioController->SetEventVolume(_ambienceBottomBlendGuid, bottom * BOTTOM_AMBIENCE_VOLUME_OFFSET);
    _audioController->SetControllerParameter(MIXER_MUSIC_LOW_PASS_FREQ_ID, cutOff);
}

void ReedmereAmbienceController::ForceAboveWater() {
    // A second call must not get through, because it would store the lower layer's volume of 0 as
    // the one to restore.
    if (!HasBothLayers() || _interiorOn)
        return;
    _interiorOn = true;
    // Null before the layer has begun to sound, and the cached volume then keeps its earlier
    // value. The upper layer's volume is only remembered here, not changed.
    if (const auto top = _audioController->GetActiveAudioEventDataByGUID(_ambienceTopBlendGuid))
        _ambienceAboveWaterVolumeCache = top->volumeOffset;
    if (const auto bottom = _audioController->GetActiveAudioEventDataByGUID(_ambienceBottomBlendGuid)) {
        _ambienceBelowWaterVolumeCache = bottom->volumeOffset;
        _audioController->SetEventVolume(_ambienceBottomBlendGuid, 0);
    }

    const auto interior = std::make_shared<CustomAudioEventData>();
    interior->audioID = "Ambience/amb_GachaInteriorAmbience";
    interior->loop = true;
    // A fixed GUID, so that BackBelowWater can stop the loop without having stored anything.
    interior->guid = GACHA_INTERIOR_SFX_GUID;
    interior->fadeInAndOutDuration = GACHA_INTERIOR_FADE_SECONDS;
    _audioController->PlayCustomAudioEvent(interior);
}

void ReedmereAmbienceController::BackBelowWater() {
    // To be called after ForceAboveWater, because the volumes written below are the ones cached
    // there and are 0 until then. The interior fades out while both layers return at once.
    if (!HasBothLayers())
        return;
    _interiorOn = false;
    _audioController->SetEventVolume(_ambienceTopBlendGuid, _ambienceAboveWaterVolumeCache);
    _audioController->SetEventVolume(_ambienceBottomBlendGuid, _ambienceBelowWaterVolumeCache);
    _audioController->StopEvent(GACHA_INTERIOR_SFX_GUID);
}

float ReedmereAmbienceController::MapCameraPosition(float yPosition, bool inverted, float minBound,
                                                    float maxBound) {
    return MapToRange(yPosition, 0, 1, inverted, minBound, maxBound);
}

float ReedmereAmbienceController::MapToRange(float yPosition, float outMin, float outMax, bool inverted,
                                             float inMin, float inMax) {
    // The bounds must differ as well as be in order, since their difference is the divisor below.
    if (inMin >= inMax)
        throw std::invalid_argument(fmt::format(
            "MapToRange - Input maximum ({0}) must be greater than minimum ({1}).", inMax, inMin));
    if (outMin >= outMax)
        throw std::invalid_argument(fmt::format(
            "MapToRange - Output maximum ({0}) must be greater than minimum ({1}).", outMax, outMin));
    // Clamping first keeps t between 0 and 1, so the result cannot leave the output range. For 15
    // to 27, a y of 40 counts as 27 and gives 1, or 0 when inverted.
    const float t = (std::clamp(yPosition, inMin, inMax) - inMin) / (inMax - inMin);
    return outMin + (outMax - outMin) * (inverted ? 1 - t : t);
}

float ReedmereAmbienceController::MapToLowPassFrequency(float yPosition, float lowFreqThreshold,
                                                        float highFreqThreshold, float lowPassMinFreq,
                                                        float lowPassMaxFreq, bool inverted) {
    if (lowFreqThreshold >= highFreqThreshold) {
        throw std::invalid_argument(fmt::format("MapToLowPassFrequency - High frequency threshold ({0}) must "
                                                "be greater than low frequency threshold ({1}).",
                                                highFreqThreshold, lowFreqThreshold));
    }
    // Flat beyond both thresholds and linear between them. With the music's values, a y of -22 or
    // less gives 1000, a y of -11 gives 1000 + 21000 * 0.5 = 11500, and 0 or more gives 22000.
    if (yPosition <= lowFreqThreshold)
        return inverted ? lowPassMaxFreq : lowPassMinFreq;
    if (yPosition >= highFreqThreshold)
        return inverted ? lowPassMinFreq : lowPassMaxFreq;
    return MapToRange(yPosition, lowPassMinFreq, lowPassMaxFreq, inverted, lowFreqThreshold,
                      highFreqThreshold);
}

} // namespace foundation
