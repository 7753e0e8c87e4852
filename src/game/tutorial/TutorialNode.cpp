#include "game/tutorial/TutorialNode.h"

#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/scenes/ISceneLoader.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialView.h"
#include "game/world/LandingPlaces.h"
#include "guidance/GuidanceTargetController.h"

namespace game {

void TutorialNode::Describe(Fields<TutorialNode>& fields) {
    fields.Include<TutorialNodeBase>();
    fields.Optional("characterKey", &TutorialNode::_characterKey);
    fields.Optional("instructionKey", &TutorialNode::_instructionKey);
    fields.Optional("dialogKey", &TutorialNode::_dialogKey);
    fields.Optional("characterSprite", &TutorialNode::_characterSprite);
    fields.Optional("cameraZoom", &TutorialNode::_cameraZoomValue);
    fields.Optional("showSoftGuidance", &TutorialNode::_showSoftGuidance);
}

void TutorialNode::Inject(Injector& inject) {
    inject(_tutorialViewController, _localisationProvider, _sceneLoader, _audioController,
           _mapViewController);
    inject.Optional(_targetController);
    inject.Optional(_cameraController);
    inject.Optional(_landingPlaces);
}

Ref<TutorialDialogPanel> TutorialNode::DialogPanel() const {
    return _tutorialViewController ? _tutorialViewController->DialogPanel() : Ref<TutorialDialogPanel>{};
}

Task<> TutorialNode::WaitForMap() {
    const Ref<MapViewController> map = _mapViewController;
    co_await WaitWhile([map] { return map && map->MapObscured(); });
}

Task<> TutorialNode::WaitForCameraAtRest(CancellationToken token) {
    const Ref<CameraController> camera = _cameraController;
    const auto moving = [camera] { return camera && (camera->IsMovingOnItsOwn()); };
    // A look and the zoom back after it are two moves, which may leave a frame between them.
    do {
        co_await WaitWhile(moving, token);
        co_await NextFrame(token);
    } while (moving());
}

Task<> TutorialNode::WaitForCameraToSettle(CancellationToken token) {
    if (const Ref<CameraController> camera = _cameraController)
        co_await camera->UntilAtRest(token);
}

bool TutorialNode::IsInClearView(Vec2 worldPosition) const {
    if (!_cameraController || !_cameraController->IsInView(worldPosition))
        return false;
    const Ref<TutorialDialogPanel> panel = DialogPanel();
    return !panel || !panel->CoversWhenShown(_cameraController->WorldToScreenPoint(worldPosition));
}

bool TutorialNode::IsInClearView(Rect worldArea) const {
    if (!IsInClearView(worldArea.min) || !IsInClearView(worldArea.max))
        return false;
    return !_landingPlaces || _landingPlaces->IsInClearView(worldArea);
}

Task<> TutorialNode::ActiveNode(CancellationToken token) {
    _cancellationTokenSource = CancellationSource::Linked({token, DestroyToken()});
    _wordsHeld = false;
    co_await TutorialNodeBase::ActiveNode(token);
    co_await WaitForMap();
    if (ShouldLogSceneAnalytics())
        _sceneLoader->SetLogAnalyticOnSceneLoad(true);
}

void TutorialNode::Cleanup() {
    TutorialNodeBase::Cleanup();
    if (ShouldLogSceneAnalytics())
        _sceneLoader->SetLogAnalyticOnSceneLoad(false);
}

Task<> TutorialNode::ShowDialog(CancellationToken token, std::vector<std::string> instructionArgs) {
    co_await WaitForMap();
    const std::string character = _localisationProvider->GetString(_characterKey);
    const std::string instruction = _localisationProvider->GetString(_instructionKey, instructionArgs);
    const std::string dialog = _localisationProvider->GetString(_dialogKey);
    _words = Words{character, instruction, dialog};
    co_await WaitForCameraToSettle(token);
    // While a look of the step's own is under way, she takes her place unseen, and comes in once it rests.
    if (const Ref<TutorialDialogPanel> panel = DialogPanel())
        co_await panel->ShowDialog(_words->character, _words->instruction, _words->dialog, _characterSprite,
                                   token, _wordsHeld);
}

Task<> TutorialNode::PanAndZoomCamera(Vec2 panPosition, CancellationToken token, float seconds) {
    co_await WaitForMap();
    // A step that has ended meanwhile must not lock the player's camera.
    token.ThrowIfCancelled();
    if (!_cameraController)
        co_return;
    const Ref<CameraController> camera = _cameraController;
    const std::shared_ptr<Looks> looks = _looks;
    // A locked move of someone else's, such as the look at a new egg, would refuse this one: it goes first.
    // A look of this step's own gives way to it at once: what it was about is done, and what it points at
    // now would be pointed at from the edge meanwhile.
    co_await WaitWhile(
        [camera, looks] {
            return camera && !looks->underWay && camera->IsAutoSequencePlaying() &&
                   (camera->LockCamera || camera->LockZoom);
        },
        token);
    if (!camera)
        co_return;
    if (looks->underWay && camera->IsAutoSequencePlaying())
        camera->InterruptAutoSequence();
    const int look = ++looks->latest;
    looks->underWay = true;
    const float zoom = _cameraZoomValue;
    // The steps' zoom is the scene's: past her panel, the look may widen it to show the floor too.
    const LookTicket ticket = camera->AutoPanZoomSequence(
        {panPosition.x, panPosition.y + camera->InvertedOffsetWhenDialogPanelOnDisplay()}, zoom, seconds,
        true, true, panPosition, true);
    // Her words, which ask the player to press what the look is about, wait for the view to rest there: a
    // panel that is still coming in with them waits unseen in its place meanwhile, and then comes in whole,
    // rather than show her name over an empty panel. Words that the player has read already stay while the
    // view moves: they are this step's own, and still hold.
    const Ref<TutorialDialogPanel> panel = DialogPanel();
    const bool hold = _words && panel && panel->IsVisible() && !panel->HasComeIn() && !_wordsHeld &&
                      !camera->IsAtRest(CameraController::AT_REST_PIXELS);
    if (hold) {
        _wordsHeld = true;
        co_await panel->ShowDialog(_words->character, _words->instruction, _words->dialog, _characterSprite,
                                   token, true);
    }
    {
        // However the wait ends, the player gets their pan and zoom back, from the last of the step's looks.
        const ScopeExit reset([camera, zoom, seconds, looks, look, ticket] {
            if (look != looks->latest)
                return;
            looks->underWay = false;
            if (camera)
                camera->ResetPanAndZoomCamera(ticket, zoom, seconds, false, false);
        });
        co_await Delay(seconds, token);
    }
    if (!hold)
        co_return;
    co_await WaitForCameraToSettle(token);
    _wordsHeld = false;
    if (panel && panel->IsVisible() && _words)
        co_await panel->ShowDialog(_words->character, _words->instruction, _words->dialog, _characterSprite,
                                   token);
}

void TutorialNode::CompleteTutorial(bool skipped) {
    Log::Info("Tutorial {}{}", _tutorialID, skipped ? " is skipped" : " is complete");
    Cleanup();
    _cancellationTokenSource.Cancel();
    if (const Ref<TutorialDialogPanel> panel = DialogPanel())
        panel->HideDialog(true);
    if (_targetController)
        _targetController->SetGuidanceTargets();
    if (_reportCompleteAction)
        _reportCompleteAction(_tutorialID, skipped);
    MessagePost::Broadcast(MessageIDs::OnTutorialCompleted, _tutorialID);
    _audioController->PlayAudioEvent("SFX/sfx_com_tutorial_complete");
}

} // namespace game
