#include "game/tutorial/SoftGuidanceView.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/creatures/camera/CameraController.h"
#include "game/hud/hubs/KeyGuidance.h"
#include "game/tutorial/SoftGuidance.h"

namespace game {
namespace {

const RegisterComponent<SoftGuidanceView> REGISTERED;

constexpr float TEXT_FADE_SECONDS = 0.3f;
constexpr float EDGE_TOLERANCE = 0.001f;

} // namespace

void SoftGuidanceView::Describe(Fields<SoftGuidanceView>& fields) {
    fields.Add("posParent", &SoftGuidanceView::_posParent);
    fields.Add("animationObj", &SoftGuidanceView::_animationObj);
    fields.Add("text", &SoftGuidanceView::_softGuidanceText);
    fields.Add("uiArrow", &SoftGuidanceView::_uiArrow);
    fields.Add("offScreenArrow", &SoftGuidanceView::_offScreenArrow);
    fields.Add("safeBoundary", &SoftGuidanceView::_safeBoundary);
    fields.Optional("offScreenInset", &SoftGuidanceView::_offScreenInset);
    fields.Optional("textBoundary", &SoftGuidanceView::_textBoundary);
}

void SoftGuidanceView::Inject(Injector& inject) {
    inject(_softGuidanceSettings);
    inject.Optional(_cameraController);
    inject.Optional(_keyGuidanceController);
}

Vec2 SoftGuidanceView::ToScreen(Vec2 worldPoint) const {
    if (_cameraController)
        return _cameraController->WorldToScreenPoint(worldPoint);
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

void SoftGuidanceView::SetSoftGuidancePositionFromWorld(const Ref<Node>& target) {
    _currentBondTransform = target;
    _shouldFollowPos = true;
    PlaceAt(ToScreen(target->Position()));
    StartBounceAnimation();
}

void SoftGuidanceView::PlaceAt(Vec2 screenPoint) {
    _posParent->SetPosition(screenPoint);
    // A close camera would lift the text off the top of the screen, or behind the HUD's counters: it stays
    // inside, while the edge arrow still tells of targets that are out of sight.
    const Ref<Node> bubble = _animationObj->FindDescendant("Bubble");
    const Rect text = (bubble ? bubble : _animationObj)->WorldRect();
    const Rect screen = (_textBoundary ? _textBoundary : _safeBoundary)->WorldRect();
    Vec2 shift{};
    if (text.max.y > screen.max.y)
        shift.y = screen.max.y - text.max.y;
    if (text.min.x < screen.min.x)
        shift.x = screen.min.x - text.min.x;
    else if (text.max.x > screen.max.x)
        shift.x = screen.max.x - text.max.x;
    _posParent->SetPosition(screenPoint + shift);
}

void SoftGuidanceView::SetSoftGuidancePositionFromCanvas(Vec2 position) {
    _bounceTween.Kill();
    _bounceTween = {};
    _shouldFollowPos = false;
    _offScreenArrow->SetActive(false);
    _posParent->SetPosition(position);
    StartBounceAnimation();
}

void SoftGuidanceView::SetSoftGuidanceText(std::string text) {
    _softGuidanceText->SetText(std::move(text));
}

void SoftGuidanceView::ShowUIArrow(bool active) {
    _uiArrow->GetNode().SetActive(active);
}

void SoftGuidanceView::SetSoftGuidanceTextAlignmentUI(bool isUI) {
    _softGuidanceText->SetAlign(isUI ? TextAlign::Right : TextAlign::Center);
}

void SoftGuidanceView::SetHiddenByCaller(bool hidden) {
    _hiddenByCaller = hidden;
    SetVisibility(!hidden);
}

void SoftGuidanceView::SetVisibility(bool visible) {
    _posParent->SetActive(visible);
    if (!visible)
        _offScreenArrow->SetActive(false);
}

void SoftGuidanceView::StopBounceAnimation() {
    _bounceTween.Kill();
    _bounceTween = {};
    _fadeTween.Kill();
    _fadeTween = Tweens::Fade(_softGuidanceText, 0, TEXT_FADE_SECONDS);
}

void SoftGuidanceView::StartBounceAnimation() {
    StopBounceAnimation();
    _fadeTween.Kill();
    _fadeTween = Tweens::Fade(_softGuidanceText, 1, TEXT_FADE_SECONDS).From(0);
    const SoftGuidanceSettings& settings = *_softGuidanceSettings;
    _bounceTween = Tweens::Sequence(this)
                       .Append(Tweens::PunchPosition(_animationObj, {0, settings.TextPunchAmount},
                                                     settings.TextPunchDuration, settings.TextVibrato,
                                                     settings.TextElasticity)
                                   .With(settings.TextPunchEase))
                       .AppendInterval(settings.TextBouncyAnimationInterval)
                       .Loops(Tween::FOREVER);
}

void SoftGuidanceView::LateUpdate() {
    if (!_shouldFollowPos || !_currentBondTransform) {
        _offScreenArrow->SetActive(false);
        return;
    }
    if (_keyGuidanceController && _keyGuidanceController->IsViewActive()) {
        SetVisibility(false);
        return;
    }
    if (_hiddenByCaller) {
        SetVisibility(false);
        return;
    }
    SetVisibility(true);
    const Vec2 screenPoint = ToScreen(_currentBondTransform->Position());
    PlaceAt(screenPoint);
    UpdateOffScreenArrow(screenPoint);
}

void SoftGuidanceView::UpdateOffScreenArrow(Vec2 screenPoint) {
    const Vec2 local = _safeBoundary->WorldToLocal(screenPoint);
    const Vec2 centre = _safeBoundary->WorldToLocal(Screen::Size() * 0.5f);
    const Rect rect = _safeBoundary->LocalRect();
    const bool inside =
        rect.min.x <= local.x && local.x < rect.max.x && rect.min.y <= local.y && local.y < rect.max.y;
    if (inside) {
        _offScreenArrow->SetActive(false);
        return;
    }
    _offScreenArrow->SetActive(true);
    Vec2 direction = local - centre;
    if (glm::dot(direction, direction) < 0.0001f)
        direction = {0, 1};
    direction = Normalised(direction);
    const Vec2 hit = GetRayRectIntersection(centre, direction, rect);
    Vec2 place = hit - direction * std::abs(_offScreenInset);
    place = {std::clamp(place.x, rect.min.x, rect.max.x), std::clamp(place.y, rect.min.y, rect.max.y)};
    _offScreenArrow->SetPosition(_safeBoundary->LocalToWorld(place));
    _offScreenArrow->SetLocalRotation(AngleOf(direction) + 90);
}

Vec2 SoftGuidanceView::GetRayRectIntersection(Vec2 origin, Vec2 direction, const Rect& rect) {
    std::optional<Vec2> best;
    const auto consider = [&](float t) {
        const Vec2 point = origin + direction * t;
        if (!best || glm::dot(point - origin, point - origin) < glm::dot(*best - origin, *best - origin))
            best = point;
    };
    constexpr float TINY = 8 * std::numeric_limits<float>::min();
    if (std::abs(direction.x) > TINY)
        for (const float edge : {rect.min.x, rect.max.x}) {
            const float t = (edge - origin.x) / direction.x;
            const float y = origin.y + direction.y * t;
            if (t > 0 && y >= rect.min.y - EDGE_TOLERANCE && y <= rect.max.y + EDGE_TOLERANCE)
                consider(t);
        }
    if (std::abs(direction.y) > TINY)
        for (const float edge : {rect.min.y, rect.max.y}) {
            const float t = (edge - origin.y) / direction.y;
            const float x = origin.x + direction.x * t;
            if (t > 0 && x >= rect.min.x - EDGE_TOLERANCE && x <= rect.max.x + EDGE_TOLERANCE)
                consider(t);
        }
    return best.value_or(origin);
}

Task<> SoftGuidanceViewController::ShowSoftGuidanceFromWorldAsync(Ref<Node> target, std::string guidanceText,
                                                                  CancellationToken token) {
    if (!IsLoaded())
        co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<SoftGuidanceView> view = View();
    if (!view || !target)
        co_return;
    view->SetHiddenByCaller(_hiddenByCaller);
    view->SetSoftGuidancePositionFromWorld(target);
    view->SetSoftGuidanceText(std::move(guidanceText));
}

Task<> SoftGuidanceViewController::ShowSoftGuidanceFromCanvasAsync(Vec2 targetPosition,
                                                                   std::string guidanceText,
                                                                   CancellationToken token) {
    if (!IsLoaded())
        co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<SoftGuidanceView> view = View();
    if (!view)
        co_return;
    view->SetHiddenByCaller(_hiddenByCaller);
    view->SetSoftGuidancePositionFromCanvas(targetPosition);
    view->SetSoftGuidanceText(std::move(guidanceText));
}

void SoftGuidanceViewController::HideSoftGuidance() {
    if (const Ref<SoftGuidanceView> view = View()) {
        view->StopBounceAnimation();
        UnloadView().Forget();
    }
}

void SoftGuidanceViewController::SetVisibility(bool visible) {
    _hiddenByCaller = !visible;
    if (const Ref<SoftGuidanceView> view = View())
        view->SetHiddenByCaller(_hiddenByCaller);
}

void SoftGuidanceViewController::SetSoftGuidanceTextAlignmentUI(bool isUI) {
    if (const Ref<SoftGuidanceView> view = View())
        view->SetSoftGuidanceTextAlignmentUI(isUI);
}

void SoftGuidanceViewController::ShowUIArrow(bool active) {
    if (const Ref<SoftGuidanceView> view = View())
        view->ShowUIArrow(active);
}

} // namespace game
