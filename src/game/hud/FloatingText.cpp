/*
 * Shows two small HUD overlays: a text that pops up, rises and fades, and a box with the details
 * of a buff. For the text, the controller passes the call through its view to FloatingText, which
 * runs one animation at a time under a cancellation source; that source also tells whether it is
 * playing. For the box, the controller loads the view first, and the view looks up the item's name
 * and usage before filling its panel. A tap on the blocker asks for the box to be closed.
 */
#include "game/hud/FloatingText.h"

#include "engine/animation/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/items/ItemLocalizer.h"

namespace game {
namespace {

const RegisterComponent<FloatingText, FloatingTextView, BuffDetailPanel, MessageBoxView> REGISTERED;

/// Runs `apply` with the eased progress over `duration` seconds of game time.
Task<> Animate(float duration, Ease ease, std::function<void(float)> apply, CancellationToken token) {
    // A duration of 0 skips the loop, so nothing is divided by zero and only the final value is
    // applied. With 0.5 seconds and frames of 0.3, the progress is 0.6, then 1.2 cut to 1.
    for (float passed = 0; passed < duration;) {
        co_await NextFrame(token);
        passed += Time::Delta();
        apply(Eased(ease, std::min(passed / duration, 1.0f)));
    }
    // Lands exactly on the end value, whatever the last eased step gave.
    apply(1);
}

} // namespace

void FloatingText::Describe(Fields<FloatingText>& fields) {
    fields.Optional("canvas", &FloatingText::_canvas);
    fields.Add("canvasGroup", &FloatingText::_canvasGroup);
    fields.Add("text", &FloatingText::_messageText);
    fields.Optional("duration", &FloatingText::_duration);
    fields.Optional("scaleUp", &FloatingText::_scaleUp);
    fields.Optional("scaleDown", &FloatingText::_scaleDown);
    fields.Optional("alpha", &FloatingText::_alpha);
    fields.Optional("yEnd", &FloatingText::_yEnd);
    fields.Optional("fadeDelay", &FloatingText::_FadeDelay);
    fields.Optional("movingUpDelay", &FloatingText::_movingUpDelay);
}

void FloatingText::OnCreated() {
    // Remembered once, before any showing changes it, so ResetAfterShowing can put it back.
    if (_canvas)
        _startSortOrder = _canvas->Order();
}

void FloatingText::ShowText(Vec2 position, const std::string& text, int sortOrder) {
    // The member is emptied before the cancellation goes out, so IsPlaying is already false for
    // whatever runs in response. The reset matters for the sort order: after a text shown at 50,
    // one with -1 would otherwise stay at 50 instead of the canvas's own order.
    if (_sequence) {
        // The running showing ends at once, with its reset, so that only the new one plays.
        std::exchange(_sequence, std::nullopt)->Cancel();
        ResetAfterShowing();
    }
    GetNode().SetPosition(position);
    GetNode().SetActive(true);
    _messageText->SetText(text);
    if (sortOrder >= 0 && _canvas)
        _canvas->SetOrder(sortOrder);
    _sequence.emplace();
    PlayMoveUpAnimation(_sequence->Token()).Forget();
}

// Grows, waits, rises, waits and fades. With the default fields that is 0.5 + 0.3 + 0.5 + 2 + 0.5,
// or about 3.8 seconds. The lambdas work on copies of the values and references, not on this
// object.
Task<> FloatingText::PlayMoveUpAnimation(CancellationToken token) {
    const Ref<Node> node = &GetNode();
    const float scaleDown = _scaleDown;
    const float scaleUp = _scaleUp;
    node->SetLocalScale(scaleDown);
    _canvasGroup->SetAlpha(_alpha);
    // OutBack runs past 1 before it settles, so the text grows slightly beyond _scaleUp and comes
    // back. The rise below overshoots in the same way.
    co_await Animate(
        _duration, Ease::OutBack,
        [=](float t) { node->SetLocalScale(scaleDown + (scaleUp - scaleDown) * t); }, token);
    co_await Delay(_movingUpDelay, token);
    // The rise is relative to where the node stands now. It is not undone afterwards, as ShowText
    // places the node anew each time.
    const Vec2 start = node->LocalPosition();
    const float rise = _yEnd;
    co_await Animate(
        _duration, Ease::OutBack, [=](float t) { node->SetLocalPosition(start + Vec2{0, rise * t}); }, token);
    co_await Delay(_FadeDelay, token);
    const Ref<CanvasGroup> group = _canvasGroup;
    const float alpha = _alpha;
    co_await Animate(_duration, Ease::OutQuad, [=](float t) { group->SetAlpha(alpha * (1 - t)); }, token);
    // This clears whichever source is current, so it is meant for a run that played to its end; a
    // replaced run relies on stopping at one of its awaits.
    _sequence.reset();
    ResetAfterShowing();
}

void FloatingText::ResetAfterShowing() {
    GetNode().SetActive(false);
    _canvasGroup->SetAlpha(_alpha);
    if (_canvas)
        _canvas->SetOrder(_startSortOrder);
}

void FloatingTextView::Describe(Fields<FloatingTextView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("floatingText", &FloatingTextView::_decorSlotLockPopup);
}

void FloatingTextView::ShowText(Vec2 position, const std::string& text, int sortOrder) {
    _decorSlotLockPopup->ShowText(position, text, sortOrder);
}

void FloatingTextController::ShowText(Vec2 position, const std::string& text, int sortOrder) {
    if (const Ref<FloatingTextView> view = View())
        view->ShowText(position, text, sortOrder);
}

void BuffDetailPanel::Describe(Fields<BuffDetailPanel>& fields) {
    fields.Add("icon", &BuffDetailPanel::_buffIcon);
    fields.Add("name", &BuffDetailPanel::_buffName);
    fields.Add("usage", &BuffDetailPanel::_buffUsageDesc);
}

void BuffDetailPanel::ShowBuffDetail(SpritePtr buffSprite, const std::string& buffName,
                                     const std::string& buffUsageDesc) {
    // Can be called again while the panel is up: it just overwrites the three fields.
    GetNode().SetActive(true);
    _buffIcon->SetSprite(std::move(buffSprite));
    _buffName->SetText(buffName);
    _buffUsageDesc->SetText(buffUsageDesc);
}

void BuffDetailPanel::Hide() {
    GetNode().SetActive(false);
}

void MessageBoxView::Describe(Fields<MessageBoxView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("panel", &MessageBoxView::_buffDetailPanel);
    fields.Add("blocker", &MessageBoxView::_blocker);
}

void MessageBoxView::OnCreated() {
    ChildSceneView::OnCreated();
    _blocker->OnClick.Add(this, &MessageBoxView::OnBlockerTappedHandle);
}

void MessageBoxView::Inject(Injector& inject) {
    inject(_itemLocalizer, _audioController);
}

// The texts come from the item, but the picture comes from the caller, so nothing has to be loaded
// here.
void MessageBoxView::ShowBuffDetail(const ItemInfo& buffItem, SpritePtr buffSprite) {
    _buffDetailPanel->ShowBuffDetail(std::move(buffSprite),
                                     _itemLocalizer->GetLocalisedNameForItem(buffItem, false),
                                     _itemLocalizer->GetLocalisedUsageForItem(buffItem));
}

void MessageBoxView::OnBlockerTappedHandle() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    RequestClose();
}

// The item and the sprite are taken by value because they must outlive the wait for the view.
Task<> MessageBoxViewController::ShowBuffDetail(ItemInfo buffItem, SpritePtr buffSprite,
                                                CancellationToken token) {
    co_await LoadView(token);
    token.ThrowIfCancelled();
    // Fetched only after loading, and checked, since there may be no view even then.
    if (const Ref<MessageBoxView> view = View())
        view->ShowBuffDetail(buffItem, std::move(buffSprite));
}

} // namespace game
