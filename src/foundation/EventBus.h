#pragma once

#include "foundation/Prelude.h"

namespace foundation {

enum class GlobalEventType {
    Generic,
    BackgroundTap,
    ObjectInteraction,
    UIOpen,
    RestartWithLogout,
    RestartWithoutLogout,
    ResetSaveData,
    LoadingSpinnerOn,
    LoadingSpinnerOff,
    DLCDownloaded,
    DLCAssetsLoaded,
    ButtonClicked,
    IncrementLoadingProgress,
    LoginUIActive,
    ErrorDialogueActive,
    GDPRConsentGiven,
};

/// Carries a few events without payload between parts of the program that do not know each other.
/// Each kind behaves as an `Event` does.
class EventBus final : public Object {
public:
    template <class Owner, class Listener>
    void AddListener(GlobalEventType eventType, Owner* owner, Listener listener) {
        _eventMap[eventType].Add(owner, std::move(listener));
    }

    template <class Owner, class Method>
    void RemoveListener(GlobalEventType eventType, Owner* owner, Method method) {
        _eventMap[eventType].Remove(owner, method);
    }

    void FireEvent(GlobalEventType eventType) { _eventMap[eventType].Raise(); }

private:
    std::map<GlobalEventType, Event<>> _eventMap;
};

} // namespace foundation
