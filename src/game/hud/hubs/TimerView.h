#pragma once

#include "engine/io/DateTime.h"
#include "game/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {
class TimeManager;
}

namespace game {

/// A text that counts down to a moment and says when it gets there. The spin wheel's daily refresh and
/// the crab's board refresh show one.
class TimerView final : public Component {
public:
    static constexpr int FRAME_COUNTER_RESET = 5;

    static void Describe(Fields<TimerView>& fields);

    /// Clears the text and counts towards `refreshEndTime`, in Unix seconds; again, with a new end.
    void StartTimer(int64_t refreshEndTime);
    /// Asks for a reset at once.
    void ResetTimer() { OnTimeResetRequest.Raise(); }

    bool IsTimerActive() const { return _isTimerActive; }
    float TimeRemaining() const { return _timeRemaining; }

    /// When the countdown has ended, or a reset is asked for.
    Event<> OnTimeResetRequest;

private:
    void Inject(Injector& inject) override { inject(_timeManager); }
    void Update() override;
    void RefreshTime();
    void SetText(std::string text);

    Ref<Label> _timeTxt;
    Ref<TimeManager> _timeManager;
    int64_t _resetEndTime = 0;
    bool _isTimerActive = false;
    int _frameCounter = 0;
    float _timeRemaining = 0;
    TimeSpan timeSpan;
};

} // namespace game
