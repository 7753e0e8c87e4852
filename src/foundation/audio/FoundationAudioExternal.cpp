/*
 * Stands in as a controller that makes no sound: it marks itself inactive, records a move to the
 * background, and gives each request for tracks a fresh GUID.
 */
#include "foundation/audio/FoundationAudioExternal.h"

namespace foundation {
namespace {

const RegisterComponent<FoundationAudioExternal> REGISTERED;

} // namespace

FoundationAudioExternal::FoundationAudioExternal() {
    _correctControllerActive = false;
}

void FoundationAudioExternal::SetBackGroundAudio() {
    _currentDeviceAudioState = DeviceAudioStates::Backgrounded;
}

void FoundationAudioExternal::PlayTracks(AudioGroup, std::string& guid, const std::vector<std::string>&) {
    guid = AudioTools::NewGUID();
}

} // namespace foundation
