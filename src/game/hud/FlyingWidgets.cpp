/*
 * Flies reward icons from where they were earned to their counter or button on the HUD. The
 * controller passes each request to the loaded view, which takes a widget from the pool, puts it
 * on a layer, fills it and runs its animation. The widget finds its own target from the item
 * unless the caller gives one. On release it broadcasts the item, so listeners learn that the
 * reward has arrived, and goes back to the pool. Since widgets are reused, a release has to leave
 * no item or text behind for the next flight.
 */
#include "game/hud/FlyingWidgets.h"

#include "engine/io/Text.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "extensions/text/StringExtensions.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventHud.h"
#include "game/hud/AsyncUtils.h"
#include "game/hud/MainHud.h"
#include "game/missions/XPController.h"
#include "game/world/effects/FlyingWidgetWorldspace.h"

#include <numbers>

namespace game {
namespace {

const RegisterComponent<FlyingWidget, HudFlyingWidgetView, HudFlyingWidgetViewInstaller> REGISTERED;

// An empty text switches the label off, and a later text switches it on again.
void SetLabelActive(const Ref<Label>& label, const std::string& text) {
    label->SetText(text);
    label->GetNode().SetActive(!text.empty());
}

} // namespace

void FlyingWidget::Describe(Fields<FlyingWidget>& fields) {
    fields.Add("image", &FlyingWidget::_itemImage);
    fields.Add("name", &FlyingWidget::_itemName);
    fields.Add("quantity", &FlyingWidget::_itemQuantity);
    fields.Optional("raiseSeconds", &FlyingWidget::_raiseSeconds);
    fields.Optional("waitSeconds", &FlyingWidget::_waitSeconds);
    fields.Optional("flySeconds", &FlyingWidget::_flySeconds);
    fields.Optional("fadeOutSeconds", &FlyingWidget::_fadeOutSeconds);
    fields.Optional("curveAmount", &FlyingWidget::_curveAmount);
    fields.Optional("raiseUpOffset", &FlyingWidget::_raiseUpOffset);
    fields.Optional("hiddenColor", &FlyingWidget::_hiddenColor);
    fields.Optional("showingColor", &FlyingWidget::_showingColor);
}

void FlyingWidget::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject(_localisationProvider);
    // These three may be missing. GetTargetTransformForItem then finds no target, and the
    // destination is left as it was.
    inject.Optional(_mainHudController);
    inject.Optional(_xpController);
    inject.Optional(_playerEventHudController);
}

FlyingWidget& FlyingWidget::WithSprite(SpritePtr sprite) {
    // A null sprite keeps the picture already on the widget.
    if (sprite)
        _itemImage->SetSprite(std::move(sprite));
    return *this;
}

Task<Ref<FlyingWidget>> FlyingWidget::WithItem(ItemInfo item, CancellationToken token) {
    // The destination and the item are stored before the sprite is loaded, so a widget released
    // after a failed load still broadcasts its item.
    SetDestinationForItem(item);
    _item = item;
    const ItemType type = item.ItemType();
    // Currencies and XP show their amount even when it is 1. Other items show one only above 1;
    // otherwise the quantity label is left alone.
    if (item.IsCurrency() || type == ItemType::XP || type == ItemType::EventXP) {
        SetTextToItemValue(item);
    } else if (item.Amount() > 1) {
        // For buffs and hurries the amount is a number of seconds, so 5400 is shown as a duration
        // of an hour and a half.
        if (type == ItemType::Buff || type == ItemType::Hurry)
            WithQuantityText(DurationText(item.Amount(), 2));
        else if (type == ItemType::HardCurrencyCharacter)
            WithQuantityText(DurationText(int64_t{item.Amount()} * 86'400, 1));
        else
            WithQuantityText(std::to_string(item.Amount()));
    }
    co_await _itemImage->LoadItemSpriteAsync(item, token);
    co_return Ref<FlyingWidget>(this);
}

std::string FlyingWidget::DurationText(int64_t seconds, int maxDigits) const {
    const std::vector<std::string> words = _localisationProvider->GetShortTimeSpanStrings();
    return Text::Trim(extensions::FormatTimeStringWithDigits(
        TimeSpan::FromSeconds(static_cast<double>(seconds)), words, maxDigits, " ", true));
}

FlyingWidget& FlyingWidget::WithQuantityText(const std::string& text) {
    SetLabelActive(_itemQuantity, text);
    return *this;
}

FlyingWidget& FlyingWidget::WithNameText(const std::string& text) {
    SetLabelActive(_itemName, text);
    return *this;
}

FlyingWidget& FlyingWidget::From(Vec2 origin) {
    GetNode().SetPosition(origin);
    return *this;
}

FlyingWidget& FlyingWidget::To(Vec2 targetPos) {
    _targetPos = targetPos;
    return *this;
}

FlyingWidget& FlyingWidget::UnderTransform(const Ref<Node>& parent) {
    // Keeping the local transform means the widget's place on the screen can change with its
    // parent. From has to come after this call, or the starting point is lost.
    GetNode().SetParent(parent, Keep::Local);
    return *this;
}

FlyingWidget& FlyingWidget::SetTextToItemValue(const ItemInfo& item) {
    // An amount of 12500 reads "12,500", and for both kinds of XP the localised word for XP
    // follows.
    std::string text = extensions::AddCommasToNumber(item.Amount());
    if (item.ItemType() == ItemType::XP || item.ItemType() == ItemType::EventXP)
        text += " " + _localisationProvider->GetString("XP");
    return WithQuantityText(text);
}

FlyingWidget& FlyingWidget::SetDestinationForItem(const ItemInfo& item) {
    // The position is read once, so the flight does not follow a target that moves later. A call
    // to To after this replaces it.
    if (const Ref<Node> target = GetTargetTransformForItem(item))
        _targetPos = target->Position();
    return *this;
}

Ref<Node> FlyingWidget::GetTargetTransformForItem(const ItemInfo& item) const {
    // Without the main HUD there is no target for any item, XP included, even if the XP
    // controllers are there.
    if (!_mainHudController)
        return {};
    switch (item.ItemType()) {
    case ItemType::Decor: return _mainHudController->DecorMenuButton();
    case ItemType::HardCurrency: return _mainHudController->HardCurrencyTransform();
    case ItemType::SoftCurrency: return _mainHudController->SoftCurrencyTransform();
    case ItemType::XP: return _xpController ? _xpController->XPBarTransform() : Ref<Node>();
    case ItemType::EventXP:
        return _playerEventHudController ? _playerEventHudController->EventXPBarTransform() : Ref<Node>();
    // Whatever has no counter of its own goes to this button.
    default: return _mainHudController->AquapediaButton();
    }
}

void FlyingWidget::Validate() const {
    if (!_targetPos)
        throw std::runtime_error("Target position not set for flying widget");
}

void FlyingWidget::SetColours(Color color, bool withName) {
    if (const Ref<Image> image = _itemImage->GetImage())
        image->SetColor(color);
    _itemQuantity->SetColor(color);
    if (withName)
        _itemName->SetColor(color);
}

Task<> FlyingWidget::Animate(CancellationToken token) {
    // Must come before _targetPos is dereferenced below, which is done without a check.
    Validate();
    // The flight ends with either the caller's token or the widget's own destruction. The source
    // is a local of the coroutine and so lives as long as the flight.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    const CancellationToken flight = linked.Token();
    const Ref<Node> node = &GetNode();

    // A reused widget still has the colours of its last flight, so it is hidden before the first
    // frame.
    SetColours(_hiddenColor, true);
    _startTime = Time::SinceStartup();
    const Vec2 p0 = node->Position();
    // The clearance is worked out before the widget moves, because HoldClearOfHud measures from
    // the node's current position. The result is a shift added to the raised point, not a point
    // itself.
    const Vec2 p1 = p0 + _raiseUpOffset + HoldClearOfHud(p0 + _raiseUpOffset);
    const Vec2 p2 = *_targetPos;

    // Progress comes from the clock and not from a count of frames, so a slow frame makes a bigger
    // step but the phase lasts as long. With _raiseSeconds at 0 the loop is skipped, and the lines
    // after it put the widget in place.
    for (double now = Time::SinceStartup(); now < _startTime + _raiseSeconds; now = Time::SinceStartup()) {
        const float t = std::clamp(static_cast<float>((now - _startTime) / _raiseSeconds), 0.0f, 1.0f);
        node->SetPosition(p0 + (p1 - p0) * t);
        SetColours(Lerp(_hiddenColor, _showingColor, t), true);
        co_await NextFrame(flight);
    }
    node->SetPosition(p1);
    SetColours(_showingColor, true);

    co_await Delay(_waitSeconds, flight);
    // The name fades by itself during the half second awaited next, so the icon and the quantity
    // set off without it.
    AsyncUtils::FadeText(_itemName, 0.5f, 0, DestroyToken()).Forget();
    co_await Delay(0.5f, flight);

    _startTime = Time::SinceStartup();
    const Vec2 d = p2 - p1;
    // The curve is a sideways offset scaled by a sine. It is 0 at the start, full at half time,
    // where the widget is at the midpoint plus c, and back towards 0 near the end.
    const Vec2 c = FlyingWidgetWorldspace::CurveFor(p1, p2, _curveAmount);
    for (double now = Time::SinceStartup(); now < _startTime + _flySeconds; now = Time::SinceStartup()) {
        const float e = static_cast<float>((now - _startTime) / _flySeconds);
        const float t = std::clamp(e, 0.0f, 1.0f);
        node->SetPosition(p1 + d * t + c * std::sin(std::numbers::pi_v<float> * e));
        co_await NextFrame(flight);
    }

    _startTime = Time::SinceStartup();
    for (double now = Time::SinceStartup(); now < _startTime + _fadeOutSeconds; now = Time::SinceStartup()) {
        const float t = std::clamp(static_cast<float>((now - _startTime) / _fadeOutSeconds), 0.0f, 1.0f);
        // The name is left out because it has already faded: this blend starts at the showing
        // colour and would bring it back.
        SetColours(Lerp(_showingColor, _hiddenColor, t), false);
        co_await NextFrame(flight);
    }
}

Vec2 FlyingWidget::HoldClearOfHud(Vec2 hold) const {
    const Node& node = GetNode();
    // Takes in the labels that are showing, since they can reach outside the widget's own
    // rectangle and would cover the HUD as well.
    Rect drawn = node.WorldRect();
    for (const Ref<Label>& label : {_itemName, _itemQuantity})
        if (label && label->GetNode().IsActiveInHierarchy())
            drawn = drawn.Including(label->GetNode().WorldRect());
    // Moves the drawn area to the holding point. From (100, 100) to (100, 160) the shift is (0,
    // 60), so an area from (60, 60) to (140, 140) becomes (60, 120) to (140, 200).
    const Vec2 by = hold - node.Position();
    const Rect held{drawn.min + by, drawn.max + by};
    // The panel that the reward was earned on is where it belongs while it holds; the rest of what the HUD
    // shows, its counter among them, stays in sight.
    std::vector<Rect> areas = KeepClear::AreasToAvoid(&node);
    std::erase_if(areas, [&](const Rect& area) { return area.Contains(node.Position()); });
    return KeepClear::ShiftClear(held, areas, {{}, Vec2(Screen::Size())});
}

void FlyingWidget::ReleaseWidget() {
    _itemName->SetText("");
    _itemQuantity->SetText("");
    _itemQuantity->GetNode().SetActive(false);
    // The broadcast needs the item, so it comes before the reset. Without the reset, a later
    // flight with only a sprite would announce this item again.
    ReleaseForItem(_item);
    _item.reset();
    // Goes last: once back in the pool, the widget may be handed out again. A second call for the
    // same flight would broadcast nothing but would run this action again.
    if (_releaseAction)
        _releaseAction(this);
}

void FlyingWidget::ReleaseForItem(const std::optional<ItemInfo>& item) {
    if (item)
        MessagePost::Broadcast(MessageIDs::FlyingWidgetReleased, *item);
}

Ref<FlyingWidget> HudFlyingWidgetPool::Create() {
    const Ref<FlyingWidget> widget = _flyingWidgetPool->Spawn();
    // The pool hands out used widgets again, so each is recorded just once.
    if (std::ranges::find(_made, widget) == _made.end())
        _made.push_back(widget);
    // The widget may outlive this pool, so the reference is checked before use.
    widget->RegisterRelease([pool = Ref<HudFlyingWidgetPool>(this)](const Ref<FlyingWidget>& released) {
        if (pool)
            pool->ReleaseWidget(released);
    });
    return widget;
}

void HudFlyingWidgetPool::ReleaseWidget(const Ref<FlyingWidget>& widget) {
    _flyingWidgetPool->Despawn(widget);
}

void HudFlyingWidgetPool::Cleanup() {
    // The list is emptied first, so a second cleanup finds nothing to do. Only idle widgets are
    // destroyed here; those still in flight are left alone.
    for (const Ref<FlyingWidget>& widget : std::exchange(_made, {}))
        if (widget && _flyingWidgetPool && _flyingWidgetPool->IsIdle(widget))
            widget->GetNode().Destroy();
}

void HudFlyingWidgetView::Describe(Fields<HudFlyingWidgetView>& fields) {
    fields.Include<BaseHudView>();
    fields.Optional("overScreens", &HudFlyingWidgetView::_overScreens);
}

Ref<Node> HudFlyingWidgetView::LayerFor(Vec2 origin) const {
    // A reward earned on a screen that lies over the HUD flies over it and every other screen. One earned in
    // the pond flies in the HUD's own layer, under whatever screen is open and any that opens meanwhile.
    if (!_overScreens)
        return &GetNode();
    const DisplayList drawn = DisplayList::OfStage();
    const DisplayItem* earnedOn = drawn.HitAt(origin);
    const Ref<Canvas> own = GetNode().Get<Canvas>();
    // The order must be strictly higher. A hit on the HUD's own level, or no hit at all, keeps the
    // widget in the HUD's layer.
    return earnedOn && own && earnedOn->state.sorting > own->GetSorting() ? _overScreens
                                                                          : Ref<Node>(&GetNode());
}

void HudFlyingWidgetView::Inject(Injector& inject) {
    BaseHudView::Inject(inject);
    inject(_flyingWidgetPool);
}

void HudFlyingWidgetView::OnDestroy() {
    if (_flyingWidgetPool)
        _flyingWidgetPool->Cleanup();
}

// Only prepares the widget at its starting point. Flying it and giving it back are left to the
// caller.
Task<Ref<FlyingWidget>> HudFlyingWidgetView::CreateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos,
                                                                     CancellationToken token) {
    const Ref<FlyingWidget> widget = _flyingWidgetPool->Create();
    widget->UnderTransform(LayerFor(startScreenPos)).From(startScreenPos);
    co_return co_await widget->WithItem(item, token);
}

Task<> HudFlyingWidgetView::FlyAndRelease(Ref<FlyingWidget> widget, CancellationToken token) {
    // Every way out gives the widget back, so that none is left on the screen and the counters that wait
    // for it are told; a cancellation or an error is then passed on.
    try {
        co_await widget->Animate(token);
        // Catches a cancellation that Animate finished without noticing, so the caller does not
        // take it for a completed flight.
        token.ThrowIfCancelled();
    } catch (...) {
        if (widget)
            widget->ReleaseWidget();
        throw;
    }
    widget->ReleaseWidget();
}

Task<> HudFlyingWidgetView::AnimateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos,
                                                     CancellationToken token) {
    const Ref<FlyingWidget> widget = _flyingWidgetPool->Create();
    widget->UnderTransform(LayerFor(startScreenPos)).From(startScreenPos);
    // The widget is out of the pool while its sprite loads, so a failure has to give it back here.
    // FlyAndRelease stays outside the try because it does its own release, and a second one would
    // return the widget twice.
    try {
        co_await widget->WithItem(item, token);
    } catch (...) {
        if (widget)
            widget->ReleaseWidget();
        throw;
    }
    co_await FlyAndRelease(widget, token);
}

Task<> HudFlyingWidgetView::AnimateFlyingWidgetAsync(ItemInfo item, std::string itemText, Vec2 startScreenPos,
                                                     CancellationToken token) {
    const Ref<FlyingWidget> widget = _flyingWidgetPool->Create();
    // The name can be set first, as WithItem touches only the picture, the quantity and the
    // destination.
    widget->WithNameText(itemText).UnderTransform(LayerFor(startScreenPos)).From(startScreenPos);
    try {
        co_await widget->WithItem(item, token);
    } catch (...) {
        if (widget)
            widget->ReleaseWidget();
        throw;
    }
    co_await FlyAndRelease(widget, token);
}

Task<> HudFlyingWidgetView::AnimateFlyingWidgetAsync(SpritePtr sprite, std::string itemText,
                                                     Vec2 startScreenPos, Vec2 targetScreenPos,
                                                     CancellationToken token) {
    const Ref<FlyingWidget> widget = _flyingWidgetPool->Create();
    // There is no item here, so the caller names the target and the release broadcasts nothing.
    // Nothing is loaded either, so FlyAndRelease covers all the awaiting.
    widget->WithSprite(sprite)
        .WithQuantityText(itemText)
        .UnderTransform(LayerFor(startScreenPos))
        .From(startScreenPos)
        .To(targetScreenPos);
    co_await FlyAndRelease(widget, token);
}

// Turns a missing view into an exception. The callers below are coroutines, so it reaches whoever
// awaits their task.
Ref<HudFlyingWidgetView> HudFlyingWidgetViewController::RequireView() const {
    const Ref<HudFlyingWidgetView> view = View();
    if (!view)
        throw MissingReference("HudFlyingWidgetView is not loaded");
    return view;
}

Task<Ref<FlyingWidget>> HudFlyingWidgetViewController::CreateFlyingWidgetAsync(ItemInfo item,
                                                                               Vec2 startScreenPos,
                                                                               CancellationToken token) {
    co_return co_await RequireView()->CreateFlyingWidgetAsync(item, startScreenPos, token);
}

Task<> HudFlyingWidgetViewController::AnimateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos,
                                                               CancellationToken token) {
    co_await RequireView()->AnimateFlyingWidgetAsync(item, startScreenPos, token);
}

Task<> HudFlyingWidgetViewController::AnimateFlyingWidgetAsync(ItemInfo item, std::string itemText,
                                                               Vec2 startScreenPos, CancellationToken token) {
    co_await RequireView()->AnimateFlyingWidgetAsync(item, itemText, startScreenPos, token);
}

Task<> HudFlyingWidgetViewController::AnimateFlyingWidgetAsync(SpritePtr sprite, std::string itemText,
                                                               Vec2 startScreenPos, Vec2 targetScreenPos,
                                                               CancellationToken token) {
    co_await RequireView()->AnimateFlyingWidgetAsync(sprite, itemText, startScreenPos, targetScreenPos,
                                                     token);
}

void HudFlyingWidgetViewInstaller::Describe(Fields<HudFlyingWidgetViewInstaller>& fields) {
    fields.Add("widget", &HudFlyingWidgetViewInstaller::_flyingWidgetObject);
}

void HudFlyingWidgetViewInstaller::InstallBindings(Context& context) {
    // The scene's widget object is what the pool is bound with; HudFlyingWidgetPool then spawns
    // from that pool.
    context.Bind<engine::Pool<FlyingWidget>>(_flyingWidgetObject);
    context.Bind<HudFlyingWidgetPool>();
}

} // namespace game
