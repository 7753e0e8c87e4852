/*
 * Drives a themed calendar entry from start to clean-up. StartupEvent only notes that the entry is
 * beginning now; ResumeEvent loads the scene, finds the ThemeScene at its root and applies it,
 * fading or at once by that note. StopEvent fades the theme out with the scene still loaded, and
 * CleanupEvent restores the map at once before unloading. Load failures are logged and remembered
 * in _invalidScene rather than thrown.
 */
#include "game/events/themes/ThemeEventStrategy.h"

#include "extensions/scene/GameObjectExtension.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/events/themes/ThemeScene.h"
#include "game/shell/map/MapView.h"

namespace game {
namespace {

/// The scene's key: the entry's own text, or its id when it gives none.
std::string SceneNameOf(const PlayerEventConfig& config) {
    const std::shared_ptr<CalendarItem>& entry = config.calendarConfig;
    // With no entry the name stays empty, which ResumeEvent skips loading and reports as a
    // failure.
    if (!entry)
        return {};
    return entry->configData.empty() ? entry->id : entry->configData;
}

std::string CalendarIDOf(const PlayerEventConfig& config) {
    const std::shared_ptr<CalendarItem>& entry = config.calendarConfig;
    return entry && !entry->id.empty() ? entry->id : "[No ID]";
}

} // namespace

// Both initialisers dereference eventConfig, so it must not be null.
ThemeEventStrategy::ThemeEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _sceneName(SceneNameOf(*eventConfig)), _calendarID(CalendarIDOf(*eventConfig)) {}

void ThemeEventStrategy::Inject(Injector& inject) {
    inject(_eventStartRequirements, _mapViewController);
}

Task<bool> ThemeEventStrategy::IsEventPrerequisitesMet(CancellationToken) {
    co_return _eventStartRequirements->IsPlayerEventPrerequisitesMet() && !_mapViewController->MapObscured();
}

Task<bool> ThemeEventStrategy::PreloadEvent(CancellationToken) {
    co_return true;
}

Task<> ThemeEventStrategy::StartupEvent(CancellationToken) {
    // Has to be set before ResumeEvent, which passes its negation as `immediate`: true gives a
    // fade, while a resume without this call applies the theme at once.
    _firstStart = true;
    co_return;
}

Task<> ThemeEventStrategy::ResumeEvent(CancellationToken token) {
    Log::Info("Loading Theme Scene {}", _sceneName);
    if (!_sceneName.empty()) {
        _loadHandle = true;
        try {
            if (!Stage::HasScene(_sceneName))
                throw std::invalid_argument("there is no scene of that name");
            _sceneInstance = co_await Stage::LoadAsync(_sceneName, token);
        } catch (const Cancelled&) {
            // A cancelled load is passed on to the caller instead of counting as an invalid scene;
            // clearing the handle leaves CleanupEvent nothing to unload.
            _loadHandle = false;
            throw;
        } catch (const std::exception& error) {
            Log::Error("Failed to load scene Theme Scene {}: {}", _sceneName, error.what());
            _loadHandle = false;
            _sceneInstance = {};
            _invalidScene = true;
        }
    }
    // Reached with an empty name as well as after a failed load.
    if (!_sceneInstance) {
        Log::Error("Failed to load scene Theme Scene '{}' for Calendar ID {}", _sceneName, _calendarID);
        _invalidScene = true;
        co_return;
    }
    _themeScene = FindObjectOfTypeInRoot<ThemeScene>(*_sceneInstance);
    if (!_themeScene) {
        Log::Error("Theme Scene {} does not have a ThemeScene component", _sceneName);
        _invalidScene = true;
        co_return;
    }
    co_await _themeScene->EnableThemeAsync(!_firstStart);
}

Task<> ThemeEventStrategy::StopEvent(CancellationToken) {
    if (_themeScene)
        co_await _themeScene->DisableThemeAsync(false);
}

Task<> ThemeEventStrategy::CleanupEvent(CancellationToken token) {
    Log::Info("Cleaning up Theme Scene {}", _sceneName);
    // Must precede the unload: the changes are made to the map's objects, which outlive the
    // theme's scene and would keep its look.
    if (_themeScene)
        co_await _themeScene->DisableThemeAsync(true);
    if (_loadHandle) {
        const Ref<Scene> scene = _sceneInstance;
        // The scene goes with the map too; then there is nothing left to unload.
        if (scene)
            co_await WithCancellation(Stage::UnloadAsync(scene), token);
        _sceneInstance = {};
        _loadHandle = false;
    }
    _themeScene = {};
}

} // namespace game
