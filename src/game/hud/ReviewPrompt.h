#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
}

namespace foundation {
class TimeManager;
}

namespace platform {
class PlatformSettingsManager;
}

namespace game {

class MissionManager;
class PeloraGameData;
class PopupLimiter;

/// Two buttons: rate the game, or not now.
class ReviewPromptView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<ReviewPromptView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Event<> OnConfirmRequested;
    Event<> OnCancelRequested;

private:
    void OnCreated() override;

    Ref<Button> _cancelButton;
    Ref<Button> _confirmButton;
};

/// Asks the player to rate the game, at most once a day and never again once they have agreed. It waits
/// behind every other full-screen popup.
class ReviewPromptViewController final : public ChildSceneControllerBase<ReviewPromptView> {
public:
    static constexpr int64_t REVIEW_PROMPT_DELAY = 86'400;

    std::string SceneName() const override { return "ReviewPromptView"; }
    /// Returns at once; the prompt runs on its own.
    void RequestUserReview(CancellationToken token);
    Task<> PromptUserToReviewAsync(CancellationToken token);
    bool IsRequestPending() const { return _isRequestPending; }

private:
    void Inject(Injector& inject) override;
    Task<bool> AskWithPermission(CancellationToken token);

    Ref<PeloraGameData> _gameData;
    Ref<PopupLimiter> _popupLimiter;
    Ref<TimeManager> _timeManager;
    Ref<IAudioController> _audioController;
    Ref<PlatformSettingsManager> _platformSettingsManager;
    bool _isRequestPending = false;
};

/// Asks for a review when the player collects one of two missions.
class ReviewPromptManager final : public Object {
public:
    Task<> ManualStart(CancellationToken token);
    void CleanUp();
    void HandleOnMissionCollected(const std::string& missionId);

private:
    void Inject(Injector& inject) override {
        inject(_reviewPromptViewController);
        inject.Optional(_missionManager);
    }

    Ref<ReviewPromptViewController> _reviewPromptViewController;
    CancellationToken _token;
    /// Heard from `ManualStart` to `CleanUp`.
    Ref<MissionManager> _missionManager;
};

} // namespace game
