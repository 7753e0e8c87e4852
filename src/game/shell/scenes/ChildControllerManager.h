#pragma once

#include "game/shell/scenes/SceneContracts.h"

namespace game {

/// Knows every child controller of the running game, to pre-start them all and to clean them all up.
class ChildControllerManager final : public Object {
public:
    /// A controller is registered once, however often it is given.
    void RegisterChildController(const Ref<IChildSceneController>& sceneController);
    /// Stops at the first that refuses. Registering a controller meanwhile is an error.
    Task<bool> PreStartControllersAsync(CancellationToken token);
    /// Cleans each up in turn, and forgets them.
    Task<> Cleanup();

private:
    [[noreturn]] void FailOnLateRegistration(const std::string& preStarting) const;

    std::vector<Ref<IChildSceneController>> _sceneControllers;
    std::string _lastAddedController;
};

} // namespace game
