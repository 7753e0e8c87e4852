#include "foundation/FoundationCore.h"

#include "foundation/FoundationCoreView.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/scenes/ISceneLoader.h"

namespace foundation {

void FoundationCore::Inject(Injector& inject) {
    inject(_sceneLoader, _localisationProvider, _foundationUserData, _analyticsManager);
}

Task<> FoundationCore::InitialiseAsync() {
    if (!_coreView) {
        _coreView = co_await GetOrCreateFoundationCoreView();
        // A damaged file has been logged, and the game goes on with the defaults.
        _foundationUserData->LoadState();
        _coreView->OnAppFocusChange.AddUnique(this, &FoundationCore::BubbleOnAppFocusChange);
        _coreView->OnGamePause.AddUnique(this, &FoundationCore::SendOnGameBackgroundEvent);
    }
    // Every time, because a restart's own `LoadState` may have closed the gate again.
    _foundationUserData->SetLoadComplete();
    _localisationProvider->LoadSystemStrings();
}

Task<Ref<FoundationCoreView>> FoundationCore::GetOrCreateFoundationCoreView() {
    // The scene loader makes overlapping callers share one load.
    const auto view =
        co_await _sceneLoader->LoadUISceneAsync<FoundationCoreView>(FoundationCoreView::SCENE_NAME, false);
    if (!view)
        throw std::runtime_error(
            fmt::format("Failed to find FoundationCoreView in \"{}\"!", FoundationCoreView::SCENE_NAME));
    co_return view;
}

Task<> FoundationCore::StartGame(CancellationToken token) {
    Log::Info("FoundationCore.StartGame() <<<");
    co_await _localisationProvider->LoadLanguageStrings(token, false);
    _isRunning = true;
}

void FoundationCore::BubbleOnAppFocusChange(bool isFocused) {
    OnAppFocusChange.Raise(isFocused);
}

void FoundationCore::SendOnGameBackgroundEvent() {
    _analyticsManager->LogEvent("GameEnteredBackground");
}

} // namespace foundation
