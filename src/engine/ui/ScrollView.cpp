#include "engine/ui/ScrollView.h"

#include "engine/task/Clock.h"
#include "engine/ui/LineLayout.h"

namespace engine {
namespace {

const RegisterComponent<ScrollView> REGISTERED;

constexpr float WHEEL_STEP = 140;
/// The furthest that a drag can pull the content past its end.
constexpr float GIVE = 140;
constexpr float MIN_THUMB = 0.12f;
constexpr float REST_SPEED = 5;
/// Nearer than this to where a row of whole cards comes to rest, it is there.
constexpr float SETTLED = 0.5f;
// Rates of exponential decay, per second.
constexpr float FRICTION = 3;
constexpr float SPRING = 14;
constexpr float EDGE_FRICTION = 40;
constexpr float WHEEL_EASE = 18;
constexpr float VELOCITY_MEMORY = 20;

float Decayed(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

} // namespace

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Include<Control>();
    fields.Add("content", &ScrollView::_content);
    fields.Optional("axes", &ScrollView::_axes);
    fields.Optional("thumb", &ScrollView::_thumb);
    fields.Optional("wholeCards", &ScrollView::_wholeCards);
}

Vec2 ScrollView::NormalisedPosition() const {
    const Rect limits = Limits();
    const Vec2 position = _content->LocalPosition();
    return {InverseLerp(limits.max.x, limits.min.x, position.x),
            1 - InverseLerp(limits.min.y, limits.max.y, position.y)};
}

void ScrollView::SetNormalisedPosition(Vec2 position) {
    LayOutFromTop();
    const Rect limits = Limits();
    JumpTo(limits.max - limits.Size() * position);
    _held = Held{position, limits, _content->LocalPosition()};
}

void ScrollView::SetHorizontalPosition(float position) {
    SetNormalisedPosition({position, NormalisedPosition().y});
}

void ScrollView::SetVerticalPosition(float position) {
    SetNormalisedPosition({NormalisedPosition().x, position});
}

void ScrollView::CentreOn(const Node& node) {
    LayOutFromTop();
    const Vec2 centre = Window().WorldToLocal(node.WorldRect().Centre());
    JumpTo(_content->LocalPosition() + Window().LocalRect().Centre() - centre);
}

float ScrollView::WholeCardsPosition(float position) {
    LayOutFromTop();
    const float range = Limits().Size().x;
    const std::optional<float> scrolled =
        range < 1 ? std::nullopt : WholeCardsScroll(std::clamp(position, 0.0f, 1.0f) * range);
    return scrolled ? *scrolled / range : position;
}

std::optional<float> ScrollView::WholeCardsScroll(float scrolled) const {
    const std::optional<Cards> cards = WholeCards();
    const float range = Limits().Size().x;
    if (!cards || range < 1)
        return std::nullopt;
    // The window holds a whole number of cards with room for the lead at each side: it shows the cards
    // whole where it begins that far before one of them.
    const float card = std::round((std::clamp(scrolled, 0.0f, range) - cards->lead) / cards->pitch);
    const float last = std::floor((range - cards->lead) / cards->pitch);
    return std::clamp(card, 0.0f, std::max(last, 0.0f)) * cards->pitch + cards->lead;
}

void ScrollView::SettleNear(float localX) {
    // How far the content is scrolled grows as it moves left.
    const float start = Limits().max.x;
    if (const std::optional<float> scrolled = WholeCardsScroll(start - localX))
        _settle = start - *scrolled;
}

bool ScrollView::IsAtRest() const {
    return !_drag && !_settle && _velocity == Vec2{} && _wheelTravel == Vec2{};
}

std::optional<ScrollView::Cards> ScrollView::WholeCards() const {
    const Ref<LineLayout> row = _content->Get<LineLayout>();
    if (!_wholeCards || _axes != ScrollAxes::Horizontal || !row)
        return std::nullopt;
    const float scale = std::abs(_content->LocalScale().x);
    std::optional<float> width;
    int count = 0;
    for (const Ref<Node>& child : _content->Children()) {
        if (!child->IsActive())
            continue;
        if (width && std::abs(child->Size().x - *width) > 0.5f)
            return std::nullopt;
        width = child->Size().x;
        ++count;
    }
    if (!width || count < 2)
        return std::nullopt;
    const Insets& padding = row->Padding();
    const float spacing = row->Spacing();
    // Beside a card whole, the window shows the row's padding, or the gap between cards where it is less.
    const float margin = std::max(std::min({padding.left, padding.right, spacing}), 0.0f) * scale;
    const float length =
        (padding.left + padding.right + static_cast<float>(count) * (*width + spacing) - spacing) * scale;
    return Cards{(*width + spacing) * scale, padding.left * scale - margin, margin, spacing * scale, length};
}

void ScrollView::BeforeChildren() {
    if (!_wholeCards)
        return;
    Node& window = Window();
    if (!_windowOffsets)
        _windowOffsets.emplace(window.OffsetMin(), window.OffsetMax());
    auto [low, high] = *_windowOffsets;
    // The room that the window would have, less what it takes to show the cards whole, is left beside it.
    const float room = GetNode().Size().x - low.x + high.x;
    if (const std::optional<Cards> cards = WholeCards(); cards && cards->length > room) {
        const float shown =
            std::max(std::floor((room - 2 * cards->margin + cards->gap) / cards->pitch), 1.0f);
        const float needed = shown * cards->pitch - cards->gap + 2 * cards->margin;
        if (needed < room) {
            const float beside = std::floor((room - needed) / 2);
            low.x += beside;
            high.x -= beside;
        }
    }
    if (window.OffsetMin() != low || window.OffsetMax() != high)
        window.SetOffsets(low, high);
}

void ScrollView::LayOutFromTop() {
    // The window's size follows the nodes above it, such as a panel that narrows in a narrow window: laid
    // out from here alone, the position would be taken in a window that is about to change, and lost.
    Ref<Node> top = Ref(&GetNode());
    while (top->Parent())
        top = top->Parent();
    RebuildLayout(*top);
}

void ScrollView::StopMovement() {
    _velocity = _wheelTravel = {};
    _settle.reset();
}

void ScrollView::OnPointerDown(const PointerEventPtr&) {
    StopMovement();
    // Caught in its throw, a row of whole cards still comes to rest on whole cards, unless a drag follows.
    if (_axes == ScrollAxes::Horizontal)
        SettleNear(_content->LocalPosition().x);
}

bool ScrollView::AcceptsDrag(const PointerEvent& event) const {
    if (!IsUsable())
        return false;
    // A drag across this view's direction belongs to the view around it, if there is one.
    const Vec2 travel = glm::abs(event.position - event.pressPosition);
    const Ref<Node> parent = GetNode().Parent();
    return Freedom()[travel.x > travel.y ? 0 : 1] > 0 || !parent || !parent->GetInParents<ScrollView>();
}

void ScrollView::OnBeginDrag(const PointerEventPtr& event) {
    StopMovement();
    _drag = event;
    _lastPosition = _content->LocalPosition();
    _grip = _lastPosition - Window().WorldToLocal(event->pressPosition);
}

void ScrollView::OnDrag(const PointerEventPtr& event) {
    if (event != _drag)
        return;
    const Vec2 wanted = Window().WorldToLocal(event->position) + _grip;
    const Vec2 allowed = Limits().ClosestPoint(wanted);
    const Vec2 excess = wanted - allowed;
    MoveTo(allowed + excess * GIVE / (glm::abs(excess) + 2 * GIVE));
}

void ScrollView::OnEndDrag(const PointerEventPtr& event) {
    if (event != _drag)
        return;
    _drag = nullptr;
    // A row of whole cards let go comes to rest on whole cards: where the throw would have glided to, as
    // friction slows it, or the nearest place to that which cuts no card at either edge.
    if (_axes == ScrollAxes::Horizontal && RestsOnWholeCards()) {
        SettleNear(_content->LocalPosition().x + _velocity.x / FRICTION);
        _velocity = {};
    }
}

void ScrollView::OnScroll(const PointerEventPtr& event) {
    if (!IsUsable())
        return;
    Vec2 notches = -event->scrollDelta;
    if (_axes == ScrollAxes::Horizontal && notches.x == 0)
        notches.x = -notches.y;
    const Vec2 position = _content->LocalPosition();
    _velocity = {};
    // A row of whole cards moves a card a notch, from where it was coming to rest.
    if (const std::optional<Cards> cards = _axes == ScrollAxes::Horizontal ? WholeCards() : std::nullopt) {
        SettleNear(_settle.value_or(position.x) + notches.x * cards->pitch);
        return;
    }
    _wheelTravel =
        (Limits().ClosestPoint(position + _wheelTravel + notches * WHEEL_STEP) - position) * Freedom();
}

void ScrollView::AfterChildren() {
    if (_held) {
        if (_content->LocalPosition() != _held->placed) {
            _held.reset();
        } else if (const Rect limits = Limits(); limits != _held->limits) {
            const Vec2 position = _held->position;
            JumpTo(limits.max - limits.Size() * position);
            _held = Held{position, limits, _content->LocalPosition()};
        }
    }
    if (!_thumb)
        return;
    _thumbPosition = _content->LocalPosition();
    _thumbScale = _content->LocalScale();
    const int axis = _axes == ScrollAxes::Horizontal ? 0 : 1;
    const float range = Limits().Size()[axis];
    _thumb->SetActive(range >= 1);
    if (range < 1)
        return;
    const float window = Window().Size()[axis];
    const float length = std::max(window / (window + range), MIN_THUMB);
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    min[axis] = NormalisedPosition()[axis] * (1 - length);
    max[axis] = min[axis] + length;
    _thumb->SetAnchors(min, max);
}

void ScrollView::OnDisable() {
    _drag = nullptr;
    StopMovement();
}

void ScrollView::LateUpdate() {
    // The thumb follows the content however it was moved.
    if (_thumb && (_content->LocalPosition() != _thumbPosition || _content->LocalScale() != _thumbScale))
        MarkLayoutChanged();
    const float seconds = Time::UnscaledDelta();
    if (seconds <= 0)
        return;
    if (!_drag)
        return Glide(seconds);
    const Vec2 position = _content->LocalPosition();
    _velocity = Lerp(_velocity, (position - _lastPosition) / seconds, Decayed(VELOCITY_MEMORY, seconds));
    _lastPosition = position;
}

Vec2 ScrollView::Freedom() const {
    return {_axes != ScrollAxes::Vertical, _axes != ScrollAxes::Horizontal};
}

Rect ScrollView::Limits() const {
    const Rect window = Window().LocalRect();
    const Vec2 size = glm::max(_content->Size() * glm::abs(_content->LocalScale()), window.Size());
    const Vec2 highest = window.min + size * _content->Pivot();
    return {highest - (size - window.Size()), highest};
}

void ScrollView::JumpTo(Vec2 position) {
    StopMovement();
    _content->SetLocalPosition(
        glm::mix(_content->LocalPosition(), Limits().ClosestPoint(position), Freedom()));
    MarkLayoutChanged();
}

void ScrollView::MoveTo(Vec2 position) {
    const Vec2 step = (position - _content->LocalPosition()) * Freedom();
    if (glm::length(step) < 0.001f)
        return;
    _content->SetAnchoredPosition(_content->AnchoredPosition() + step);
    MarkLayoutChanged();
    OnScrolled.Raise(NormalisedPosition());
}

void ScrollView::Glide(float seconds) {
    if (_settle) {
        Vec2 position = _content->LocalPosition();
        const float left = *_settle - position.x;
        if (std::abs(left) < SETTLED) {
            position.x = *_settle;
            _settle.reset();
        } else {
            position.x += left * Decayed(SPRING, seconds);
        }
        return MoveTo(position);
    }
    const Vec2 wheelStep = _wheelTravel * Decayed(WHEEL_EASE, seconds);
    _wheelTravel -= wheelStep;
    const Vec2 position = _content->LocalPosition() + wheelStep + _velocity * seconds;
    const Vec2 excess = position - Limits().ClosestPoint(position);
    for (int axis : {0, 1})
        _velocity[axis] *= 1 - Decayed(excess[axis] == 0 ? FRICTION : EDGE_FRICTION, seconds);
    if (glm::length(_velocity) < REST_SPEED)
        _velocity = {};
    MoveTo(position - excess * Decayed(SPRING, seconds));
}

} // namespace engine
