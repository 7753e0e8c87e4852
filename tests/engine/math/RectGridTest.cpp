/*
 * Compares RectGrid with a plain check of every rectangle, over many random changes. The test
 * keeps its own list of rectangles and of which have gone, and applies each change to both the
 * list and the grid. After each batch of changes it asks the grid about a random area and holds
 * the answer against the list.
 */
#include "engine/math/RectGrid.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

using RectGridTest = EngineTest;

// The comparisons are strict, so rectangles that only touch at an edge share nothing, and neither
// does one without width or height. For example, x ranges 0 to 10 and 10 to 20 give 10 > 10, which
// is false.
bool SharesInside(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

Rect RandomRect() {
    // Mostly small ones over the grid, and some beyond it, very wide, empty or not a number.
    const Vec2 at{Random::Range(-1500.0f, 2500.0f), Random::Range(-900.0f, 1900.0f)};
    switch (Random::Range(0, 10)) {
    case 0: return {at, at + Vec2(Random::Range(500.0f, 4000.0f), Random::Range(300.0f, 3000.0f))};
    // Scaling the position throws most of these far outside the grid: (500, 300) becomes (10000,
    // 6000), while the grid ends at (2000, 1200).
    case 1: return {at * 20.0f, at * 20.0f + Vec2(50, 50)};
    case 2: return {at, at};
    case 3: return Random::Range(0, 10) == 0 ? Rect{at, {std::nanf(""), at.y}} : Rect{at, at + Vec2(40, 30)};
    default: return {at, at + Vec2(Random::Range(10.0f, 300.0f), Random::Range(10.0f, 150.0f))};
    }
}

// The grid finds, in order, every rectangle that shares some of its inside with the one asked about, as a
// look at each would, while the rectangles move and go.
TEST_F(RectGridTest, ACrowdThatMovesIsFoundAsALookAtEachWouldFindIt) {
    RectGrid grid;
    grid.Reset({{-1000, -600}, {2000, 1200}}, 120);
    std::vector<Rect> rects;
    std::vector<bool> gone;
    for (int i = 0; i < 400; ++i) {
        rects.push_back(RandomRect());
        gone.push_back(false);
        // The grid is addressed by the order of adding, so `rects`, `gone` and the grid must grow
        // in step for an index to mean the same in each.
        grid.Add(rects.back());
    }
    std::vector<uint32_t> found;
    int shared = 0;
    for (int round = 0; round < 300; ++round) {
        for (int change = 0; change < 20; ++change) {
            // The draw can hit a rectangle that has already gone. Removing it again must do no
            // harm, and moving it must not bring it back, as `gone` is never reset.
            const size_t index = Random::Index(rects.size());
            if (Random::Range(0, 20) == 0) {
                grid.Remove(index);
                gone[index] = true;
            } else {
                // Half the draws jump anywhere; the others shift the two corners separately, so a
                // rectangle may grow, shrink or even turn inside out.
                rects[index] = Random::Range(0, 2) == 0
                                   ? RandomRect()
                                   : Rect{rects[index].min + Vec2(Random::Range(-60, 61)),
                                          rects[index].max + Vec2(Random::Range(-60, 61))};
                grid.Move(index, rects[index]);
            }
        }
        const Rect asked = RandomRect();
        // `found` is reused from round to round, so the call has to replace the earlier answer and
        // not add to it.
        grid.Near(asked, found);
        // Strictly rising indices mean no duplicates, and the binary search below depends on the
        // order.
        EXPECT_TRUE(std::ranges::is_sorted(found) && std::ranges::adjacent_find(found) == found.end())
            << round;
        // A rectangle that is found without sharing any inside passes: the grid may name too many,
        // but never one that has gone, and it may not miss one that shares.
        for (size_t i = 0; i < rects.size(); ++i) {
            const bool isFound = std::ranges::binary_search(found, static_cast<uint32_t>(i));
            if (gone[i])
                EXPECT_FALSE(isFound) << round << ": " << i << " has gone";
            else if (SharesInside(rects[i], asked)) {
                EXPECT_TRUE(isFound) << round << ": " << i;
                ++shared;
            }
        }
    }
    EXPECT_GT(shared, 300) << "the crowd overlaps what is asked about often enough to say something";
}

} // namespace
