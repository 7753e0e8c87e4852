#include "game/shell/map/main/PeloraMainGameController.h"

namespace game {
namespace {

const RegisterComponent<PeloraMainGameView> REGISTERED;

} // namespace

void PeloraMainGameView::Inject(Injector&) {
    // TODO(shell): IGameLoadSequencer
}

Task<bool> PeloraMainGameView::Startup(CancellationToken token) {
    // The sequence ends with the caller's token or with this view, whichever goes first.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    // TODO(shell): co_await IGameLoadSequencer.RunLoadSequence(linked.Token())
    (void)linked;
    co_return true;
}

Task<> PeloraMainGameView::CleanupSelf() {
    // TODO(shell): co_await IGameLoadSequencer.Cleanup()
    co_return;
}

void PeloraMainGameController::Inject(Injector& inject) {
    MainSceneController::Inject(inject);
    // TODO(shell): FaderSceneController
}

Task<bool> PeloraMainGameController::LoadSceneAsync(CancellationToken token) {
    // TODO(shell): co_await FaderSceneController.FadeToBlackAsync(true, token)
    const bool loaded = co_await SceneController::LoadSceneAsync(token);
    // TODO(shell): co_await FaderSceneController.FadeToGameIfActiveAsync(false, token)
    co_return loaded;
}

Task<bool> PeloraMainGameController::StartController(CancellationToken) {
    Log::Info("PeloraMainGame StartController");
    return Completed(true);
}

} // namespace game
