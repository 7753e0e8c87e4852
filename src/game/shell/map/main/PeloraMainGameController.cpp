/*
 * Covers the loading of the main game scene with a black screen, and runs the game's load sequence
 * and clean-up from the scene's view.
 */
#include "game/shell/map/main/PeloraMainGameController.h"

#include "game/shell/GameLoadSequencer.h"
#include "game/shell/scenes/FaderSceneController.h"

namespace game {
namespace {

const RegisterComponent<PeloraMainGameView> REGISTERED;

} // namespace

Task<bool> PeloraMainGameView::Startup(CancellationToken token) {
    // The sequence ends with the caller's token or with this view, whichever goes first.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    // The linked source lives in this coroutine's frame, so its token holds until the sequence has
    // ended.
    co_await _gameLoadSequencer->RunLoadSequence(linked.Token());
    co_return true;
}

Task<> PeloraMainGameView::CleanupSelf() {
    co_await _gameLoadSequencer->Cleanup();
}

void PeloraMainGameController::Inject(Injector& inject) {
    MainSceneController::Inject(inject);
    inject(_fader);
}

Task<bool> PeloraMainGameController::LoadSceneAsync(CancellationToken token) {
    co_await _fader->FadeToBlackAsync(true, token);
    // A load that returns false still fades back, and its result is passed on afterwards; one that
    // throws skips the fade.
    const bool loaded = co_await SceneController::LoadSceneAsync(token);
    co_await _fader->FadeToGameIfActiveAsync(false, token);
    co_return loaded;
}

Task<bool> PeloraMainGameController::StartController(CancellationToken) {
    Log::Info("PeloraMainGame StartController");
    return Completed(true);
}

} // namespace game
