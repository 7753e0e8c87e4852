#include "game/tutorial/TutorialDialogPanel.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/messages/MessagePost.h"

namespace game {
namespace {

const RegisterComponent<TutorialDialogPanel> REGISTERED;

} // namespace

void TutorialDialogPanel::Describe(Fields<TutorialDialogPanel>& fields) {
    fields.Add("panel", &TutorialDialogPanel::_baseTransform);
    fields.Optional("animation", &TutorialDialogPanel::_panelAnimation);
    fields.Add("characterImage", &TutorialDialogPanel::_characterImage);
    fields.Add("characterName", &TutorialDialogPanel::_characterName);
    fields.Add("header", &TutorialDialogPanel::_headerText);
    fields.Add("description", &TutorialDialogPanel::_descriptionText);
}

void TutorialDialogPanel::Inject(Injector& inject) {
    inject(_popupLimiter);
}

Task<bool> TutorialDialogPanel::Startup(CancellationToken) {
    _shownRect = _baseTransform->WorldRect();
    HideDialog(false);
    co_return true;
}

Task<> TutorialDialogPanel::ShowDialog(std::string character, std::string instruction, std::string dialog,
                                       SpritePtr characterSprite, CancellationToken token) {
    token.ThrowIfCancelled();
    _characterName->SetText(character);
    _descriptionText->SetText(instruction);
    _headerText->SetText(dialog);
    if (characterSprite)
        _characterImage->SetSprite(characterSprite);
    if (_isVisible)
        co_return;
    const CancellationToken linked = token | DestroyToken();
    _request = co_await _popupLimiter->RequestPermission(
        "TutorialDialog", 0, PopupLimiter::TutorialPanel,
        PopupLimiter::FullScreen | PopupLimiter::TutorialPanel, linked);
    linked.ThrowIfCancelled();
    _isVisible = true;
    _baseTransform->SetActive(true);
    if (_panelAnimation)
        _panelAnimation->PlayAsync("TutorialDialogShowUp").Forget();
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, _baseTransform);
}

void TutorialDialogPanel::HideDialog(bool animate) {
    if (!_isVisible)
        return;
    _isVisible = false;
    if (animate && _panelAnimation)
        _panelAnimation->PlayAsync("TutorialDialogHideDown").Forget();
    else
        // Out of sight below the screen, wherever the scene put it across.
        _baseTransform->SetAnchoredPosition({_baseTransform->AnchoredPosition().x, -1000});
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, _baseTransform);
    if (_request) {
        _popupLimiter->ReleasePermission(_request);
        _request = nullptr;
    }
}

} // namespace game
