#pragma once

#include "engine/scene/Scene.h"
#include "engine/task/Event.h"

namespace engine {

/// Holds the loaded scenes and updates their components. There is one at a time, within the loop's life.
class Stage {
public:
    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    /// Tears every context down.
    ~Stage();

    static Stage& Current();

    /// The outermost context, named "application". It is a scene too, for nodes that are always there.
    Scene& Root() const { return *_root; }

    static bool HasScene(const std::string& name);
    /// Adds content/scenes/NAME.xml to what is loaded. Its components are injected, created and enabled
    /// inside this call. On an error nothing of it is left.
    ///
    /// The scene is loaded within the context that its file names as `parent`, or else within the
    /// newest named one.
    Ref<Scene> Load(const std::string& name);
    /// Loads in the next frame.
    static Task<Ref<Scene>> LoadAsync(std::string name, CancellationToken token = {});
    /// Destroys the scene, and ends once it has been removed.
    static Task<> UnloadAsync(Ref<Scene> scene);

    /// The root and then the loaded scenes, oldest first.
    std::vector<Ref<Scene>> Scenes() const;
    /// Where a node comes in a walk of the trees of `Scenes()`, depth first: a key that sorts in that order,
    /// with each node before its children. Nothing for a node of a scene that is not among them.
    std::optional<std::vector<size_t>> PlaceOf(const Node& node) const;
    /// The newest scene of that name, if one is loaded.
    Ref<Scene> FindScene(std::string_view name) const;
    /// The newest context of that name; with no name, the newest that has one.
    Ref<Scene> FindContext(std::string_view name = {}) const;

    /// The scene that the program calls its present one: the root until another is set or once it is gone.
    Ref<Scene> ActiveScene() const;
    void SetActiveScene(const Ref<Scene>& scene);
    /// Gives the previous scene and the new one.
    Event<Ref<Scene>, Ref<Scene>> OnActiveSceneChanged;

    /// While the window is minimised nothing is drawn, and what only places the drawing waits.
    bool IsMinimised() const { return _minimised; }

    /// For a component that stops being live, or stops updating or late updating: what the stages schedule
    /// is looked over for what no longer needs its frames only after one of these.
    static void NoteUnscheduling();

private:
    friend class Component;

    void Schedule(std::shared_ptr<Component> component);
    void Update();
    void LateUpdate();
    /// Asks the processor for the components that the loops come to after the `next`.
    void PrefetchScheduled(size_t next, bool updating) const;

    std::shared_ptr<Scene> _root;
    std::vector<Ref<Scene>> _scenes;
    Ref<Scene> _activeScene;
    /// The enabled components that have yet to start or that update, in the order of enabling.
    std::vector<std::shared_ptr<Component>> _scheduled;
    /// Those of `_scheduled` that may late update, in the same order: most of a crowd only updates.
    std::vector<Component*> _lateScheduled;
    /// Every component before this index in `_scheduled` has started, so that the look for those yet to start
    /// begins here: a crowd that has been swimming for a while is not read once more each frame for it. One
    /// that is not live yet stays unstarted where it stands, and may come back to life there.
    size_t _startedBefore = 0;
    /// `NoteUnscheduling`'s count when the lists were last looked over.
    uint64_t _unschedulingsSeen = 0;
    bool _minimised = false;
};

} // namespace engine
