/*
 * Runs a spoken sequence from the request for screen space to the release of it. The controller
 * waits for any loaded dialog to go, takes a permission from the popup limiter, loads the view and
 * awaits its sequence, then unloads and releases. In the view, the sequence coroutine and the tap
 * handler share `_sequencePosition` and `_hasInput`: the handler advances the position and raises
 * the flag, and the coroutine wakes, clears the flag and shows the line at the new position.
 */
#include "game/tutorial/CharacterDialog.h"

#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/MapView.h"

namespace game {
namespace {

const RegisterComponent<CharacterDialogView> REGISTERED;

} // namespace

void CharacterDialogView::Describe(Fields<CharacterDialogView>& fields) {
    fields.Add("characterImage", &CharacterDialogView::_characterImage);
    fields.Add("characterName", &CharacterDialogView::_characterName);
    fields.Add("header", &CharacterDialogView::_headerText);
    fields.Optional("description", &CharacterDialogView::_descriptionText);
    fields.Add("blocker", &CharacterDialogView::_blocker);
    fields.Optional("panel", &CharacterDialogView::_panel);
}

void CharacterDialogView::Inject(Injector& inject) {
    inject(_localisationProvider);
    inject.Optional(_mapViewController);
}

Task<bool> CharacterDialogView::Startup(CancellationToken) {
    // Hidden until ShowDialogSequenceAsync has filled in the name and the portrait.
    GetNode().SetActive(false);
    _blocker->OnClick.Add(this, &CharacterDialogView::HandleTapAnywhere);
    co_return true;
}

// The lists and strings are taken by value, so the coroutine keeps its own copies across the waits
// for taps.
Task<> CharacterDialogView::ShowDialogSequenceAsync(std::vector<std::string> lines,
                                                    std::vector<std::function<void()>> actions,
                                                    std::string characterKey, std::string spriteName,
                                                    CancellationToken token) {
    if (_descriptionText)
        _descriptionText->SetActive(false);
    _characterName->SetText(_localisationProvider->GetString(characterKey));
    // A picture that the atlas lacks leaves the portrait as it is.
    if (const SpritePtr sprite = Sprites::Find(CHAR_DIALOG_SPRITES_ATLAS_PATH, spriteName))
        _characterImage->SetSprite(sprite);
    GetNode().SetActive(true);
    const int count = static_cast<int>(lines.size());
    SetSequenceLength(count);
    _sequencePosition = 0;
    while (_sequencePosition < count) {
        const size_t position = static_cast<size_t>(_sequencePosition);
        _headerText->SetText(_localisationProvider->GetString(lines[position]));
        // The list of actions may be shorter than the lines, and an empty action is skipped.
        if (position < actions.size() && actions[position])
            actions[position]();
        co_await WaitUntil([this] { return _hasInput; }, token);
        // Left set, it would end the next line's wait at once. The position is not advanced here,
        // because the tap has already done it.
        _hasInput = false;
    }
    // With 3 lines and 4 actions, the first three run with their lines and the fourth runs here,
    // after the last tap.
    if (actions.size() > lines.size() && actions.back())
        actions.back()();
}

std::optional<Rect> CharacterDialogView::PanelArea() const {
    if (!_panel || !_panel->IsActiveInHierarchy())
        return std::nullopt;
    return _panel->WorldRect();
}

void CharacterDialogView::SetSequenceLength(int length) {
    _sequenceLength = length;
    // The catcher of taps stands from the start for every sequence, so that no sequence can wait for a tap
    // that nothing can receive.
    _blocker->GetNode().SetActive(true);
    if (length == 1) {
        // A single line takes no tap until the delay has passed and `_dragOutEnabled` is set.
        EnableDragOut(true, DestroyToken()).Forget();
        return;
    }
    // Counts the showing as a tap, so the first line also stays for the whole gap: shown at 10.0,
    // it ignores a tap at 10.5 and takes one at 11.0.
    _lastInteractiveTime = Time::SinceStartup();
    _dragOutEnabled = true;
}

Task<> CharacterDialogView::EnableDragOut(bool delay, CancellationToken token) {
    if (delay)
        co_await Delay(1, token);
    token.ThrowIfCancelled();
    _dragOutEnabled = true;
    _blocker->GetNode().SetActive(true);
}

void CharacterDialogView::HandleTapAnywhere() {
    if (!_dragOutEnabled || (_mapViewController && _mapViewController->MapObscured()))
        return;
    const double now = Time::SinceStartup();
    // An ignored tap does not restart the gap: after one that counts at 5.0, a tap at 5.6 is
    // dropped and one at 6.1 counts.
    if (now - _lastInteractiveTime < INTERACTIVE_TIME_GAP)
        return;
    _lastInteractiveTime = now;
    _hasInput = true;
    ++_sequencePosition;
    if (_sequencePosition >= _sequenceLength - 1)
        EnableDragOut(true, DestroyToken()).Forget();
}

void CharacterDialogController::Inject(Injector& inject) {
    ChildSceneControllerBase<CharacterDialogView>::Inject(inject);
    inject(_popupLimiter);
}

bool CharacterDialogController::CheckIsBlocked() const {
    return _popupLimiter->IsTypeBlocked(PopupLimiter::FullScreen | PopupLimiter::TutorialPanel);
}

Task<> CharacterDialogController::LoadDialogAsync(CancellationToken token) {
    co_await WaitWhile([this] { return IsLoaded(); }, token);
    // It holds the same type that it waits on, so two dialogs exclude each other.
    _request = co_await _popupLimiter->RequestPermission(
        "CharacterDialog", 0, PopupLimiter::TutorialPanel,
        PopupLimiter::FullScreen | PopupLimiter::TutorialPanel, token);
    // If cancelled here, `_request` is already stored, so the caller's scope guard can release it.
    token.ThrowIfCancelled();
    co_await LoadView(token);
    token.ThrowIfCancelled();
    if (const Ref<CharacterDialogView> view = View()) {
        _baseTransform = &view->GetNode();
        MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, _baseTransform);
    }
}

Task<> CharacterDialogController::ShowDialogSequenceAsync(std::vector<std::string> lines,
                                                          std::vector<std::function<void()>> actions,
                                                          std::string characterKey, std::string spriteName,
                                                          CancellationToken token) {
    // However the sequence ends, the screen goes and the limiter gets its place back.
    ScopeExit unload([this] {
        if (_request || IsLoaded())
            UnloadDialogAsync().Forget();
    });
    co_await LoadDialogAsync(token);
    token.ThrowIfCancelled();
    if (const Ref<CharacterDialogView> view = View())
        co_await view->ShowDialogSequenceAsync(lines, actions, characterKey, spriteName, token);
    token.ThrowIfCancelled();
    // Dismissed first, so that this path starts only the unload that it awaits.
    unload.Dismiss();
    co_await UnloadDialogAsync();
}

Task<> CharacterDialogController::UnloadDialogAsync() {
    // Both fields are emptied before the wait, so a second call during the unload finds nothing to
    // release or announce again.
    const PopupLimiter::Request request = std::exchange(_request, nullptr);
    const Ref<Node> panel = std::exchange(_baseTransform, {});
    co_await UnloadView();
    OnUnloadDialog.Raise();
    if (panel)
        MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, panel);
    // Released last, once the view has been unloaded, so that whatever waits for the place does
    // not appear over this dialog.
    if (request)
        _popupLimiter->ReleasePermission(request);
}

} // namespace game
