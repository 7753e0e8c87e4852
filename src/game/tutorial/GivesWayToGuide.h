#pragma once

#include "game/Prelude.h"

namespace engine {
class ScrollView;
}

namespace game {

/// Draws a part of a screen in from the guide's panel while she speaks over it, as the book's pages of sets
/// do: the edge that she stands over comes back to her panel's edge, and its lists keep their rows where they
/// were on the screen, so that what she points at stays where it was, and the rows that she would hide scroll
/// out of sight above her rather than lie under her. Once she has gone, it reaches out again.
class GivesWayToGuide final : public Component {
public:
    static void Describe(Fields<GivesWayToGuide>& fields);

private:
    void LateUpdate() override;
    void OnDisable() override;
    /// Draws the edges in by so many screen pixels, and scrolls the lists by as much as the top moved.
    void DrawIn(float top, float bottom);

    std::vector<Ref<ScrollView>> _lists;
    /// How far its top and its foot are drawn in now, in screen pixels.
    float _top = 0;
    float _bottom = 0;
};

} // namespace game
