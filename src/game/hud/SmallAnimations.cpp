/*
 * Sets up small scene animations from their described fields and drives each on its own node. The
 * tween-based ones build a tween from those fields and keep its handle in a member, so that a
 * later call can stop, replace or replay it. The scrolling image and the beaver use no tween and
 * advance by frame time in Update. The button press and the object pair only change positions and
 * active states when they are called. The components share no state with one another.
 */
#include "game/hud/SmallAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/math/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

const RegisterComponent<BounceSpriteAnimation, FadeOutAndDisable, ButtonPressAnimation, ToggleObjectPair,
                        SimplePunchRotateAnimation, SimpleRotateAnimation, ScrollingTileableImage,
                        BeaverAnimation, DrawPolygonCollider>
    REGISTERED;

} // namespace

void BounceSpriteAnimation::Describe(Fields<BounceSpriteAnimation>& fields) {
    fields.Optional("height", &BounceSpriteAnimation::_additiveHeightValue);
    fields.Optional("duration", &BounceSpriteAnimation::_duration);
    fields.Optional("loops", &BounceSpriteAnimation::_loopAmount);
    fields.Optional("loopType", &BounceSpriteAnimation::_loopType);
    fields.Optional("ease", &BounceSpriteAnimation::_ease);
    fields.Optional("onlyWhenEnabled", &BounceSpriteAnimation::_onlyWhenEnabled);
}

void BounceSpriteAnimation::OnCreated() {
    // Without _onlyWhenEnabled the bounce starts here and OnDisable leaves it running; with it,
    // OnEnable and OnDisable start and stop the bounce instead.
    if (!_onlyWhenEnabled)
        StartAnimation();
}

void BounceSpriteAnimation::OnEnable() {
    if (_onlyWhenEnabled)
        StartAnimation();
}

void BounceSpriteAnimation::OnDisable() {
    if (!_onlyWhenEnabled)
        return;
    // The tween has to be stopped before the position is put back, or it could write its own
    // height over the restored one.
    StopAnimation();
    if (_localStartPosition != Vec2{})
        GetNode().SetLocalPosition(_localStartPosition);
}

void BounceSpriteAnimation::StartAnimation() {
    // A start of exactly nothing means none has been taken yet, so one placed at the origin takes it anew
    // each time.
    if (glm::dot(_localStartPosition, _localStartPosition) < 1e-10f) {
        _localStartPosition = GetNode().LocalPosition();
        // The tween is given an absolute height, so the rise is added to the start here: a start
        // at y 40 with the default height of 10 ends at 50, and the default Yoyo loop brings it
        // back to 40.
        _endYPoint = _localStartPosition.y + _additiveHeightValue;
    }
    // Kills the earlier bounce before its handle is overwritten, so that two tweens never move the
    // same node at once.
    _rotationSequence.Kill();
    _rotationSequence =
        Tweens::LocalMoveY(&GetNode(), _endYPoint, _duration).With(_ease).Loops(_loopAmount, _loopType);
}

// Works in the middle of a bounce too: the height reached at that moment becomes the new bottom.
// StartAnimation keeps the values set here, and for a start at the origin it reads the same
// position again with the same result.
void BounceSpriteAnimation::UpdateLocalStartPosition() {
    _rotationSequence.Kill();
    _localStartPosition = GetNode().LocalPosition();
    _endYPoint = _localStartPosition.y + _additiveHeightValue;
    StartAnimation();
}

void FadeOutAndDisable::Describe(Fields<FadeOutAndDisable>& fields) {
    // StartSequence passes the group to the fade without a null test, so this field is not
    // optional as the others are.
    fields.Add("canvasGroup", &FadeOutAndDisable::_canvasGroup);
    fields.Optional("delay", &FadeOutAndDisable::_delayBeforeFade);
    fields.Optional("duration", &FadeOutAndDisable::_fadeDuration);
    fields.Optional("disableAfter", &FadeOutAndDisable::_disableObjectAfterFade);
}

// A second call drops a fade that is waiting or running and begins the delay again. With the
// defaults the fade starts at once, takes 2 seconds and then deactivates the node.
void FadeOutAndDisable::StartSequence() {
    _fadeSequence.Kill();
    _fadeSequence =
        Tweens::Fade(_canvasGroup, 0, _fadeDuration).After(_delayBeforeFade).OnComplete(this, [this] {
            if (_disableObjectAfterFade)
                GetNode().SetActive(false);
        });
}

void ButtonPressAnimation::Describe(Fields<ButtonPressAnimation>& fields) {
    fields.Optional("target", &ButtonPressAnimation::_target);
    fields.Optional("offset", &ButtonPressAnimation::_offset);
    fields.Optional("shadow", &ButtonPressAnimation::_shadow);
}

void ButtonPressAnimation::OnCreated() {
    if (!_target)
        _target = &GetNode();
    // May be null when the node has no Button; Allowed then refuses, and presses change nothing.
    _button = GetNode().Get<Button>();
}

void ButtonPressAnimation::Start() {
    // The resting position is read once, and both handlers place the face from it instead of from
    // where it is, so repeated presses cannot make it drift. With the default offset a face at
    // (100, 40) goes to (102, 38) and returns to (100, 40).
    _startPosition = _target->AnchoredPosition();
}

bool ButtonPressAnimation::Allowed() const {
    // The null test must stay first, since the two calls after it go through the pointer.
    return _button && _button->IsActiveAndEnabled() && _button->IsInteractable();
}

void ButtonPressAnimation::OnPointerDown(const PointerEventPtr&) {
    if (!Allowed())
        return;
    _target->SetAnchoredPosition(_startPosition + _offset);
    if (_shadow)
        _shadow->SetActive(false);
}

void ButtonPressAnimation::OnPointerUp(const PointerEventPtr&) {
    if (!Allowed())
        return;
    _target->SetAnchoredPosition(_startPosition);
    if (_shadow)
        _shadow->SetActive(true);
}

void ToggleObjectPair::Describe(Fields<ToggleObjectPair>& fields) {
    fields.Add("selected", &ToggleObjectPair::_selected);
    fields.Add("deselected", &ToggleObjectPair::_deselected);
}

// Writes both states whatever they were before, so repeated calls do no harm. Both nodes must be
// set, as neither is tested here or in Deselect.
void ToggleObjectPair::Select() {
    _selected->SetActive(true);
    _deselected->SetActive(false);
}

void ToggleObjectPair::Deselect() {
    _selected->SetActive(false);
    _deselected->SetActive(true);
}

void SimplePunchRotateAnimation::Describe(Fields<SimplePunchRotateAnimation>& fields) {
    fields.Optional("target", &SimplePunchRotateAnimation::_target);
    fields.Optional("punch", &SimplePunchRotateAnimation::_punchSize);
    fields.Optional("duration", &SimplePunchRotateAnimation::_punchDuration);
    fields.Optional("vibrato", &SimplePunchRotateAnimation::_vibrato);
    fields.Optional("elasticity", &SimplePunchRotateAnimation::_elasticity);
    fields.Optional("cooldown", &SimplePunchRotateAnimation::_cooldown);
}

void SimplePunchRotateAnimation::Start() {
    if (!_target)
        _target = &GetNode();
    // The wait comes before the knock in each round: with the defaults 3 seconds of rest and 1.5
    // seconds of punch make a round of 4.5 seconds.
    _sequence = Tweens::Sequence(this)
                    .AppendInterval(_cooldown)
                    .Append(Tweens::PunchRotation(_target, _punchSize, _punchDuration, _vibrato, _elasticity))
                    .Loops(Tween::FOREVER);
}

void SimplePunchRotateAnimation::OnEnable() {
    _sequence.Restart();
}

void SimplePunchRotateAnimation::OnDisable() {
    // An endless sequence plays on through this.
    _sequence.Complete();
}

void SimpleRotateAnimation::Describe(Fields<SimpleRotateAnimation>& fields) {
    fields.Optional("from", &SimpleRotateAnimation::_vectorRotationStartPoint);
    fields.Optional("by", &SimpleRotateAnimation::_vectorRotationEndPoint);
    fields.Optional("duration", &SimpleRotateAnimation::_duration);
    fields.Optional("loops", &SimpleRotateAnimation::_loopAmount);
    fields.Optional("loopType", &SimpleRotateAnimation::_loopType);
    fields.Optional("ease", &SimpleRotateAnimation::_ease);
    fields.Optional("onlyWhenEnabled", &SimpleRotateAnimation::_onlyWhenEnabled);
}

void SimpleRotateAnimation::OnCreated() {
    // With _onlyWhenEnabled set, an enabled component may build here and again in OnEnable;
    // BuildRotation kills the earlier tween, so one remains.
    if (IsEnabled() || !_onlyWhenEnabled)
        BuildRotation();
}

void SimpleRotateAnimation::OnEnable() {
    if (_onlyWhenEnabled)
        BuildRotation();
}

void SimpleRotateAnimation::OnDisable() {
    if (!_onlyWhenEnabled)
        return;
    _rotationSequence.Kill();
    // The turn is relative to the angle the node has when it is built, so the start angle is
    // restored for the next one. Stopped at 90 degrees without this, a turn by 360 would next run
    // from 90 to 450.
    GetNode().SetRotation(_vectorRotationStartPoint);
}

void SimpleRotateAnimation::BuildRotation() {
    _rotationSequence.Kill();
    _rotationSequence = Tweens::Rotate(&GetNode(), _vectorRotationEndPoint, _duration)
                            .Relative()
                            .With(_ease)
                            .Loops(_loopAmount, _loopType);
    if (!IsEnabled())
        _rotationSequence.Pause();
}

void ScrollingTileableImage::Describe(Fields<ScrollingTileableImage>& fields) {
    fields.Optional("image", &ScrollingTileableImage::_image);
    fields.Optional("speed", &ScrollingTileableImage::_offsetPerSecond);
}

void ScrollingTileableImage::Start() {
    if (!_image)
        _image = GetNode().Get<Image>();
}

void ScrollingTileableImage::Update() {
    // Scaling by frame time keeps the speed the same at any frame rate: the default 0.025 per
    // second adds up to 0.1 on each axis after 4 seconds. The offset is a public member, so a
    // value set from outside is carried on from in the next Update.
    offset += _offsetPerSecond * Time::Delta();
    _image->SetTileOffset(offset);
}

void BeaverAnimation::Describe(Fields<BeaverAnimation>& fields) {
    fields.Add("animator", &BeaverAnimation::_beaverAnimator);
    fields.Optional("snackGap", &BeaverAnimation::_snackGap);
}

void BeaverAnimation::Start() {
    // The timer's initial value is zero, so without this first draw the beaver would snack on its
    // first Update.
    _snackTimer = _snackGap.RandomValue();
}

void BeaverAnimation::Update() {
    _snackTimer -= Time::Delta();
    if (_snackTimer > 0)
        return;
    PlayAnimation(BeaverAnimationNames::Snack);
    // Draws a new gap instead of adding to the old timer, so the time by which it ran below zero
    // is not carried over.
    _snackTimer = _snackGap.RandomValue();
}

void BeaverAnimation::PlayAnimation(BeaverAnimationNames animationName) {
    // The trigger is looked up by the enumerator's name, so renaming an enumerator means renaming
    // the animator's trigger too.
    _beaverAnimator->SetTrigger(EnumName(animationName));
}

void DrawPolygonCollider::Describe(Fields<DrawPolygonCollider>& fields) {
    fields.Optional("collider", &DrawPolygonCollider::_collider);
    fields.Optional("colour", &DrawPolygonCollider::_colour);
}

} // namespace game
