#include "engine/scene/Stage.h"

#include "engine/scene/NodeBuilder.h"
#include "engine/task/Log.h"
#include "engine/task/Loop.h"

namespace engine {
namespace {

Stage* current = nullptr;

struct SceneHeader {
    std::string context;
    std::string parent;
};

SceneHeader ReadHeader(const std::filesystem::path& file) {
    const auto root = Content::ReadXml(file);
    SceneHeader header;
    if (root->name != "Scene")
        return header;
    for (const auto& [key, value] : root->attributes) {
        if (key != "context" && key != "parent")
            throw ContentError(file, root->line, "unknown attribute '" + key + "'");
        (key == "context" ? header.context : header.parent) = value;
    }
    return header;
}

} // namespace

Stage::Stage() : _root(std::make_shared<Scene>("Application", "application")), _scenes{_root} {
    if (current)
        throw std::logic_error("There is a stage already");
    current = this;
    Loop::Current().On(Phase::Update).Add(_root.get(), [this] { Update(); });
    Loop::Current().On(Phase::LateUpdate).Add(_root.get(), [this] { LateUpdate(); });
    Loop::Current().OnPause.Add(_root.get(), [this](bool minimised) { _minimised = minimised; });
}

Stage::~Stage() {
    _root->Destroy();
    Loop::Current().RemoveDestroyed();
    current = nullptr;
}

Stage& Stage::Current() {
    if (!current)
        throw std::logic_error("There is no stage");
    return *current;
}

bool Stage::HasScene(const std::string& name) {
    return Content::Find("scenes", name, ".xml").has_value();
}

Ref<Scene> Stage::Load(const std::string& name) {
    const auto file = Content::Require("scenes", name, ".xml");
    const SceneHeader header = ReadHeader(file);
    const Ref<Scene> outer = FindContext(header.parent);
    if (!outer)
        throw ContentError(file, 0, "needs the context '" + header.parent + "', which is not there");

    const auto scene = std::make_shared<Scene>(name, header.context);
    outer->Nest(scene);
    std::erase_if(_scenes, [](const Ref<Scene>& loaded) { return !loaded; });
    _scenes.emplace_back(scene);
    try {
        NodeBuilder builder(*scene);
        builder.Build(file, {});
        builder.Start(*scene);
    } catch (...) {
        scene->Destroy();
        throw;
    }
    return scene;
}

Task<Ref<Scene>> Stage::LoadAsync(std::string name, CancellationToken token) {
    co_await NextFrame(token);
    co_return Current().Load(name);
}

Task<> Stage::UnloadAsync(Ref<Scene> scene) {
    if (scene)
        scene->Destroy();
    return Loop::Current().Wait(Phase::Frames,
                                [scene] { return !scene.Identity() || Context::HasUnwound(scene); }, {});
}

std::vector<Ref<Scene>> Stage::Scenes() const {
    std::vector<Ref<Scene>> scenes = _scenes;
    std::erase_if(scenes, [](const Ref<Scene>& scene) { return !scene; });
    return scenes;
}

std::optional<std::vector<size_t>> Stage::PlaceOf(const Node& node) const {
    const auto indexIn = [](std::span<const std::shared_ptr<Node>> nodes, const Node* wanted) {
        return static_cast<size_t>(
            std::ranges::find_if(nodes, [wanted](const auto& entry) { return entry.get() == wanted; }) -
            nodes.begin());
    };
    // From the node upwards, then turned round. A child's index is raised by one, so that a caller may
    // put what belongs to the node itself, such as its components, before its children with a 0.
    std::vector<size_t> place;
    const Node* at = &node;
    for (Ref<Node> parent = at->Parent(); parent; at = &*parent, parent = parent->Parent())
        place.push_back(indexIn(parent->ChildSpan(), at) + 1);
    const Ref<Scene> scene = at->GetScene();
    if (!scene)
        return std::nullopt;
    place.push_back(indexIn(scene->RootSpan(), at));
    size_t index = 0;
    for (const Ref<Scene>& loaded : _scenes) {
        if (loaded == scene) {
            place.push_back(index);
            std::ranges::reverse(place);
            return place;
        }
        index += static_cast<bool>(loaded);
    }
    return std::nullopt;
}

Ref<Scene> Stage::FindScene(std::string_view name) const {
    const auto scene = std::find_if(_scenes.rbegin(), _scenes.rend(),
                                    [name](const Ref<Scene>& s) { return s && s->SceneName() == name; });
    return scene == _scenes.rend() ? Ref<Scene>() : *scene;
}

Ref<Scene> Stage::FindContext(std::string_view name) const {
    const auto scene = std::find_if(_scenes.rbegin(), _scenes.rend(), [name](const Ref<Scene>& s) {
        return s && (name.empty() ? !s->Name().empty() : s->Name() == name);
    });
    return scene == _scenes.rend() ? Ref<Scene>() : *scene;
}

Ref<Scene> Stage::ActiveScene() const {
    return _activeScene ? _activeScene : _root;
}

void Stage::SetActiveScene(const Ref<Scene>& scene) {
    const Ref<Scene> previous = ActiveScene();
    _activeScene = scene;
    if (previous != ActiveScene())
        OnActiveSceneChanged.Raise(previous, ActiveScene());
}

namespace {

/// How many times any component has stopped being live, updating or late updating.
uint64_t unschedulings = 0;

} // namespace

void Stage::NoteUnscheduling() {
    ++unschedulings;
}

void Stage::Schedule(std::shared_ptr<Component> component) {
    if (std::exchange(component->_isScheduled, true))
        return;
    // One that came back to life after it had stopped updating and late updating leaves at the next look.
    if (!component->_updates && !component->_lateUpdates)
        NoteUnscheduling();
    if (component->_lateUpdates)
        _lateScheduled.push_back(component.get());
    _scheduled.push_back(std::move(component));
}

void Stage::PrefetchScheduled(size_t next, bool updating) const {
    // A crowd's components lie apart in memory, and each loop would wait for each in turn: it asks for them
    // a few ahead, and for the node that an update reads nearer.
    constexpr size_t AHEAD = 4;
    if (next + 2 * AHEAD < _scheduled.size())
        PrefetchMemory(_scheduled[next + 2 * AHEAD].get(), 2 * CACHE_LINE);
    if (updating && next + AHEAD < _scheduled.size())
        _scheduled[next + AHEAD]->_node.Prefetch(sizeof(Node));
}

void Stage::Update() {
    // By index, since the list grows as components enable others. Only the end of LateUpdate shrinks it.
    // These loops read every component that updates, each frame; they write to one only when its state
    // changes, so that the memory of a crowd of them is not written back to for nothing.
    for (size_t i = _startedBefore; i < _scheduled.size(); ++i) {
        PrefetchScheduled(i, false);
        Component& component = *_scheduled[i];
        if (component._isLive && !component._hasStarted) {
            component._hasStarted = true;
            Guarded([&] { component.Start(); });
        }
        if (_startedBefore == i && component._hasStarted)
            _startedBefore = i + 1;
    }
    for (size_t i = 0; i < _scheduled.size(); ++i) {
        PrefetchScheduled(i, true);
        Component& component = *_scheduled[i];
        if (component._isLive && component._hasStarted && component._updates)
            Guarded([&] { component.Update(); });
    }
}

void Stage::LateUpdate() {
    // Minimised, the places of what is drawn are spent for nothing. The window's coming back is heard before
    // the frame in which it is drawn again, so that frame places all of it first.
    const bool skipPlacing = _minimised;
    for (size_t i = 0; i < _lateScheduled.size(); ++i) {
        constexpr size_t AHEAD = 8;
        if (i + AHEAD < _lateScheduled.size())
            PrefetchMemory(_lateScheduled[i + AHEAD], 2 * CACHE_LINE);
        Component& component = *_lateScheduled[i];
        if (component._isLive && component._hasStarted && component._lateUpdates &&
            !(skipPlacing && component._lateUpdatesOnlyWhenDrawn))
            Guarded([&] { component.LateUpdate(); });
    }
    // Until a component stops being live or needing its frames, every one on the lists stays there.
    if (std::exchange(_unschedulingsSeen, unschedulings) == unschedulings)
        return;
    std::erase_if(_lateScheduled,
                  [](const Component* component) { return !component->_isLive || !component->_lateUpdates; });
    // Each component on the list is marked as scheduled. Those that stay keep their order, and the ones that
    // have started before the first that has not are counted again as they close up.
    size_t kept = 0;
    bool allStarted = true;
    _startedBefore = 0;
    for (size_t i = 0; i < _scheduled.size(); ++i) {
        const Component& component = *_scheduled[i];
        if (!component._isLive || !(component._updates || component._lateUpdates)) {
            _scheduled[i]->_isScheduled = false;
            continue;
        }
        allStarted = allStarted && component._hasStarted;
        if (allStarted)
            _startedBefore = kept + 1;
        if (kept != i)
            _scheduled[kept] = std::move(_scheduled[i]);
        ++kept;
    }
    _scheduled.resize(kept);
}

} // namespace engine
