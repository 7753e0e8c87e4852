/*
 * Plays the show of a tap-again bubble: it grows, waits, rises, waits and fades. Both components
 * take their timings and their tween from the same base. The popup awaits the tween as a task and
 * first looks for room around its button, while the dialog box returns at once and finishes in a
 * completion callback. A new show kills the tween before it, and the end of a show hides the node
 * and restores the alpha for the next.
 */
#include "game/shop/TapAgainToConfirmPopup.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeepClear.h"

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

// Without a group the fade is left out: with the defaults the sequence then lasts 3.3 s, and the
// box vanishes only when its caller deactivates it.
Tween TapAgainTimings::Build(const Ref<Object>& owner, const Ref<Node>& box, const Ref<CanvasGroup>& group,
                             float startY, std::optional<float> rise) const {
    // A finished show leaves the box at `ScaleUp`, and putting it away does not touch the scale,
    // so it is set back here.
    box->SetLocalScale(ScaleDown);
    Tween sequence = Tweens::Sequence(owner)
                         .Append(Tweens::Scale(box, ScaleUp, Duration).From(ScaleDown).With(Ease::OutBack))
                         .AppendInterval(MovingUpDelay)
                         .Append(Tweens::LocalMoveY(box, startY + rise.value_or(YEnd), Duration)
                                     .From(startY)
                                     .With(Ease::OutBack))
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
    _tail = GetNode().Find("Tail");
    GetNode().SetActive(false);
}

// Tries each place by moving the bubble itself there and reading its world rectangle. Nothing is
// awaited in between, so the trial positions last only for this call.
std::optional<Vec2> TapAgainToConfirmPopup::PlaceBeside() {
    Node& bubble = GetNode();
    const Ref<Node> button = bubble.Parent();
    if (!button)
        return std::nullopt;
    const Vec2 rest = bubble.LocalPosition();
    const Vec2 scale = bubble.LocalScale();
    // Measured at scale 1, because the bubble may still have any scale from before.
    const auto rectAt = [&bubble](Vec2 local) {
        bubble.SetLocalScale(1);
        bubble.SetLocalPosition(local);
        return bubble.WorldRect();
    };
    // What stands along the edges of the screen, as the HUD's bar does, but for what belongs to the screen
    // that the button is on, as the panel around it.
    Ref<Node> top = button;
    while (const Ref<Node> parent = top->Parent())
        top = parent;
    const Rect screen = Screen::Bounds();
    const std::vector<Rect> hud =
        KeepClear::EdgeAreas(screen, [&top](const KeepClear& area) { return area.GetNode().IsWithin(*top); });
    const auto clear = [&](const Rect& rect) {
        return screen.Contains(rect.min) && screen.Contains(rect.max) && KeepClear::IsClearOf(rect, hud);
    };
    std::optional<Vec2> beside;
    // Tests the top of the rise: from a resting y of 0 that is 0 + 105 + 150 = 255. If neither
    // side is clear either, the result stays empty and the bubble rises after all.
    if (!clear(rectAt({rest.x, rest.y + YStartingOffset + YEnd}))) {
        // Level with the button, to either side of it, the right first.
        constexpr float GAP = 12;
        // Half of each width and the gap: a button 200 wide and a bubble 300 wide give 100 + 12 +
        // 150 = 262 to either side of the resting x.
        const float across = button->Size().x / 2 + GAP + bubble.Size().x / 2;
        for (const float side : {1.0f, -1.0f})
            if (const Vec2 local{rest.x + side * across, rest.y}; clear(rectAt(local))) {
                beside = local;
                break;
            }
    }
    // The caller reads the local position afterwards for its starting height, so the trials must
    // be undone.
    bubble.SetLocalScale(scale);
    bubble.SetLocalPosition(rest);
    return beside;
}

Task<> TapAgainToConfirmPopup::PlayMoveUpAnimation(CancellationToken token) {
    _sequence.Kill();
    Node& bubble = GetNode();
    bubble.SetActive(true);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(Alpha);
    // Where it would rise under the HUD's bar, as over the hurry of an egg near the top of a window of 4:3,
    // it stands beside its button instead, without rising: it read "T... gain!" under the diamond counter.
    if (const std::optional<Vec2> beside = PlaceBeside()) {
        bubble.SetLocalPosition(*beside);
        if (_tail)
            _tail->SetActive(false);
        // A rise of 0 keeps the move step, from a height to the same height, so the show lasts as
        // long as one that rises.
        _sequence = Build(Ref<Object>(this), Ref<Node>(&bubble), _canvasGroup, beside->y, 0.0f);
    } else {
        _sequence = Build(Ref<Object>(this), Ref<Node>(&bubble), _canvasGroup,
                          bubble.LocalPosition().y + YStartingOffset);
    }
    co_await _sequence.Until(token).AsTask();
    // Listeners run while the bubble's node is still active; it is hidden after them.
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
    // The next show takes this position as its resting place.
    bubble.SetLocalPosition({0, 0});
    if (_tail)
        _tail->SetActive(true);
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
    // The height is used as given, without `YStartingOffset`: 40 rises to 190 with the defaults.
    _sequence =
        Build(Ref<Object>(this), _dialogBox, _canvasGroup, yPosition).OnComplete(Ref<Object>(this), [this] {
            OnDialogClosed.Raise();
            PutAway();
        });
}

// Hides the box even when no show is playing, unlike the popup's stop.
void TapAgainDialogBox::StopTabAgainDialogBoxSequence() {
    _sequence.Kill();
    PutAway();
}

void TapAgainDialogBox::PutAway() {
    _dialogBox->SetActive(false);
    // The fade ends at 0, so the alpha is restored for the next show.
    if (_canvasGroup)
        _canvasGroup->SetAlpha(Alpha);
}

} // namespace game
