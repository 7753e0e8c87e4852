#include "game/shell/scenes/FaderSceneController.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace game {
namespace {

const RegisterComponent<FaderSceneView> REGISTERED;

std::string_view NameOf(FaderSceneController::FadeDirection direction) {
    switch (direction) {
    case FaderSceneController::FadeDirection::ToBlack: return "ToBlack";
    case FaderSceneController::FadeDirection::ToGame: return "ToGame";
    default: return "Inactive";
    }
}

} // namespace

void FaderSceneView::Describe(Fields<FaderSceneView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("canvasGroup", &FaderSceneView::_canvasGroup);
    fields.Add("progressBar", &FaderSceneView::_progressBar);
}

Task<> FaderSceneView::FadeToBlackAsync(bool immediate, CancellationToken token) {
    _isActive = true;
    if (!immediate) {
        _timer = 0;
        while (_timer <= FadeDuration && !token.IsCancelled()) {
            _timer += Time::Delta();
            SetOpacity(_timer / FadeDuration);
            co_await NextFrame();
        }
    }
    SetOpacity(1);
}

Task<> FaderSceneView::FadeToGameAsync(bool immediate, CancellationToken token) {
    if (!immediate) {
        _timer = FadeDuration;
        while (_timer > 0 && !token.IsCancelled()) {
            _timer -= Time::Delta();
            SetOpacity(_timer / FadeDuration);
            co_await NextFrame();
        }
    }
    SetOpacity(0);
    _isActive = false;
}

void FaderSceneView::UpdateProgress(float percent) {
    _progressBar->GetNode().SetActive(true);
    _progressBar->SetValue(percent);
}

float FaderSceneView::Opacity() const {
    return _canvasGroup->Alpha();
}

Task<bool> FaderSceneView::Startup(CancellationToken) {
    Log::Info("FaderSceneView Startup");
    return Completed(true);
}

void FaderSceneView::SetOpacity(float opacity) {
    _canvasGroup->SetAlpha(opacity);
    // A cover that has faded away lets the game be touched, though it waits a little longer to go.
    _canvasGroup->SetBlocksPointer(opacity > 0);
}

bool FaderSceneController::IsActive() const {
    const Ref<FaderSceneView> view = View();
    return view && view->IsActive();
}

Task<> FaderSceneController::FadeToBlackAsync(bool immediate, CancellationToken token) {
    CheckForExistingFade(FadeDirection::ToBlack);
    // Whatever ends the fade, the next one may begin: the fader lives as long as the program.
    const ScopeExit idle([this] { _activeFadeDirection = FadeDirection::Inactive; });
    co_await FadeToBlackSteps(immediate, token);
}

Task<> FaderSceneController::FadeToGameAsync(bool immediate, CancellationToken token) {
    CheckForExistingFade(FadeDirection::ToGame);
    const ScopeExit idle([this] { _activeFadeDirection = FadeDirection::Inactive; });
    co_await FadeToGameSteps(immediate, token);
}

Task<> FaderSceneController::FadeToGameIfActiveAsync(bool immediate, CancellationToken token) {
    // A fade to the game that is already on its way does what was asked: an error dialog that opened at the
    // end of a load, and the load itself, both want the game shown.
    if (_activeFadeDirection == FadeDirection::ToGame) {
        co_await WaitUntil([this] { return _activeFadeDirection != FadeDirection::ToGame; }, token);
        co_return;
    }
    if (IsActive())
        co_await FadeToGameAsync(immediate, token);
}

void FaderSceneController::UpdateProgress(float percent) {
    if (const Ref<FaderSceneView> view = View())
        view->UpdateProgress(percent);
}

void FaderSceneController::CheckForExistingFade(FadeDirection direction) {
    if (_activeFadeDirection != FadeDirection::Inactive)
        throw std::logic_error(
            fmt::format("Fader is already fading in direction {}", NameOf(_activeFadeDirection)));
    _activeFadeDirection = direction;
}

Task<Ref<FaderSceneView>> FaderSceneController::LoadFaderView(CancellationToken token) {
    co_await LoadView(token);
    const Ref<FaderSceneView> view = View();
    // A load that was refused for a cancelled token leaves no view: the fade ends as the token asks.
    if (!view && token.IsCancelled())
        throw Cancelled();
    co_return view;
}

Task<> FaderSceneController::FadeToBlackSteps(bool immediate, CancellationToken token) {
    const Ref<FaderSceneView> view = co_await LoadFaderView(token);
    co_await view->FadeToBlackAsync(immediate, token);
}

Task<> FaderSceneController::FadeToGameSteps(bool immediate, CancellationToken token) {
    const Ref<FaderSceneView> view = co_await LoadFaderView(token);
    co_await view->FadeToGameAsync(immediate, token);
    co_await UnloadView();
}

} // namespace game
