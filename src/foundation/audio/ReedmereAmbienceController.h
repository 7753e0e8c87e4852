#pragma once

#include "foundation/Prelude.h"

namespace foundation {

class IAudioController;
class ICameraPosition;

/// Makes the map sound like the depth that the camera is at: the bank's creatures come in near the surface,
/// the water's murmur takes over below it, and the music is muffled further down.
class ReedmereAmbienceController final : public Component {
public:
    static void Describe(Fields<ReedmereAmbienceController>& fields);

    /// Swaps the water for the inside of the crab's hollow, until `BackBelowWater`.
    void ForceAboveWater();
    void BackBelowWater();

    // These clamp to their bounds, and throw when the bounds are the wrong way round.
    static float MapCameraPosition(float yPosition, bool inverted, float minBound, float maxBound);
    static float MapToRange(float yPosition, float outMin, float outMax, bool inverted, float inMin,
                            float inMax);
    static float MapToLowPassFrequency(float yPosition, float lowFreqThreshold, float highFreqThreshold,
                                       float lowPassMinFreq, float lowPassMaxFreq, bool inverted);

protected:
    void Inject(Injector& inject) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayReedmereAmbience();
    void UpdateAmbienceTracks();
    bool HasBothLayers() const;

    Ref<IAudioController> _audioController;
    Ref<ICameraPosition> _cameraController;
    std::vector<std::string> _ambienceSecondTracksIDs;
    std::string _ambienceTopBlendGuid;
    std::string _ambienceBottomBlendGuid;
    float _ambienceAboveWaterVolumeCache = 0;
    float _ambienceBelowWaterVolumeCache = 0;
    float _cachedYaxis = 0;
    int64_t _startFrame = 0;
    bool _interiorOn = false;
};

} // namespace foundation
