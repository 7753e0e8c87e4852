#pragma once

#include "foundation/scenes/ISceneLoader.h"

namespace foundation {

class AnalyticsManager;

/// Loads and unloads of one screen take turns, so a double tap neither makes two copies of it nor
/// cleans it up twice.
class SceneLoader final : public Object, public ISceneLoader {
public:
    Task<> UnloadUIAsync(std::string uiScene, Ref<IView> view = {}) override;
    bool IsUILoaded(const std::string& uiScene) const override { return bool(LoadedScene(uiScene)); }
    Task<> AutoUnloadUIScenes();

    Task<> LoadMainSceneAsync(std::string sceneName) override;
    Task<> SwitchMainScene(std::string newScene) override;
    Task<> UnloadAllScenesAndReloadScene(std::string sceneName) override;
    bool IsCurrentMainScene(const std::string& sceneName) const override {
        return CurrentScene() == sceneName;
    }
    std::string CurrentScene() const { return GetActiveScene()->SceneName(); }
    Ref<Scene> GetActiveScene() const { return Stage::Current().ActiveScene(); }
    /// Throws when no scene of that name is loaded.
    void SetActiveScene(const std::string& sceneName);
    bool IsSceneLoaded(const std::string& sceneName) const {
        return bool(Stage::Current().FindScene(sceneName));
    }

    bool LogAnalyticOnSceneLoad() const override { return _logAnalyticOnSceneLoad; }
    void SetLogAnalyticOnSceneLoad(bool log) override { _logAnalyticOnSceneLoad = log; }

    /// The load of a main scene begins.
    Event<> OnSceneUnloading;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<Ref<Component>> LoadView(std::string uiScene, bool autoUnload, std::string viewName,
                                  ViewFinder find) override;

private:
    struct UiScene {
        /// Tests false once the scene is unloaded, here or with the context that it was loaded within.
        Ref<Scene> scene;
        bool autoUnload = false;
        bool isBusy = false;
    };

    Ref<Scene> LoadedScene(const std::string& uiScene) const;
    Task<> AwaitTurn(std::string uiScene);

    Ref<AnalyticsManager> _analyticsManager;
    /// Entries are never removed, so a task may keep a reference to one while it waits.
    std::map<std::string, UiScene> _uiScenes;
    /// The main scene that this service last made active.
    std::string _activeScene;
    bool _logAnalyticOnSceneLoad = false;
};

} // namespace foundation
