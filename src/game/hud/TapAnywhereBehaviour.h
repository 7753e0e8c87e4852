#pragma once

#include "game/Prelude.h"

namespace engine {
class Button;
}

namespace game {

/// Closes a panel when the player taps anywhere outside it. While it is enabled the panel's own blocker
/// steps aside, and presses that begin on the panel's buttons, on the objects listed as exceptions, or on
/// a screen laid over the panel's own, as a popup, are not taps anywhere.
class TapAnywhereBehaviour final : public Component {
public:
    static void Describe(Fields<TapAnywhereBehaviour>& fields);

    bool IsEnabled() const { return _enabled; }
    void ManualEnable();
    void ManualDisable();
    /// A press that begins on the object is not a tap anywhere.
    void AddException(const Ref<Node>& object);
    void RemoveException(const Ref<Node>& object);
    /// Hides the catcher one frame later, once the tap that closed its panel has been handled.
    Task<> HideDelayAsync(CancellationToken token);

    /// Called for each tap anywhere; the owner assigns it.
    std::function<void()> OnTapAnywhereAction;

private:
    void Start() override;
    void Update() override;
    void CollectPanelButtons();
    void Reset();

    static constexpr float DRAG_HOLD_MINIMUM = 0.1f;
    static constexpr float DRAG_MINIMUM_DISTANCE = 50;

    Ref<Button> _blocker;
    bool _enableTapAnywhere = false;
    bool _enableOnStart = true;
    std::vector<Ref<Node>> _overrideAnywhereTapClose;
    bool _ignoreDrag = false;
    bool _touchEnabled = true;
    bool _mouseDown = false;
    bool _dragging = false;
    float _dragHoldTime = 0;
    Vec2 _dragStartPosition{};
    bool _enabled = false;
};

} // namespace game
