#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class CanvasGroup;
class Slider;
} // namespace engine

namespace game {

/// The black cover over the game while scenes change and the game loads, with a bar of its progress.
class FaderSceneView final : public ChildSceneView {
public:
    static constexpr float FadeDuration = 0.5f;

    static void Describe(Fields<FaderSceneView>& fields);

    /// Black at once, or over `FadeDuration`. A cancelled token jumps to the end, and is no failure.
    Task<> FadeToBlackAsync(bool immediate, CancellationToken token);
    Task<> FadeToGameAsync(bool immediate, CancellationToken token);
    /// Shows the bar, from 0 to 1.
    void UpdateProgress(float percent);
    /// From the start of a fade to black to the end of a fade to the game.
    bool IsActive() const { return _isActive; }
    float Opacity() const;

    Task<bool> Startup(CancellationToken token) override;

private:
    void SetOpacity(float opacity);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Slider> _progressBar;
    bool _isActive = false;
    float _timer = 0;
};

/// Covers the game and uncovers it. It outlives main scenes and restarts, and runs one fade at a time.
class FaderSceneController final : public ChildSceneControllerBase<FaderSceneView> {
public:
    enum class FadeDirection { Inactive = 0, ToBlack = 1, ToGame = 2 };

    std::string SceneName() const override { return "FaderSceneView"; }
    bool ShouldUnloadOnMainSceneChanged() const override { return false; }

    /// Covering the game. The pond's touch handling ignores the pointer meanwhile.
    bool IsActive() const;
    /// Fails when another fade is running; the view stays loaded, and black.
    Task<> FadeToBlackAsync(bool immediate, CancellationToken token);
    /// Fails when another fade is running; unloads the view at the end.
    Task<> FadeToGameAsync(bool immediate, CancellationToken token);
    Task<> FadeToGameIfActiveAsync(bool immediate, CancellationToken token);
    /// Ignored while the view is not loaded.
    void UpdateProgress(float percent);
    FadeDirection ActiveFadeDirection() const { return _activeFadeDirection; }

private:
    void CheckForExistingFade(FadeDirection direction);
    Task<Ref<FaderSceneView>> LoadFaderView(CancellationToken token);
    Task<> FadeToBlackSteps(bool immediate, CancellationToken token);
    Task<> FadeToGameSteps(bool immediate, CancellationToken token);

    FadeDirection _activeFadeDirection = FadeDirection::Inactive;
};

} // namespace game
