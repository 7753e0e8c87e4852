#pragma once

#include "game/events/IEventStrategy.h"

namespace game {

class MapViewController;
class PlayerEventConfig;
class PlayerEventStartRequirements;
class ThemeScene;

/// A calendar entry that restyles the pond while it runs ("theme"). It loads the scene that the entry
/// names beside the map and lets it apply itself: faded in when the entry begins during play, at once
/// when it was running already. A scene that cannot be loaded, or has no theme at its root, is logged and
/// the entry runs without one.
class ThemeEventStrategy final : public IEventStrategy {
public:
    explicit ThemeEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig);

    /// Also waits while a screen covers the pond, so that the player sees the theme arrive.
    Task<bool> IsEventPrerequisitesMet(CancellationToken token) override;
    Task<bool> PreloadEvent(CancellationToken token) override;
    Task<> StartupEvent(CancellationToken token) override;
    Task<> ResumeEvent(CancellationToken token) override;
    /// Undoes the theme slowly; the scene stays until the clean-up.
    Task<> StopEvent(CancellationToken token) override;
    /// Undoes what is left at once, and unloads the scene.
    Task<> CleanupEvent(CancellationToken token) override;
    std::string ToString() const override { return "ThemeEventStrategy(" + _sceneName + ")"; }

    const std::string& SceneName() const { return _sceneName; }
    bool IsInvalidScene() const { return _invalidScene; }

protected:
    void Inject(Injector& inject) override;

private:
    // Only what the entry says is kept, not the event itself, which holds this strategy.
    std::string _sceneName;
    std::string _calendarID;
    /// Set while the scene is loaded, or being loaded.
    bool _loadHandle = false;
    Ref<Scene> _sceneInstance;
    Ref<ThemeScene> _themeScene;
    bool _invalidScene = false;
    bool _firstStart = false;

    Ref<PlayerEventStartRequirements> _eventStartRequirements;
    Ref<MapViewController> _mapViewController;
};

} // namespace game
