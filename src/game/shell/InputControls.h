#pragma once

#include "engine/input/KeyAction.h"
#include "game/Prelude.h"

namespace game {

/// Hears every phase of the game's three actions.
class IGameActions {
public:
    enum class ActionPhase { Started, Performed, Cancelled };

    virtual ~IGameActions() = default;
    virtual void OnBackButton(ActionPhase phase) = 0;
    virtual void OnDebugMenu(ActionPhase phase) = 0;
    virtual void OnResetGameButton(ActionPhase phase) = 0;
};

/// The game's keys: Escape for back, and the developers' Ctrl+D and Ctrl+Shift+R. They start disabled.
class InputControls final : public Object {
public:
    KeyAction& BackButton() const { return *_backButton; }
    KeyAction& DebugMenu() const { return *_debugMenu; }
    KeyAction& ResetGameButton() const { return *_resetGameButton; }

    void Enable();
    void Disable();
    bool IsEnabled() const { return _backButton->IsEnabled(); }

    /// An empty receiver, or one that has been added already, is ignored.
    void AddCallbacks(const Ref<IGameActions>& receiver);
    void RemoveCallbacks(const Ref<IGameActions>& receiver) { std::erase(_receivers, receiver); }
    /// Makes this the only receiver.
    void SetCallbacks(const Ref<IGameActions>& receiver);

private:
    using Callback = void (IGameActions::*)(IGameActions::ActionPhase);

    void OnCreated() override;
    void OnDestroy() override { Disable(); }
    void Forward(KeyAction& action, Callback callback);

    std::shared_ptr<KeyAction> _backButton = std::make_shared<KeyAction>("BackButton", BACK_KEY);
    std::shared_ptr<KeyAction> _debugMenu =
        std::make_shared<KeyAction>("DebugMenu", KeyChord{.key = SDLK_d, .ctrl = true});
    std::shared_ptr<KeyAction> _resetGameButton =
        std::make_shared<KeyAction>("ResetGameButton", KeyChord{.key = SDLK_r, .ctrl = true, .shift = true});
    std::vector<Ref<IGameActions>> _receivers;
};

} // namespace game
