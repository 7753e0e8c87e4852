/*
 * Moves a widget through four timed stages: a rise with a fade-in, a pause, a bowed flight to the
 * target and a fade-out. The chained setters prepare the picture, the texts, the parent and both
 * end points; Animate then takes the node's present position as its start, so it has to run last.
 * Destroying the node afterwards is left to the caller.
 */
#include "game/world/effects/FlyingWidgetWorldspace.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/WorldText.h"

#include <numbers>

namespace game {
namespace {

const RegisterComponent<FlyingWidgetWorldspace> REGISTERED;

} // namespace

void FlyingWidgetWorldspace::Describe(Fields<FlyingWidgetWorldspace>& fields) {
    fields.Add("image", &FlyingWidgetWorldspace::_itemImage);
    fields.Optional("name", &FlyingWidgetWorldspace::_itemName);
    fields.Optional("quantity", &FlyingWidgetWorldspace::_itemQuantity);
    fields.Optional("raiseSeconds", &FlyingWidgetWorldspace::_raiseSeconds);
    fields.Optional("waitSeconds", &FlyingWidgetWorldspace::_waitSeconds);
    fields.Optional("flySeconds", &FlyingWidgetWorldspace::_flySeconds);
    fields.Optional("fadeOutSeconds", &FlyingWidgetWorldspace::_fadeOutSeconds);
    fields.Optional("curveAmount", &FlyingWidgetWorldspace::_curveAmount);
    fields.Optional("raiseUpOffset", &FlyingWidgetWorldspace::_raiseUpOffset);
    fields.Optional("hiddenColor", &FlyingWidgetWorldspace::_hiddenColor);
    fields.Optional("showingColor", &FlyingWidgetWorldspace::_showingColor);
}

FlyingWidgetWorldspace& FlyingWidgetWorldspace::WithSprite(SpritePtr sprite) {
    if (sprite)
        _itemImage->SetSprite(std::move(sprite));
    return *this;
}

FlyingWidgetWorldspace& FlyingWidgetWorldspace::WithQuantityText(const std::string& text) {
    // The text is an optional field, so a template without one ignores the call.
    if (_itemQuantity) {
        _itemQuantity->SetText(text);
        _itemQuantity->GetNode().SetActive(!text.empty());
    }
    return *this;
}

FlyingWidgetWorldspace& FlyingWidgetWorldspace::WithNameText(const std::string& text) {
    if (_itemName) {
        _itemName->SetText(text);
        _itemName->GetNode().SetActive(!text.empty());
    }
    return *this;
}

FlyingWidgetWorldspace& FlyingWidgetWorldspace::UnderTransform(const Ref<Node>& parent) {
    // Keeps the local transform, so the world position may change here; From has to follow it.
    GetNode().SetParent(parent, Keep::Local);
    return *this;
}

FlyingWidgetWorldspace& FlyingWidgetWorldspace::From(Vec2 position) {
    GetNode().SetPosition(position);
    return *this;
}

FlyingWidgetWorldspace& FlyingWidgetWorldspace::To(Vec2 target) {
    _targetPos = target;
    return *this;
}

void FlyingWidgetWorldspace::Validate() const {
    if (!_targetPos)
        throw std::logic_error("Target position not set for flying widget");
}

void FlyingWidgetWorldspace::ReleaseWidget() {
    WithNameText({});
    WithQuantityText({});
}

// Turns the straight path by a quarter and scales it, so the bow grows with the distance: a path
// 100 long at an amount of 0.25 gives a vector 25 long. The turn changes sign with the target's
// height, which makes flights up and flights down lean to the same side.
Vec2 FlyingWidgetWorldspace::CurveFor(Vec2 raised, Vec2 target, float curveAmount) {
    const Vec2 path = target - raised;
    return Rotated(path, target.y > raised.y ? 90.0f : -90.0f) * curveAmount;
}

void FlyingWidgetWorldspace::SetColours(Color color, bool withName) {
    _itemImage->SetColor(color);
    if (_itemQuantity)
        _itemQuantity->SetColor(color);
    if (_itemName && withName)
        _itemName->SetColor(color);
}

Task<> FlyingWidgetWorldspace::Animate(CancellationToken token) {
    // Checked before anything moves or changes colour, since the target is dereferenced below.
    Validate();
    token = token | DestroyToken();
    // The rise, the flight and the fade go by the clock of the world, the pause by the game's.
    SetColours(_hiddenColor, true);
    _startTime = Time::SinceStartup();
    const Vec2 p0 = GetNode().Position();
    const Vec2 p1 = p0 + _raiseUpOffset;
    const Vec2 p2 = *_targetPos;
    // A raise time of 0 skips the loop, so the division inside never meets it. The lines after the
    // loop set the exact end position and colour in either case.
    while (Time::SinceStartup() < _startTime + _raiseSeconds) {
        const float t =
            std::clamp(static_cast<float>((Time::SinceStartup() - _startTime) / _raiseSeconds), 0.0f, 1.0f);
        GetNode().SetPosition(p0 + (p1 - p0) * t);
        SetColours(Lerp(_hiddenColor, _showingColor, t), true);
        co_await NextFrame(token);
    }
    GetNode().SetPosition(p1);
    SetColours(_showingColor, true);
    co_await Delay(_waitSeconds, token);

    _startTime = Time::SinceStartup();
    const Vec2 curve = CurveFor(p1, p2, _curveAmount);
    while (Time::SinceStartup() < _startTime + _flySeconds) {
        const float r = static_cast<float>((Time::SinceStartup() - _startTime) / _flySeconds);
        const float t = std::clamp(r, 0.0f, 1.0f);
        // The first part runs straight from p1 to p2 and the sine adds the bow: nothing at r = 0
        // and r = 1, the whole curve at r = 0.5.
        GetNode().SetPosition(p1 + (p2 - p1) * t + curve * std::sin(std::numbers::pi_v<float> * r));
        co_await NextFrame(token);
    }

    _startTime = Time::SinceStartup();
    while (Time::SinceStartup() < _startTime + _fadeOutSeconds) {
        const float t =
            std::clamp(static_cast<float>((Time::SinceStartup() - _startTime) / _fadeOutSeconds), 0.0f, 1.0f);
        // The name is left out of this fade and keeps its colour until ReleaseWidget hides it.
        SetColours(Lerp(_showingColor, _hiddenColor, t), false);
        co_await NextFrame(token);
    }
}

} // namespace game
