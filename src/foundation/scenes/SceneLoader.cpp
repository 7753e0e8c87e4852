/*
 * Loads and unloads screens over a main scene and keeps track of both. Each screen name has an
 * entry whose isBusy flag makes loads and unloads of that screen take turns, while different
 * screens can go on side by side. Changing the main scene first unloads the screens marked for it,
 * then loads, activates and announces the new scene.
 */
#include "foundation/scenes/SceneLoader.h"

#include "foundation/analytics/AnalyticsManager.h"

namespace foundation {

void SceneLoader::Inject(Injector& inject) {
    inject.Optional(_analyticsManager);
}

void SceneLoader::OnCreated() {
    _activeScene = CurrentScene();
}

Ref<Scene> SceneLoader::LoadedScene(const std::string& uiScene) const {
    const auto found = _uiScenes.find(uiScene);
    return found == _uiScenes.end() ? Ref<Scene>() : found->second.scene;
}

Task<> SceneLoader::AwaitTurn(std::string uiScene) {
    const UiScene& entry = _uiScenes[uiScene];
    // Checked again after each wait, since another waiter may have taken the turn first. The
    // reference lives across waits, so entries must not be erased meanwhile.
    while (entry.isBusy)
        co_await WaitWhile([&entry] { return entry.isBusy; });
}

Task<Ref<Component>> SceneLoader::LoadView(std::string uiScene, bool autoUnload, std::string viewName,
                                           ViewFinder find) {
    co_await AwaitTurn(uiScene);
    UiScene& entry = _uiScenes[uiScene];
    const bool isNew = !entry.scene;
    if (isNew) {
        entry.isBusy = true;
        // Clears the flag also when the load throws; otherwise later callers would wait for ever.
        // It ends with this block, so handlers of OnUISceneLoaded may load or unload the same
        // screen.
        const ScopeExit done([&entry] { entry.isBusy = false; });
        entry.scene = co_await Stage::LoadAsync(uiScene);
        // A call that finds the scene already loaded does not change this.
        entry.autoUnload = autoUnload;
        Log::Info("Loaded the UI scene {}", uiScene);
    }

    const Ref<Component> view = find(*entry.scene);
    if (!view) {
        Log::Warning("Unable to find UI Scene object at path {}", uiScene);
        co_return nullptr;
    }
    if (isNew)
        OnUISceneLoaded.Raise(uiScene);
    if (_analyticsManager && _logAnalyticOnSceneLoad)
        _analyticsManager->LogEvent(viewName + "_Loaded");
    co_return view;
}

Task<> SceneLoader::UnloadUIAsync(std::string uiScene, Ref<IView> view) {
    // A second close must not take down a new copy of the screen that was opened while it waited.
    const Ref<Scene> meant = LoadedScene(uiScene);
    co_await AwaitTurn(uiScene);
    UiScene& entry = _uiScenes[uiScene];
    // A close asked for during the first load has no identity to compare, so it waits and then
    // unloads the scene.
    if (!entry.scene || (meant.Identity() && meant != entry.scene))
        co_return;

    entry.isBusy = true;
    const ScopeExit done([&entry] { entry.isBusy = false; });
    // The entry is busy here, so a clean-up that awaits loading or unloading its own screen would
    // never end.
    if (view)
        co_await view->CleanupSelf();
    co_await Stage::UnloadAsync(entry.scene);
}

Task<> SceneLoader::AutoUnloadUIScenes() {
    std::vector<Task<>> unloads;
    // No view is passed on, so CleanupSelf is not called for these screens.
    for (const auto& [name, entry] : _uiScenes)
        if (entry.scene && entry.autoUnload)
            unloads.push_back(UnloadUIAsync(name));
    return WhenAll(std::move(unloads));
}

Task<> SceneLoader::LoadMainSceneAsync(std::string sceneName) {
    Log::Info("Loading Scene {}", sceneName);
    OnSceneUnloading.Raise();
    co_await AutoUnloadUIScenes();
    co_await Stage::LoadAsync(sceneName);
    SetActiveScene(sceneName);
    OnSceneLoaded.Raise(sceneName);
}

Task<> SceneLoader::SwitchMainScene(std::string newScene) {
    const Ref<Scene> previous = GetActiveScene();
    if (previous->SceneName() == newScene)
        co_return;
    // The root holds the application's services, this one among them.
    const bool unloadPrevious = previous->SceneName() == _activeScene && previous != &Stage::Current().Root();
    // Loading changes _activeScene, so unloadPrevious is worked out before it. The old scene goes
    // last, when the new one is already active.
    co_await LoadMainSceneAsync(newScene);
    if (unloadPrevious)
        co_await Stage::UnloadAsync(previous);
}

Task<> SceneLoader::UnloadAllScenesAndReloadScene(std::string sceneName) {
    Log::Info("Unloading all scenes then reloading {}", sceneName);
    co_await AutoUnloadUIScenes();
    co_await LoadMainSceneAsync(sceneName);
}

void SceneLoader::SetActiveScene(const std::string& sceneName) {
    const Ref<Scene> scene = Stage::Current().FindScene(sceneName);
    if (!scene)
        throw std::invalid_argument("The scene '" + sceneName + "' is not loaded");
    Stage::Current().SetActiveScene(scene);
    _activeScene = sceneName;
}

} // namespace foundation
