/*
 * Checks grid path finding and the path object that hands out cells to a walker. The finder asks
 * callbacks which cells exist, which are blocked and what a step costs extra. Route turns each
 * result into one string of cells and total cost, so a single comparison covers both.
 */
#include "extensions/diagnostics/Gizmos.h"
#include "extensions/navigation/NavigationPath.h"
#include "extensions/navigation/NavigationPathFinder.h"

#include <gmock/gmock.h>

namespace extensions {
namespace {

class PathFinder : public testing::Test {
protected:
    void SetUp() override {
        finder.isValidCoord = [](GridPosition c) { return c.x >= 0 && c.x < 5 && c.y >= 0 && c.y < 5; };
        // Reads walls at the time of the search, so a test can change them between two calls to
        // Route.
        finder.isBlocked = [this](GridPosition cell) { return walls.contains(cell); };
    }

    std::string Route(GridPosition start, GridPosition dest) {
        const auto path = finder.FindPath(start, dest);
        if (!path)
            return "none";
        std::string text;
        for (const NavigationNode& node : *path)
            text += node.position.ToString();
        // The first node is the start, and it carries the cost of the whole route.
        return text + std::to_string(path->front().cost);
    }

    NavigationPathFinder finder;
    std::unordered_set<GridPosition> walls;
};

TEST_F(PathFinder, WalksRoundWallsButMayStartInOne) {
    EXPECT_EQ(Route({0, 0}, {2, 0}), "(0,0)(1,0)(2,0)20");
    EXPECT_EQ(Route({2, 2}, {2, 2}), "(2,2)0");
    walls = {{0, 0}, {1, 0}};
    // A blocked start is allowed, but a blocked destination is not, as the reverse route shows.
    // The detour takes four steps of 10.
    EXPECT_EQ(Route({0, 0}, {2, 0}), "(0,0)(0,1)(1,1)(2,1)(2,0)40");
    EXPECT_EQ(Route({2, 0}, {0, 0}), "none");
    walls.insert({0, 1});
    EXPECT_EQ(Route({0, 0}, {2, 0}), "none");
    EXPECT_EQ(Route({9, 0}, {2, 0}), "none");
}

TEST_F(PathFinder, PricesDiagonals) {
    finder.allowDiagonals = true;
    // A diagonal step costs 10 like a straight one, until heavyDiagonals raises it to 14.
    EXPECT_EQ(Route({0, 0}, {2, 2}), "(0,0)(1,1)(2,2)20");
    EXPECT_EQ(finder.GetArea({2, 2}, 10, 10).size(), 8u);
    finder.heavyDiagonals = true;
    EXPECT_EQ(Route({0, 0}, {2, 2}), "(0,0)(1,1)(2,2)28");
    // With a reach of 10, diagonals at 14 are too dear. Only straight neighbours remain, and the
    // cell at the edge has three of them.
    EXPECT_EQ(finder.GetArea({0, 2}, 10, 10), (std::vector<GridPosition>{{0, 1}, {0, 3}, {1, 2}}));
}

TEST_F(PathFinder, AsksForExtraCostsInWalkingOrder) {
    // A step to the right costs 10 + 489 = 499 and is accepted, while one to the left reaches 500
    // and is not. Swapping from and to would exchange the two results.
    finder.customHeuristicCost = [](GridPosition from, GridPosition to) { return to.x > from.x ? 489 : 490; };
    EXPECT_EQ(Route({0, 0}, {1, 0}), "(0,0)(1,0)499");
    EXPECT_EQ(Route({1, 0}, {0, 0}), "none");
}

TEST_F(PathFinder, GivesUpOnAnEndlessSearch) {
    // The row has no end, and the wall cuts off the destination, so only the step limit can stop
    // this search.
    finder.isValidCoord = [](GridPosition cell) { return cell.y == 0; };
    walls = {{1, 0}};
    EXPECT_EQ(Route({0, 0}, {2, 0}), "none");
    EXPECT_EQ(std::ssize(finder.ClosedSet()), NavigationPathFinder::MAX_STEPS);
}

TEST(NavigationPath, HandsOutItsCellsOnce) {
    NavigationPath path(std::vector<engine::Vec2Int>{{1, 2}});
    path.PrependPoint({0, 2});
    EXPECT_EQ(path.GetNextPoint(), engine::Vec2Int(0, 2));
    EXPECT_EQ(path.GetNextPoint(), path.PeekDestination());
    // A path that is used up gives (0,0), which is also a valid cell, so callers must ask
    // HasNextPoint first.
    EXPECT_EQ(path.GetNextPoint(), engine::Vec2Int(0, 0));
    EXPECT_FALSE(path.HasNextPoint());

    // Handing out cells does not remove them: both are still there to be stripped, and the third
    // call finds none.
    path.StripLastPoint();
    path.StripLastPoint();
    EXPECT_THROW(path.StripLastPoint(), std::out_of_range);
    EXPECT_THROW(path.PeekDestination(), std::out_of_range);
}

TEST(NavigationPath, DrawsInGreenAndRestoresTheColour) {
    std::vector<GizmoShape> lines;
    Gizmos::SetViewer([&](const GizmoShape& shape) { lines.push_back(shape); });
    const engine::Color before = Gizmos::Colour();
    NavigationPath(std::vector<engine::Vec2Int>{{0, 0}, {1, 0}, {1, 1}}).Draw();
    // The viewer is shared and refers to the local list, so it must be taken out before the test
    // ends.
    Gizmos::SetViewer(nullptr);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].colour, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(Gizmos::Colour(), before);
}

} // namespace
} // namespace extensions
