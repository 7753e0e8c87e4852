#pragma once

#include "game/Prelude.h"

#include <span>

namespace game {

/// A place that a screen keeps for the guide's panel, on a screen so full that her panel would hide some of
/// what it shows wherever else she stood, as a species' page or the book does. While she speaks over it, she
/// stands there, at the foot of the screen: what the place holds gives way, and the screen's panel, which
/// this marks, rises as far as she needs and the top of the screen lets it, so that she fits below the rest.
/// Where it still cannot rise far enough, the lists beside her place, as the book's pages of sets, end above
/// her: their foot draws in to her panel's top, so that the rows she would hide scroll out of sight below
/// that edge rather than lie under her words, and the rows above stay where they were; unless what she asks
/// the player to press lies below that edge, as the first card of a lower set beside her place.
class GuideSpot final : public Component {
public:
    static void Describe(Fields<GuideSpot>& fields);
    GuideSpot();
    ~GuideSpot() override;

    /// A spot of a screen that is on the screen now, if there is one: of several, the one of the screen in
    /// front.
    static Ref<GuideSpot> Shown();

    /// Makes way for the guide, whose panel's top stands at `top`, in screen pixels: hides what gives way,
    /// raises the screen's panel until the place's top is that high, or as far as the screen lets it, and
    /// draws the foot of what draws in up to her top, unless one of `asked`, in screen pixels, lies there.
    /// Gives where she may stand: the place, reaching from there to the screen's lower edge and to the side
    /// edge that it is nearer.
    Rect MakeRoom(float top, std::span<const Rect> asked = {});
    /// Brings back what gave way, what drew in, and the screen's panel to where it stood.
    void GiveBack();
    bool IsTaken() const { return _taken; }

private:
    void OnCreated() override;
    void OnDisable() override { GiveBack(); }
    /// The screen's panel, with its buttons and what else stands out of it, in screen pixels.
    Rect Extent() const;
    /// Draws the foot of each of `_drawsIn` up to `top` in screen pixels, or back to its own where that is
    /// below it already or where one of `asked` lies in what it would draw in from.
    void DrawIn(float top, std::span<const Rect> asked);

    /// The part of the screen's panel that she may take.
    Ref<Node> _place;
    std::vector<Ref<Node>> _givesWay;
    /// What ends above her instead, as a list that scrolls: with the foot that the scene gave each.
    std::vector<Ref<Node>> _drawsIn;
    std::vector<float> _ownFoot;
    /// Those of them that were shown when she came, to be shown again when she goes.
    std::vector<Ref<Node>> _hidden;
    /// Where the scene put the screen's panel.
    Vec2 _ownPlace{};
    bool _taken = false;
};

} // namespace game
