#pragma once

#include "foundation/Prelude.h"

namespace foundation {

class EventBus;
class FoundationAudioNative;

/// Clicks for every button that reports to the event bus. The game's own views play their sounds themselves.
class AudioUIListener final : public Object {
public:
    static constexpr char BUTTON_SOUND[] = "GUI/Button_Activate";

    AudioUIListener(Ref<FoundationAudioNative> audioController, EventBus& eventBus);

private:
    void HandleButtonClickedEvent();

    Ref<FoundationAudioNative> _audioController;
};

} // namespace foundation
