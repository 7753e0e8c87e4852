#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class ScrollAxes { Vertical, Horizontal, Both };

/// Moves its content behind the content's parent, by wheel or by drag. A throw glides on, and the ends
/// give a little. Content that is smaller than the window rests where its pivot says.
class ScrollView final : public Control,
                         public ILayoutStep,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IScrollHandler {
public:
    static void Describe(Fields<ScrollView>& fields);

    Ref<Node> Content() const { return _content; }
    /// (0, 1) shows the left and the top of the content, and (1, 0) its right and bottom.
    Vec2 NormalisedPosition() const;
    /// These lay the content out first, clamp the position and stop any movement. The position holds
    /// while the content or the window changes size, as a list that is filled a frame later does, until the
    /// content is moved by anything else.
    void SetNormalisedPosition(Vec2 position);
    void SetHorizontalPosition(float position);
    void SetVerticalPosition(float position);
    /// Brings a node of the content as near to the middle as it can come.
    void CentreOn(const Node& node);
    /// For a row of cards alike that rests on whole cards: the normalised position nearest to `position` at
    /// which no card is cut at either edge of the window. Otherwise `position`. Where the game scrolls the
    /// row to show a card, it comes to rest here.
    float WholeCardsPosition(float position);
    /// Whether it is a row of cards alike that rests on whole cards: the player's drag, throw and wheel end
    /// with no card cut at either edge of the window, as the game's own scrolling does. A card is cut there
    /// only while the row moves.
    bool RestsOnWholeCards() const { return WholeCards().has_value(); }
    /// Whether nothing moves the content now: no drag, no throw gliding on, no wheel, no coming to rest.
    bool IsAtRest() const;
    void StopMovement();

    void OnPointerDown(const PointerEventPtr&) override;
    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;
    void OnScroll(const PointerEventPtr& event) override;
    void BeforeChildren() override;
    void AfterChildren() override;

    /// The player moved the content; gives the normalised position.
    Event<Vec2> OnScrolled;

private:
    void OnDisable() override;
    void LateUpdate() override;

    Node& Window() const { return *_content->Parent(); }
    /// Lays out the whole tree that the view stands in, so that its window has its final size.
    void LayOutFromTop();
    /// 1 for each axis that scrolls, and 0 for the other.
    Vec2 Freedom() const;
    /// The local positions of the content at which it fills the window.
    Rect Limits() const;
    void JumpTo(Vec2 position);
    void MoveTo(Vec2 position);
    void Glide(float seconds);
    /// Of a row that rests on whole cards, in the window's units. Empty where the content is no row of
    /// cards alike.
    struct Cards {
        /// From one card to the next.
        float pitch;
        /// How far the row is scrolled where it shows its first card whole, the margin before it.
        float lead;
        /// The room that the window shows beside a whole card at each of its edges.
        float margin;
        /// Between two cards.
        float gap;
        /// The whole row's.
        float length;
    };
    std::optional<Cards> WholeCards() const;
    /// Of a row that rests on whole cards, how far it is scrolled, in the window's units, at the place
    /// nearest `scrolled` that shows no card cut; none for any other content.
    std::optional<float> WholeCardsScroll(float scrolled) const;
    /// Has a row that rests on whole cards come to rest at the place nearest to where the content would
    /// stand at `localX`; nothing for any other content.
    void SettleNear(float localX);

    Ref<Node> _content;
    ScrollAxes _axes = ScrollAxes::Vertical;
    /// Spans the part of its parent that stands for what is in view, and hides when everything is.
    Ref<Node> _thumb;
    /// A row of cards alike, whose window narrows about its middle to show a whole number of them, so that
    /// the row can come to rest with no card cut at its edges.
    bool _wholeCards = false;
    /// The window's own offsets from its place in the view, before it narrowed.
    std::optional<std::pair<Vec2, Vec2>> _windowOffsets;

    PointerEventPtr _drag;
    /// From the pointer to the content, in the window's coordinates.
    Vec2 _grip{};
    Vec2 _lastPosition{};
    Vec2 _velocity{};
    /// The part of the wheel's turns that has yet to be travelled.
    Vec2 _wheelTravel{};
    /// Where a row that rests on whole cards is coming to rest: the content's local position across.
    std::optional<float> _settle;
    /// The content's position and scale when the thumb was last set.
    Vec2 _thumbPosition{};
    Vec2 _thumbScale{};

    /// The position that was set, the limits that it was set in, and where it put the content.
    struct Held {
        Vec2 position;
        Rect limits;
        Vec2 placed;
    };
    std::optional<Held> _held;
};

} // namespace engine
