#include "game/hud/hubs/HubPanel.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"

namespace game {
namespace {

/// How far a rectangle must move to lie within another, along one axis.
float ShiftInto(float low, float high, float boundLow, float boundHigh) {
    if (high - low > boundHigh - boundLow)
        return (boundLow + boundHigh - low - high) / 2;
    if (low < boundLow)
        return boundLow - low;
    if (high > boundHigh)
        return boundHigh - high;
    return 0;
}

} // namespace

void BackButtonPanel::Describe(Fields<BackButtonPanel>& fields) {
    fields.Optional("card", &BackButtonPanel::_card);
    fields.Optional("screenMargin", &BackButtonPanel::_screenMargin);
}

void BackButtonPanel::LateUpdate() {
    if (!_camera || !_followingTransform)
        return;
    FollowOnScreen();
    const Ref<BaseHudView> hub = _card ? GetNode().GetInParents<BaseHudView>() : Ref<BaseHudView>();
    if (!hub)
        return KeepClearOfOthers();
    Rect screen = hub->GetNode().WorldRect();
    const Ref<Canvas> canvas = hub->GetNode().Get<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    screen.min += _screenMargin.min * scale;
    screen.max -= _screenMargin.max * scale;
    const Rect card = _card->WorldRect();
    Vec2 shift{ShiftInto(card.min.x, card.max.x, screen.min.x, screen.max.x),
               ShiftInto(card.min.y, card.max.y, screen.min.y, screen.max.y)};
    shift += ShiftOffFollowed({card.min + shift, card.max + shift}, screen);
    if (shift.x != 0 || shift.y != 0)
        GetNode().SetPosition(GetNode().Position() + shift);
    // Brought onto the screen first, it then makes way for the others there without leaving it: tips of
    // things beyond the same edge would otherwise all stand at one spot of it, under what is there.
    KeepClearOfOthers(screen);
}

Vec2 BackButtonPanel::ShiftOffFollowed(const Rect& card, const Rect& screen) const {
    // Kept on the screen, a card over a thing near the top comes down onto it, and would hide the lock that
    // it asks for a key to be dragged onto: it stands beside or below the thing instead.
    std::optional<Rect> thing;
    for (const Ref<Renderer>& drawn : _followingTransform->GetAllInChildren<Renderer>())
        if (drawn->IsEnabled() && !drawn->Bounds().IsEmpty()) {
            const Rect rect = _camera->WorldToScreen().Bounds(drawn->Bounds());
            thing = thing ? thing->Including(rect) : rect;
        }
    if (!thing || !card.Overlaps(*thing))
        return {};
    const std::array<Rect, 1> areas{*thing};
    return KeepClear::ShiftClear(card, areas, screen);
}

void BackButtonPanel::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject.Optional(_backButtonProvider);
    inject.Optional(_audioController);
}

void BackButtonPanel::OnEnable() {
    if (_backButtonProvider && !_registered) {
        _backButtonProvider->RegisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = true;
    }
}

void BackButtonPanel::OnDisable() {
    if (_backButtonProvider && _registered) {
        _backButtonProvider->UnregisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = false;
    }
}

void BackButtonPanel::HandleBackButtonPressed() {
    PlayBackSounds();
    // Through the hub, so that its blocker goes too and the entity hears that its panel has closed.
    if (const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>())
        hub->HideHUD();
    else
        GetNode().SetActive(false);
}

void BackButtonRegistration::Enable(const Ref<BackButtonProvider>& provider,
                                    const Ref<IBackButtonConsumer>& consumer) {
    if (provider && !_registered) {
        provider->RegisterForBackbuttonCalls(consumer);
        _registered = true;
    }
}

void BackButtonRegistration::Disable(const Ref<BackButtonProvider>& provider,
                                     const Ref<IBackButtonConsumer>& consumer) {
    if (provider && _registered) {
        provider->UnregisterForBackbuttonCalls(consumer);
        _registered = false;
    }
}

} // namespace game
