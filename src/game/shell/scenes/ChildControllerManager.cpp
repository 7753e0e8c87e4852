/*
 * Keeps the scene controllers in order of registration, pre-starts them one at a time and later
 * cleans them up in the same order. The list must not grow during the pre-start: a controller that
 * joins then would be missed, so growth ends in an exception.
 */
#include "game/shell/scenes/ChildControllerManager.h"

#include <fmt/ranges.h>

namespace game {
namespace {

std::string NameOf(const Ref<IChildSceneController>& controller) {
    return controller.As<Object>()->ClassName();
}

} // namespace

void ChildControllerManager::RegisterChildController(const Ref<IChildSceneController>& sceneController) {
    // Registering the same controller again changes nothing, not even the name kept for the error
    // message.
    if (std::ranges::find(_sceneControllers, sceneController) != _sceneControllers.end())
        return;
    _lastAddedController = NameOf(sceneController);
    _sceneControllers.push_back(sceneController);
}

Task<bool> ChildControllerManager::PreStartControllersAsync(CancellationToken token) {
    Log::Info("{}.PreStartControllers", ClassName());
    // A copy, because a registration during an await could reallocate the list and invalidate the
    // loop's iterators. Its size also serves as the mark for spotting late arrivals.
    const auto controllers = _sceneControllers;
    for (const auto& controller : controllers) {
        if (!controller)
            continue;
        const std::string name = NameOf(controller);
        // A cancelled token counts as a failure even if the controller succeeded. The remaining
        // ones are then not pre-started, and those already done are left for Cleanup.
        if (!co_await controller->PreStartController(token) || token.IsCancelled())
            co_return false;
        // Tested after each controller, so the exception can name the one during whose pre-start
        // the list grew, for example from 3 to 4.
        if (_sceneControllers.size() > controllers.size())
            FailOnLateRegistration(name);
    }
    co_return true;
}

Task<> ChildControllerManager::Cleanup() {
    // A controller's game may end under it, which cancels its clean-up but must not stop the others'.
    for (const auto& controller : std::vector(_sceneControllers))
        if (controller)
            co_await RanToEnd(controller->Cleanup());
    _sceneControllers.clear();
}

void ChildControllerManager::FailOnLateRegistration(const std::string& preStarting) const {
    std::vector<std::string> names;
    for (const auto& controller : _sceneControllers)
        if (controller)
            names.push_back(NameOf(controller));
    throw std::logic_error(
        fmt::format("A controller was registered during the pre-start - last added controller: {}, "
                    "enumerated controller at time of exception: {},  \nlist of scene controllers: {}",
                    _lastAddedController, preStarting, fmt::join(names, ", ")));
}

} // namespace game
