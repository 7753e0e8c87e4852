#pragma once

#include "game/shell/scenes/SceneContracts.h"

namespace game {

/// Switches between the main scenes, and keeps track of the child screens that are open over them.
class SceneNavigationController final : public Object {
public:
    /// The first of each class stays.
    void RegisterMainSceneController(const Ref<IMainSceneController>& controller);
    const Ref<IMainSceneController>& CurrentMainController() const { return _currentMainController; }

    /// Unloads every main scene, with its child screens, and then loads this one.
    template <class T>
    Task<Ref<T>> LoadMainSceneAsync(CancellationToken token) {
        co_return (co_await SwitchTo(TypeName<T>(), token)).template As<T>();
    }
    /// Loads a main scene, and remembers the present one to return to.
    template <class T>
    Task<Ref<T>> PushMainSceneAsync(CancellationToken token) {
        _mainControllerStack.push_back(_currentMainController);
        return LoadMainSceneAsync<T>(token);
    }
    /// Loads the remembered scene again, from its start.
    Task<Ref<IMainSceneController>> PopMainSceneAsync(CancellationToken token);
    void ClearSceneStack() { _mainControllerStack.clear(); }
    /// The child screens go first, without `OnChildSceneUnloaded`; those that survive a change stay.
    Task<> UnloadAllMainScenesAsync();

    /// Preloads every main scene, once until the next reset.
    Task<bool> PreloadAsync(CancellationToken token);
    Task<> ResetAsync();

    Task<bool> LoadChildSceneControllerAsync(Ref<ISceneController> controller, CancellationToken token);
    Task<> UnloadChildSceneControllerAsync(Ref<ISceneController> controller);
    std::vector<Ref<ISceneController>> GetAllActiveChildControllers() const;
    /// The registered main scene of that class; empty when there is none.
    template <class T>
    Ref<T> GetController() const {
        return _controllers.ValueOr(TypeName<T>()).template As<T>();
    }

    Event<Ref<ISceneController>> OnChildSceneLoaded;
    Event<Ref<ISceneController>> OnChildSceneUnloaded;

private:
    Task<Ref<IMainSceneController>> SwitchTo(std::string controllerName, CancellationToken token);
    Task<Ref<IMainSceneController>> Show(Ref<IMainSceneController> controller, CancellationToken token);

    /// By class name.
    OrderedMap<std::string, Ref<IMainSceneController>> _controllers;
    std::vector<Ref<IMainSceneController>> _mainControllerStack;
    std::vector<Ref<ISceneController>> _childControllers;
    Ref<IMainSceneController> _currentMainController;
    bool _areMainControllersLoaded = false;
};

} // namespace game
