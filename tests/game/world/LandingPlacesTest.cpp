#include "game/world/LandingPlaces.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// A gift's box around its position, as the gift's template draws it.
const Rect GIFT{{-0.85f, -0.05f}, {0.85f, 1.65f}};

Rect At(Vec2 position) {
    return {GIFT.min + position, GIFT.max + position};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

/// A view of 24 by 14 units, a pond whose water ends 4 units above its middle, the HUD's bar along the
/// top, a button at the lower left, the guide's panel along the foot and the guide beside the point where
/// the gifts come out.
LandingPlaces::Ground Pond() {
    return {.view = Rect{{-12, -7}, {12, 7}},
            .interface = {Rect{{-12, 5.5f}, {12, 7}}, Rect{{-12, -7}, {-9, -4}}, Rect{{-7, -7}, {7, -3.5f}}},
            .occupied = {Rect{{0.5f, -1}, {3.5f, 1}}},
            .isWater = [](Vec2 point) { return point.y < 4 && point.y > -12 && std::abs(point.x) < 30; }};
}

/// Each place is in the water, whole in the view, clear of the interface, of the ground's occupants, and a
/// fingertip from each other: more than two thirds of a unit, a third of a gift's width.
void ExpectFree(const LandingPlaces::Ground& ground, const std::vector<Vec2>& places) {
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(fmt::format("gift {} at {} {}", i, places[i].x, places[i].y));
        const Rect area = At(places[i]);
        EXPECT_TRUE(Inside(area, *ground.view));
        EXPECT_TRUE(ground.isWater(area.min) && ground.isWater(area.max));
        for (const Rect& part : ground.interface)
            EXPECT_FALSE(Overlap(area, part)) << "under the interface";
        for (const Rect& taken : ground.occupied)
            EXPECT_FALSE(Overlap(area, taken)) << "on the guide";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(area.Expanded({0.35f, 0.35f}), At(places[j]))) << "beside gift " << j;
    }
}

TEST(LandingPlacesTest, AHeapSpreadsIntoTheFreeWaterNearestToIt) {
    const LandingPlaces::Ground ground = Pond();
    // Six gifts of two fish, drawn within two units of where the fish were, as the group draws them.
    const std::vector<Vec2> wanted{{-1, 0}, {-0.5f, 1.5f}, {0, -1}, {1, 1}, {-2, 0.5f}, {0.5f, 0}};
    const std::vector<Vec2> places = LandingPlaces::Find(ground, GIFT, wanted);
    ASSERT_EQ(places.size(), wanted.size());
    ExpectFree(ground, places);
    EXPECT_EQ(places[0], wanted[0]) << "a free place is kept as it was drawn";
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_LT(glm::distance(places[i], wanted[i]), 6) << "gift " << i << " went far";

    // Out of a chest that no longer takes a tap, they leave the chest in sight.
    LandingPlaces::Ground chest = ground;
    chest.source = Vec2{-0.5f, 0};
    const std::vector<Vec2> around = LandingPlaces::Find(chest, GIFT, wanted);
    ExpectFree(ground, around);
    for (size_t i = 0; i < around.size(); ++i)
        EXPECT_FALSE(Overlap(At(around[i]), At(*chest.source))) << "gift " << i << " on the chest";
}

TEST(LandingPlacesTest, AGiftAtTheEdgeOrUnderTheInterfaceComesIntoClearView) {
    const LandingPlaces::Ground ground = Pond();
    const struct {
        const char* what;
        Vec2 wanted;
    } cases[] = {
        {"under the top bar, above the water", {4, 6}},
        {"half off the right edge", {11.8f, 0}},
        {"under the button at the lower left", {-10, -5.5f}},
        {"under the guide's panel", {0, -5}},
        {"on the guide", {2, -0.5f}},
    };
    for (const auto& gift : cases) {
        SCOPED_TRACE(gift.what);
        const std::vector<Vec2> wanted{gift.wanted};
        const std::vector<Vec2> places = LandingPlaces::Find(ground, GIFT, wanted);
        ExpectFree(ground, places);
        EXPECT_LT(glm::distance(places[0], gift.wanted), 5);
    }
}

// With room for three on the screen, the fourth goes to the nearest free water off it, to which the camera is
// brought when they are pointed at; with no free water at all they may touch, but never lie under the HUD.
TEST(LandingPlacesTest, WhenCrowdedTheyGoToTheNearestFreePlaceAndNeverUnderTheInterface) {
    LandingPlaces::Ground ground = Pond();
    // Three gifts side by side, with the gaps between them and the margins at the edges, are about 7.5 units
    // wide, and there is height for one row.
    ground.view = Rect{{-4, -1}, {4, 2.5f}};
    ground.interface = {Rect{{-4, 2}, {4, 2.5f}}};
    ground.occupied = {};
    const std::vector<Vec2> wanted(4, Vec2{0, 0});
    const std::vector<Vec2> places = LandingPlaces::Find(ground, GIFT, wanted);
    int inView = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const Rect area = At(places[i]);
        inView += Inside(area, *ground.view) ? 1 : 0;
        // One that does not fit lies wholly beyond the edge, not half on the screen where it looks cut off.
        EXPECT_TRUE(Inside(area, *ground.view) || !Overlap(area, *ground.view))
            << "gift " << i << " on the edge";
        EXPECT_FALSE(Overlap(area, ground.interface[0])) << "gift " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(area, At(places[j]))) << "gift " << i << " on gift " << j;
        EXPECT_LT(glm::distance(places[i], wanted[i]), 5) << "gift " << i << " is not near";
    }
    EXPECT_EQ(inView, 3);

    // A pool only large enough for one: the rest share it, clear of the bar over it.
    ground.isWater = [](Vec2 point) { return std::abs(point.x) < 1.2f && point.y > -0.5f && point.y < 2.4f; };
    ground.interface = {Rect{{-4, 1.9f}, {4, 2.5f}}};
    for (const Vec2 place : LandingPlaces::Find(ground, GIFT, wanted))
        EXPECT_FALSE(Overlap(At(place), ground.interface[0]));
}

TEST(LandingPlacesTest, OnceTheViewHasMovedOnlyTheGiftsItCutsOrCoversMoveToTheNearestFreePlace) {
    const LandingPlaces::Ground ground = Pond();
    // Where gifts lay when the camera came to rest over them: one free, one cut by the right edge, one under
    // the guide's panel, one on the guide, and one wholly beyond the view, which the camera brings to.
    const std::vector<Vec2> places{{-5, 1}, {11.5f, 0}, {0, -4}, {2, 0}, {20, 0}};
    const std::vector<Vec2> settled = LandingPlaces::Resettle(ground, GIFT, places);
    ASSERT_EQ(settled.size(), places.size());
    EXPECT_EQ(settled[0], places[0]) << "a free gift stays";
    EXPECT_EQ(settled[4], places[4]) << "a gift beyond the view stays";
    ExpectFree(ground, {settled.begin(), settled.begin() + 4});
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NE(settled[i], places[i]) << "gift " << i;
        EXPECT_LT(glm::distance(settled[i], places[i]), 6) << "gift " << i << " went far";
    }
}

// On a screen with no free room left, a gift that a press reaches where it lies stays there, near the edge or
// beside another as it is, rather than glide beyond the edge and leave the way to it pointed at; one under
// the interface still goes, wherever that is.
TEST(LandingPlacesTest, OnACrowdedScreenAGiftInReachStaysRatherThanGoOutOfSight) {
    LandingPlaces::Ground ground = Pond();
    // A narrow view with a bar along its top and a pot in the middle of its floor, which leave no free room.
    ground.view = Rect{{-2.5f, -1}, {2.5f, 2.5f}};
    ground.interface = {Rect{{-2.5f, 2}, {2.5f, 2.5f}}};
    ground.occupied = {Rect{{-1.2f, -1}, {1.2f, 0.5f}}};
    // Nearer the pot and the edge than landings keep; and half under the bar, cut by the top edge.
    const std::vector<Vec2> places{{1.6f, -0.5f}, {-1.6f, 1}};
    const std::vector<Vec2> settled = LandingPlaces::Resettle(ground, GIFT, places);
    ASSERT_EQ(settled.size(), places.size());
    EXPECT_EQ(settled[0], places[0]) << "the gift in reach went to " << settled[0].x << " " << settled[0].y;
    EXPECT_NE(settled[1], places[1]);
    EXPECT_FALSE(Overlap(At(settled[1]), ground.interface[0]));
}

} // namespace
} // namespace game
