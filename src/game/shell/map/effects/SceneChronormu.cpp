#include "game/shell/map/effects/SceneChronormu.h"

namespace game {
namespace {

const RegisterComponent<SceneChronormu> REGISTERED;

} // namespace

void SceneChronormu::TimerUnit::TriggerAction() {
    if (!TimerObject)
        return;
    if (OnFinishAction)
        OnFinishAction();
    ActionTriggered = true;
}

void SceneChronormu::AddTimer(Ref<Object> timerObject, std::function<int()> getLeftTimeFunc,
                              std::function<void()> onFinishAction) {
    _timerDataList.push_back({std::move(timerObject), std::move(getLeftTimeFunc), std::move(onFinishAction)});
}

void SceneChronormu::CompleteTimer(const Ref<Object>& timerObject) {
    const auto found = std::ranges::find_if(_timerDataList, [&](const TimerUnit& unit) {
        return unit.TimerObject.Identity() == timerObject.Identity();
    });
    if (found == _timerDataList.end())
        return;
    // The action may add timers, which would move the list under the unit.
    TimerUnit unit = *found;
    _timerDataList.erase(found);
    unit.TriggerAction();
}

void SceneChronormu::Update() {
    if (_timerDataList.empty())
        return;
    _lastCheckTime += Time::Delta();
    if (_lastCheckTime < TIMER_INTERVAL)
        return;
    _lastCheckTime = 0;
    // Timers added by an action are looked at in the same pass. A unit is copied out before its action
    // runs, since that may add to the list.
    for (size_t i = 0; i < _timerDataList.size(); ++i) {
        if (!_timerDataList[i].TimerObject || _timerDataList[i].GetLeftTimeFunc() >= 1)
            continue;
        TimerUnit unit = _timerDataList[i];
        unit.TriggerAction();
        if (i < _timerDataList.size())
            _timerDataList[i].ActionTriggered = unit.ActionTriggered;
    }
    std::erase_if(_timerDataList, [](const TimerUnit& unit) { return unit.Expired(); });
}

} // namespace game
