/*
 * Counts down to a timestamp: StartTimer arms it, Update polls it every few frames, and
 * RefreshTime writes the time left or, at zero, disarms it and raises the event.
 */
#include "game/hud/hubs/TimerView.h"

#include "engine/ui/Label.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/TimeManager.h"

namespace game {

const RegisterComponent<TimerView> REGISTERED;

void TimerView::Describe(Fields<TimerView>& fields) {
    fields.Add("timeTxt", &TimerView::_timeTxt);
}

void TimerView::StartTimer(int64_t refreshEndTime) {
    SetText("");
    _resetEndTime = refreshEndTime;
    _isTimerActive = true;
}

void TimerView::Update() {
    if (!_isTimerActive)
        return;
    // The first refresh comes on the seventh active update of a new view, then on every sixth.
    if (_frameCounter > FRAME_COUNTER_RESET) {
        _frameCounter = 0;
        RefreshTime();
    }
    ++_frameCounter;
}

void TimerView::RefreshTime() {
    const int64_t remaining = _resetEndTime - _timeManager->GetCurrentTimestamp();
    _timeRemaining = static_cast<float>(remaining);
    timeSpan = TimeSpan::FromSeconds(static_cast<double>(remaining));
    if (remaining > 0) {
        SetText(ToShortString(timeSpan));
        return;
    }
    // Disarmed before the event, so a listener that calls StartTimer leaves it armed.
    _isTimerActive = false;
    SetText("");
    OnTimeResetRequest.Raise();
}

void TimerView::SetText(std::string text) {
    if (_timeTxt)
        _timeTxt->SetText(std::move(text));
}

} // namespace game
