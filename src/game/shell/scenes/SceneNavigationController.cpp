/*
 * Keeps the main scene controllers by class name and the open child screens in a list, and moves
 * the game from one main scene to another. A switch or a pop first unloads the child screens that
 * do not outlast a main scene, then the main scenes, and only then loads its target. Child screens
 * join the list through the load call here, and leave it through the unload call or a change of
 * main scene.
 */
#include "game/shell/scenes/SceneNavigationController.h"

namespace game {
namespace {

// The class name is the key that SwitchTo looks up. The cast is needed because ISceneController
// does not itself derive from Object.
std::string NameOf(const Ref<ISceneController>& controller) {
    return controller.As<Object>()->ClassName();
}

} // namespace

void SceneNavigationController::RegisterMainSceneController(const Ref<IMainSceneController>& controller) {
    // The first controller of a class keeps its place; a later one with the same name is ignored.
    _controllers.try_emplace(NameOf(controller), controller);
}

Task<Ref<IMainSceneController>> SceneNavigationController::PopMainSceneAsync(CancellationToken token) {
    if (_mainControllerStack.empty()) {
        Log::Error("Unable to pop MainSceneController, stack is empty");
        co_return _currentMainController;
    }
    const Ref<IMainSceneController> previous = _mainControllerStack.back();
    _mainControllerStack.pop_back();
    co_await UnloadAllMainScenesAsync();
    co_return co_await Show(previous, token);
}

Task<> SceneNavigationController::UnloadAllMainScenesAsync() {
    // Walks a copy, because the loop erases from the list and other code may change it while an
    // unload is awaited.
    for (const Ref<ISceneController>& child : std::vector(_childControllers)) {
        // An empty entry passes this test and is erased below. A screen such as the fader, which
        // answers false, stays open and listed.
        if (child && !child->ShouldUnloadOnMainSceneChanged())
            continue;
        // A screen whose game ends under it is cancelled, and just as much gone.
        if (child)
            co_await RanToEnd(child->UnloadSceneAsync());
        std::erase(_childControllers, child);
    }
    // Goes through all registered controllers, not just the current one; a SceneController that
    // has no view returns at once.
    for (const auto& controller : _controllers.Values())
        co_await controller->UnloadSceneAsync();
}

Task<bool> SceneNavigationController::PreloadAsync(CancellationToken token) {
    if (_areMainControllersLoaded)
        co_return true;
    for (const auto& controller : _controllers.Values())
        if (!co_await controller->PreloadAsync(token))
            co_return false;
    // Set only after the last one succeeds. If the second of three refuses, the next call begins
    // with the first again.
    _areMainControllersLoaded = true;
    co_return true;
}

Task<> SceneNavigationController::ResetAsync() {
    for (const auto& controller : _controllers.Values())
        co_await controller->ResetAsync();
    // Lets the next PreloadAsync do its work again after a restart.
    _areMainControllersLoaded = false;
    ClearSceneStack();
}

Task<bool> SceneNavigationController::LoadChildSceneControllerAsync(Ref<ISceneController> controller,
                                                                    CancellationToken token) {
    if (controller->IsLoaded())
        co_return true;
    if (!co_await controller->LoadSceneAsync(token))
        co_return false;

    // A screen that was unloaded directly, not through UnloadChildSceneControllerAsync, is still
    // listed when it loads again; it keeps its entry and no event is raised.
    if (std::ranges::find(_childControllers, controller) != _childControllers.end()) {
        Log::Warning("ChildController {} is already registered", NameOf(controller));
    } else {
        Log::Info("Registering ChildController {}", NameOf(controller));
        _childControllers.push_back(controller);
        OnChildSceneLoaded.Raise(controller);
    }
    co_return true;
}

Task<> SceneNavigationController::UnloadChildSceneControllerAsync(Ref<ISceneController> controller) {
    co_await controller->UnloadSceneAsync();
    // The event depends on a real removal, so closing a screen twice announces it once.
    if (std::erase(_childControllers, controller) > 0) {
        Log::Info("Unregistering ChildController {}", NameOf(controller));
        OnChildSceneUnloaded.Raise(controller);
    }
}

std::vector<Ref<ISceneController>> SceneNavigationController::GetAllActiveChildControllers() const {
    auto controllers = _childControllers;
    std::erase_if(controllers, [](const auto& controller) { return !controller; });
    return controllers;
}

Task<Ref<IMainSceneController>> SceneNavigationController::SwitchTo(std::string controllerName,
                                                                    CancellationToken token) {
    co_await UnloadAllMainScenesAsync();
    const Ref<IMainSceneController> controller = _controllers.ValueOr(controllerName);
    if (!controller)
        throw MissingReference("Unable to find SceneController of type " + controllerName);
    Log::Info("Loading SceneController of type {}", controllerName);
    co_return co_await Show(controller, token);
}

Task<Ref<IMainSceneController>> SceneNavigationController::Show(Ref<IMainSceneController> controller,
                                                                CancellationToken token) {
    // Both callers have awaited the unloading of the main scenes before they come here.
    co_await controller->LoadSceneAsync(token);
    _currentMainController = controller;
    co_return controller;
}

} // namespace game
