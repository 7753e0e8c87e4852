#pragma once

#include "foundation/scenes/IView.h"

namespace foundation {

/// Loads each screen's scene over the main scene and hands out its view, and switches the main scene.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;

    /// The first active T of the scene, which is loaded unless it is there or on its way. Without one
    /// the result is empty, and the scene stays loaded.
    template <class T>
    Task<Ref<T>> LoadUISceneAsync(std::string uiScene, bool autoUnloadOnSceneChange) {
        return AsView<T>(LoadView(std::move(uiScene), autoUnloadOnSceneChange, TypeName<T>(),
                                  [](Scene& scene) { return scene.Find<T>().template As<Component>(); }));
    }
    /// Awaits the clean-up of the view, if one is given, and unloads the scene, if it is loaded.
    virtual Task<> UnloadUIAsync(std::string uiScene, Ref<IView> view = {}) = 0;
    virtual bool IsUILoaded(const std::string& uiScene) const = 0;

    /// Unloads the screens that asked for it, then loads the scene and makes it the main one.
    virtual Task<> LoadMainSceneAsync(std::string sceneName) = 0;
    /// Also unloads the previous main scene.
    virtual Task<> SwitchMainScene(std::string newScene) = 0;
    /// The previous main scene stays, as do screens that were loaded without automatic unloading.
    virtual Task<> UnloadAllScenesAndReloadScene(std::string sceneName) = 0;
    virtual bool IsCurrentMainScene(const std::string& sceneName) const = 0;

    /// Whether handing out a view logs the analytics event of its type's name and "_Loaded".
    virtual bool LogAnalyticOnSceneLoad() const = 0;
    virtual void SetLogAnalyticOnSceneLoad(bool log) = 0;

    /// A main scene has been loaded and made active.
    Event<std::string> OnSceneLoaded;
    /// A screen's scene has been newly loaded, and its view found.
    Event<std::string> OnUISceneLoaded;

protected:
    using ViewFinder = Ref<Component> (*)(Scene&);

    virtual Task<Ref<Component>> LoadView(std::string uiScene, bool autoUnload, std::string viewName,
                                          ViewFinder find) = 0;

private:
    template <class T>
    static Task<Ref<T>> AsView(Task<Ref<Component>> load) {
        co_return (co_await load).template As<T>();
    }
};

} // namespace foundation
