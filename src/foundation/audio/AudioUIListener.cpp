/*
 * Subscribes to the event bus when constructed, and from then on answers each reported button
 * click by playing one fixed sound through the audio controller.
 */
#include "foundation/audio/AudioUIListener.h"

#include "foundation/EventBus.h"
#include "foundation/audio/FoundationAudioNative.h"

namespace foundation {

AudioUIListener::AudioUIListener(Ref<FoundationAudioNative> audioController, EventBus& eventBus)
    : _audioController(std::move(audioController)) {
    eventBus.AddListener(GlobalEventType::ButtonClicked, this, &AudioUIListener::HandleButtonClickedEvent);
}

void AudioUIListener::HandleButtonClickedEvent() {
    _audioController->PlayAudioEvent(BUTTON_SOUND);
}

} // namespace foundation
