/*
 * Checks the parts of the map that can be tried without loading the game: route finding, the table
 * of room steps, the size of the drag arrow and the timers. The routing tests build small graphs
 * by hand, in which an edge leads one way only and a node must be opened before it can be used.
 * The timer tests run real frames, because timers are looked at about every half second and not on
 * each frame.
 */
#include "engine/scene/Stage.h"
#include "game/shell/map/effects/DragEntityController.h"
#include "game/shell/map/effects/SceneChronormu.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/routing/AStar.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

/// A graph from (id, x, y, neighbours), every node open.
AStar Graph(const std::vector<std::tuple<int, Vec2, std::vector<int>>>& nodes) {
    OrderedMap<int, AStarNode> map;
    for (const auto& [id, position, neighbours] : nodes) {
        AStarNode node(id, position);
        for (const int neighbour : neighbours)
            node.Neighbors.push_back({neighbour, 0});
        map[id] = node;
    }
    // Lengths are filled in by a second pass because a node may list a neighbour that comes later.
    // With 1 at (0, 0) and 2 at (10, 0), the edge between them gets 10.
    for (auto& [id, node] : map)
        for (AStarEdge& edge : node.Neighbors)
            edge.Distance = glm::distance(node.Position, map.at(edge.NeighborId).Position);
    AStar graph(std::move(map));
    // Nodes start closed, and a search with nothing open throws, so they are all opened here.
    graph.UpdateNodeAccessibility([](Vec2) { return true; });
    return graph;
}

std::vector<int> Ids(const std::vector<AStarNode>& path) {
    std::vector<int> ids;
    for (const AStarNode& node : path)
        ids.push_back(node.ID);
    return ids;
}

TEST(RoutingTest, RoutesRunThroughTheNodesBetweenTheNearestOnes) {
    // 1 - 2 - 3 in a row, with 4 off to the side of 2 that only 2 lists.
    AStar graph = Graph({{1, {0, 0}, {2}}, {2, {10, 0}, {1, 3, 4}}, {3, {20, 0}, {2}}, {4, {10, 10}, {}}});
    // The points lie off the graph. The nearest nodes are 1 and 3, and the route includes both
    // ends.
    EXPECT_EQ(Ids(graph.FindRoutine(Vec2{-1, 0}, Vec2{21, 1})), (std::vector<int>{1, 2, 3}));
    // Both points are nearest to node 1, and a route from a node to itself is empty.
    EXPECT_EQ(Ids(graph.FindRoutine(Vec2{0, 1}, Vec2{1, -1})), std::vector<int>{});
    EXPECT_EQ(Ids(graph.FindRoutine(Vec2{10, 11}, Vec2{20, 0})), std::vector<int>{}) << "4 leads nowhere";
    // The edge from 2 to 4 can be used in this direction, though 4 has no way back.
    EXPECT_EQ(Ids(graph.FindRoutine(Vec2{0, 0}, Vec2{10, 11})), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(graph.GetClosestNodeID({5, 0}), 1) << "the first of two equally near";
}

TEST(RoutingTest, ClosedNodesAreNeitherNearestNorOnTheWay) {
    OrderedMap<int, AStarNode> nodes;
    nodes[1] = AStarNode(1, {0, 0});
    nodes[2] = AStarNode(2, {10, 0});
    nodes.at(1).Neighbors.push_back({2, 10});
    nodes.at(2).Neighbors.push_back({1, 10});
    AStar graph(std::move(nodes));
    EXPECT_THROW(graph.FindRoutine(Vec2{0, 0}, Vec2{10, 0}), std::invalid_argument) << "nothing is open";
    // Opens node 1 at x = 0 and keeps 2 at x = 10 closed. The point (10, 0) lies exactly on 2, yet
    // 1 is the answer.
    graph.UpdateNodeAccessibility([](Vec2 position) { return position.x < 5; });
    EXPECT_EQ(graph.GetClosestNodeID({10, 0}), 1);
    graph.UpdateNodeAccessibility([](Vec2) { return true; });
    EXPECT_EQ(graph.GetClosestNodeID({10, 0}), 2);
    EXPECT_EQ(Ids(graph.FindRoutine(Vec2{0, 0}, Vec2{10, 0})), (std::vector<int>{1, 2}));
}

TEST(RoutingTest, TiesGoToTheNodeNearerTheTargetAndThenToTheEarlierOne) {
    // Two ways of equal length from 1 to 4: over 2 and over 3. 2 is listed first.
    AStar graph = Graph({{1, {0, 0}, {2, 3}}, {2, {5, 5}, {4}}, {3, {5, -5}, {4}}, {4, {10, 0}, {}}});
    // Either way is two legs of about 7.07, and 2 and 3 are equally far from 4, so the order of
    // listing decides. This overload takes node numbers instead of points.
    EXPECT_EQ(Ids(graph.FindRoutine(1, 4)), (std::vector<int>{1, 2, 4}));
}

TEST(RoutingTest, TheLengthOfARouteAddsItsLegs) {
    // The first leg is a 3-4-5 triangle and the second runs straight up by 6, so 5 + 6 = 11. A
    // single point has no legs and gives 0.
    EXPECT_FLOAT_EQ(SceneRoomRoutineManager::RoutineDist({{0, 0}, {3, 4}, {3, 10}}), 11);
    EXPECT_FLOAT_EQ(SceneRoomRoutineManager::RoutineDist({{3, 4}}), 0);
}

TEST(RoomTableTest, StepsFollowTheFirstWayIntoEachRoom) {
    // Covers rooms 0 to 19, listed by steps and not by number. Room 3 comes after one step but
    // room 1 after three, and several rooms may share a step, as 11, 15 and 18 share 12.
    const std::map<int, int> steps{{0, 0},   {3, 1},   {4, 2},   {1, 3},   {2, 4},   {5, 5},   {6, 6},
                                   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {14, 11}, {11, 12}, {15, 12},
                                   {18, 12}, {12, 13}, {16, 13}, {19, 13}, {13, 14}, {17, 14}};
    for (const auto& [room, expected] : steps)
        EXPECT_EQ(SceneExpansionManager::SimpleGetStepsToUnlockRoomID(room), expected) << "room " << room;
}

TEST(DragArrowTest, TheArrowKeepsAReadableSize) {
    EXPECT_FLOAT_EQ(DragEntityController::ArrowSizeScale(1, 1, 1), 0.75f);
    EXPECT_FLOAT_EQ(DragEntityController::ArrowSizeScale(4, 1, 1), 1.25f);
    // A negative first offset is allowed and still gives a size between the 0.75 and 1.25 above.
    EXPECT_FLOAT_EQ(DragEntityController::ArrowSizeScale(2, -1, 1), 1);
    EXPECT_FLOAT_EQ(DragEntityController::ArrowDistance(-1, 2, 1.5f, 1, 0.5f), 6);
}

class TimerTest : public EngineTest {
protected:
    TimerTest() {
        owner = Root().CreateNode("Owner");
        timers = Root().CreateNode("Timers")->Add<SceneChronormu>();
    }

    // secondsLeft is copied into the timer, which outlives this call. fired is held by reference,
    // so the counter must live as long as frames are run. The time left never shrinks by itself: a
    // timer added with 1 is never due.
    void Add(int secondsLeft, int& fired) {
        timers->AddTimer(owner, [secondsLeft] { return secondsLeft; }, [&fired] { ++fired; });
    }

    Ref<Node> owner;
    Ref<SceneChronormu> timers;
};

TEST_F(TimerTest, TimersFireOnceWhenTheirTimeIsUpAndTheirObjectLives) {
    int zero = 0, one = 0, negative = 0;
    Add(0, zero);
    Add(1, one);
    Add(-3, negative);
    // Twenty frames end before the first look at the timers, and twenty more carry the test past
    // it. A time of -3 counts as due, just like 0.
    Step(20);
    EXPECT_EQ(zero, 0) << "not before half a second";
    Step(20);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(one, 0);
    RunFor(2);
    EXPECT_EQ(zero, 1);
    // Fired timers are removed, so only the one with a second left remains.
    EXPECT_EQ(timers->TimerCount(), 1u);

    owner->Destroy();
    Step(40);
    EXPECT_EQ(timers->TimerCount(), 0u) << "a timer of a destroyed object goes without firing";
}

TEST_F(TimerTest, CompletingFiresOnlyTheFirstTimerOfTheObject) {
    int first = 0, second = 0;
    Add(100, first);
    Add(100, second);
    // Fires at once, without a frame and with 100 seconds still to go. The object's second timer
    // stays.
    timers->CompleteTimer(owner);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(timers->TimerCount(), 1u);
    // An object without timers is accepted and changes nothing.
    timers->CompleteTimer(Root().CreateNode("Stranger"));
    EXPECT_EQ(timers->TimerCount(), 1u);
}

TEST_F(TimerTest, ATimerAddedByAnActionIsLookedAtInTheSamePass) {
    int later = 0;
    timers->AddTimer(owner, [] { return 0; }, [&] { Add(0, later); });
    // Steps just past the first look. Were the new timer left for the next one, half a second
    // later, later would still be 0.
    Step(31);
    EXPECT_EQ(later, 1);
}

} // namespace
