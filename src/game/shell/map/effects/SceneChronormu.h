#pragma once

#include "game/Prelude.h"

namespace game {

/// The map's list of countdowns. It looks at them twice a second, and only while it holds any, and
/// calls each one's action once its time is up and its object still lives.
class SceneChronormu final : public Component {
public:
    static constexpr float TIMER_INTERVAL = 0.5f;

    struct TimerUnit {
        Ref<Object> TimerObject;
        std::function<int()> GetLeftTimeFunc;
        std::function<void()> OnFinishAction;
        bool ActionTriggered = false;

        bool Expired() const { return !TimerObject || ActionTriggered; }
        void TriggerAction();
    };

    /// A second timer for the same object is kept beside the first.
    void AddTimer(Ref<Object> timerObject, std::function<int()> getLeftTimeFunc,
                  std::function<void()> onFinishAction);
    /// Fires and drops the object's first timer now; nothing when it has none.
    void CompleteTimer(const Ref<Object>& timerObject);

    size_t TimerCount() const { return _timerDataList.size(); }

private:
    void Update() override;

    std::vector<TimerUnit> _timerDataList;
    float _lastCheckTime = 0;
};

} // namespace game
