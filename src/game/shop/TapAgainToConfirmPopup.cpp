#include "game/shop/TapAgainToConfirmPopup.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

const RegisterComponent<TapAgainToConfirmPopup, TapAgainDialogBox> REGISTERED;

} // namespace

void TapAgainTimings::Describe(Fields<TapAgainTimings>& fields) {
    fields.Optional("duration", &TapAgainTimings::Duration);
    fields.Optional("scaleUp", &TapAgainTimings::ScaleUp);
    fields.Optional("scaleDown", &TapAgainTimings::ScaleDown);
    fields.Optional("alpha", &TapAgainTimings::Alpha);
    fields.Optional("yEnd", &TapAgainTimings::YEnd);
    fields.Optional("fadeDelay", &TapAgainTimings::FadeDelay);
    fields.Optional("movingUpDelay", &TapAgainTimings::MovingUpDelay);
    fields.Optional("yStartingOffset", &TapAgainTimings::YStartingOffset);
}

Tween TapAgainTimings::Build(const Ref<Object>& owner, const Ref<Node>& box, const Ref<CanvasGroup>& group,
                             float startY) const {
    box->SetLocalScale(ScaleDown);
    Tween sequence =
        Tweens::Sequence(owner)
            .Append(Tweens::Scale(box, ScaleUp, Duration).From(ScaleDown).With(Ease::OutBack))
            .AppendInterval(MovingUpDelay)
            .Append(Tweens::LocalMoveY(box, startY + YEnd, Duration).From(startY).With(Ease::OutBack))
            .AppendInterval(FadeDelay);
    if (group)
        sequence = sequence.Append(Tweens::Fade(group, 0, Duration).From(Alpha));
    return sequence;
}

void TapAgainToConfirmPopup::Describe(Fields<TapAgainToConfirmPopup>& fields) {
    fields.Include<TapAgainTimings>();
    fields.Optional("canvasGroup", &TapAgainToConfirmPopup::_canvasGroup);
}

void TapAgainToConfirmPopup::OnCreated() {
    GetNode().SetActive(false);
}

Task<> TapAgainToConfirmPopup::PlayMoveUpAnimation(CancellationToken token) {
    _sequence.Kill();
    Node& bubble = GetNode();
    bubble.SetActive(true);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(Alpha);
    _sequence = Build(Ref<Object>(this), Ref<Node>(&bubble), _canvasGroup,
                      bubble.LocalPosition().y + YStartingOffset);
    co_await _sequence.Until(token).AsTask();
    OnTapAgainToConfirmClosedEvent.Raise();
    ResetBubble();
}

void TapAgainToConfirmPopup::StopTapAgainDialogBoxSequence() {
    if (!_sequence.IsActive())
        return;
    _sequence.Kill();
    ResetBubble();
}

void TapAgainToConfirmPopup::ResetBubble() {
    Node& bubble = GetNode();
    bubble.SetActive(false);
    bubble.SetLocalPosition({0, 0});
    if (_canvasGroup)
        _canvasGroup->SetAlpha(Alpha);
}

void TapAgainDialogBox::Describe(Fields<TapAgainDialogBox>& fields) {
    fields.Include<TapAgainTimings>();
    fields.Add("dialogBox", &TapAgainDialogBox::_dialogBox);
    fields.Optional("canvasGroup", &TapAgainDialogBox::_canvasGroup);
}

void TapAgainDialogBox::DisplayDialogBox(float yPosition) {
    _sequence.Kill();
    _dialogBox->SetActive(true);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(Alpha);
    _sequence =
        Build(Ref<Object>(this), _dialogBox, _canvasGroup, yPosition).OnComplete(Ref<Object>(this), [this] {
            OnDialogClosed.Raise();
            PutAway();
        });
}

void TapAgainDialogBox::StopTabAgainDialogBoxSequence() {
    _sequence.Kill();
    PutAway();
}

void TapAgainDialogBox::PutAway() {
    _dialogBox->SetActive(false);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(Alpha);
}

} // namespace game
