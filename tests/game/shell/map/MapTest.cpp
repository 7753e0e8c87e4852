/*
 * Loads the game's map scene for each test and checks its water, routes, lanes, markers and grid.
 * The constructor only loads the scene and finds the view; the room, expansion and routing
 * managers are set by Build, so a test that uses them calls it first. Rooms are opened through the
 * expansion manager, and the effect is read back through the room manager, its outlines and its
 * grid, and through the lanes. Where the game takes a short way to an answer, the test works the
 * same answer out the long way and compares the two over many points.
 */
#include "engine/io/Files.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/save/PeloraGameData.h"
#include "game/shell/map/MapView.h"
#include "game/shell/map/StandaloneMap.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/EntityInterfaces.h"
#include "support/DrawingTest.h"

using namespace game;

namespace {

/// The game's own map, built on an empty save.
class MapTest : public DrawingTest {
protected:
    MapTest() : DrawingTest({1280, 720}) {
        map = LoadStandaloneMap(*stage);
        view = map->Roots().front()->Get<MapView>();
        // Taken from the root context and not from the map's, so that a test can see what the map
        // writes into the save.
        gameData = Root().Resolve<PeloraGameData>();
    }

    // Kept out of the constructor because the test of a cancelled start has to call Startup
    // itself, with its own token.
    void Build() {
        Await(view->Startup({}));
        rooms = map->Resolve<SceneRoomManager>();
        expansion = map->Resolve<SceneExpansionManager>();
        routing = map->Resolve<SceneRoomRoutineManager>();
    }

    /// Pictures for a person to look at, when REEDMERE_MAP_SHOTS names a folder.
    void Picture(const std::string& name) {
        // Without the variable nothing happens here, not even the three steps, so no expectation
        // after a call may count on them.
        if (const char* folder = std::getenv("REEDMERE_MAP_SHOTS")) {
            Step(3);
            engine::Files::Write(std::filesystem::path(folder) / name, Shoot().EncodePng());
        }
    }

    Ref<Scene> map;
    Ref<MapView> view;
    Ref<PeloraGameData> gameData;
    Ref<SceneRoomManager> rooms;
    Ref<SceneExpansionManager> expansion;
    Ref<SceneRoomRoutineManager> routing;
};

TEST_F(MapTest, ANewPondOpensRoomZeroAndBuildsInItsStages) {
    Build();
    EXPECT_EQ(rooms->UnlockedRoomSet().size(), 1u);
    EXPECT_TRUE(rooms->IsRoomUnlocked(0));
    EXPECT_EQ(rooms->GetClosestRoomID({28, -16.6f}), 0);
    EXPECT_TRUE(rooms->IsPositionAccessible({28, -16.6f}));
    EXPECT_FALSE(rooms->IsPositionAccessible(rooms->GetRoomCenter(3)));
    // The position is drawn at random, so one draw would prove little.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(rooms->GetClosestRoomID(rooms->GetRandomPosInOpenRoom()), 0);

    // Holds where in the log each stage was first named. The stages are listed in the order they
    // must run in, so the places must come out ascending.
    std::vector<size_t> stages;
    for (const char* stage : {"Stage 1:", "Stage 2.1:", "Stage 2.2:", "Stage 2.3:", "Stage 2.4:"}) {
        const auto line = std::ranges::find_if(
            log, [&](const LogLine& entry) { return entry.text.find(stage) != std::string::npos; });
        // Stops the test here, since the end of the log would otherwise be stored as if it were a
        // place in it.
        ASSERT_NE(line, log.end()) << stage;
        stages.push_back(static_cast<size_t>(line - log.begin()));
    }
    EXPECT_TRUE(std::ranges::is_sorted(stages));

    const auto lanes = map->Resolve<SceneSwimLaneManager>()->SwimLaneInfoList();
    EXPECT_TRUE(std::ranges::any_of(lanes, [](const SwimLaneInfo& lane) { return lane.Available; }));
    EXPECT_TRUE(map->Resolve<SceneSwimLaneManager>()->FoodPotLane().Available);

    Step(2);
    const Ref<CameraController> camera = map->Resolve<CameraController>();
    camera->TeleportTo({28, -16.6f});
    Picture("room0.png");
}

TEST_F(MapTest, OpeningEveryRoomLetsFishBetweenAnyTwo) {
    Build();
    expansion->DebugUnlockAllRooms();
    // Rooms are numbered from 0 to 19, which the loops below rely on.
    EXPECT_EQ(rooms->UnlockedRoomSet().size(), 20u);
    // Goes through all 400 ordered pairs, so each way is tried in both directions and each room is
    // also routed to itself.
    for (int from = 0; from < 20; ++from) {
        for (int to = 0; to < 20; ++to) {
            const Vec2 start = rooms->GetRoomCenter(from);
            const Vec2 end = rooms->GetRoomCenter(to);
            const std::vector<Vec2> route = routing->GetRoutine(start, end);
            // Both ends of a leg can lie in the water while the straight line between them cuts
            // through rock, so each leg is sampled about every twentieth of its length.
            for (size_t i = 1; i < route.size(); ++i)
                for (float t = 0; t <= 1; t += 0.05f)
                    ASSERT_TRUE(rooms->IsPositionAccessible(glm::mix(route[i - 1], route[i], t)))
                        << "the way from room " << from << " to room " << to << " leaves the water";
        }
    }
    RunFor(2);
    // The whole pond, farther out than a player can zoom.
    const Ref<CameraController> camera = map->Resolve<CameraController>();
    // Locked first, because the size and the position below are set on the camera itself, past its
    // controller.
    camera->LockCamera = true;
    camera->MainCamera()->SetOrthographicSize(52);
    camera->MainCamera()->GetNode().SetPosition({51, -44});
    Picture("all.png");
}

// The grid answers for a point well inside the open rooms, and the outlines for one near the rock: the two
// never disagree on what is water.
TEST_F(MapTest, WhereTheGridAnswersForTheWaterTheOutlinesAgree) {
    Build();
    int answeredBefore = 0;
    // The first pass has room 0 alone open, the second all of them. The order matters: the counts
    // are compared from one pass to the next.
    for (const bool allOpen : {false, true}) {
        if (allOpen)
            expansion->DebugUnlockAllRooms();
        // Read again in each pass, after the rooms have opened, so that the samples cover the
        // water as it then is.
        const Rect open = rooms->RoomColliders()->OpenBounds();
        int answeredByGrid = 0;
        for (float x = open.min.x; x <= open.max.x; x += 0.3f)
            for (float y = open.min.y; y <= open.max.y; y += 0.3f) {
                // A no from the grid does not mean rock, only that the outlines must decide, so
                // such points are passed over. What is checked is that a yes from the grid is a
                // yes from the outlines.
                if (!rooms->RoomGrids()->IsWellInside({x, y}, rooms->UnlockedRoomSet()))
                    continue;
                ++answeredByGrid;
                // A point in the water is its own closest position, so the two must be equal with
                // no tolerance.
                ASSERT_EQ(rooms->RoomColliders()->GetClosestPosInOpenRoom({x, y}), Vec2(x, y))
                    << x << "," << y;
            }
        // Guards against a grid that hardly ever answers, with which the loop would skip nearly
        // every point and prove nothing.
        EXPECT_GT(answeredByGrid, 1000);
        // The grid sees the rooms that opened in the same set as it was asked with before.
        EXPECT_GT(answeredByGrid, answeredBefore);
        answeredBefore = answeredByGrid;
    }
}

// The rooms' union searches only the rooms near a point, and finds the water as a look at every open room
// does.
TEST_F(MapTest, TheWaterNearTheRockIsFoundAsALookAtEveryOpenRoomFindsIt) {
    Build();
    expansion->DebugUnlockAllRooms();
    Step();
    const Ref<SceneRoomColliderMono> water = rooms->RoomColliders();
    std::vector<Ref<Collider>> open;
    // The list also holds the colliders of closed rooms; being active and enabled is what marks a
    // room as open.
    for (const Ref<Collider>& room : water->RoomColliderList())
        if (room->IsActiveAndEnabled())
            open.push_back(room);
    ASSERT_EQ(open.size(), 20u);
    // Widened by 3 on each side so that points outside the outermost rooms are tried too.
    const Rect bounds = water->OpenBounds().Expanded({3, 3});
    for (float x = bounds.min.x; x <= bounds.max.x; x += 0.45f)
        for (float y = bounds.min.y; y <= bounds.max.y; y += 0.45f) {
            const Vec2 point{x, y};
            const Vec2 found = water->GetClosestPosInOpenRoom(point);
            // In the water the answer must be the point itself, exactly. Only points over rock go
            // on to the search below.
            if (std::ranges::any_of(open, [&](const Ref<Collider>& room) { return room->Contains(point); })) {
                ASSERT_EQ(found, point) << x << "," << y;
                continue;
            }
            // Over rock the distances are compared and not the positions, because a point equally
            // far from two outlines may rightly be given either.
            float nearest = std::numeric_limits<float>::max();
            for (const Ref<Collider>& room : open)
                nearest = std::min(nearest, glm::distance(room->ClosestPoint(point), point));
            ASSERT_FLOAT_EQ(glm::distance(found, point), nearest) << x << "," << y;
        }
}

// Build is not called, so the managers stay unset here. The first stage logs its line although the
// token is cancelled beforehand; the cancellation then ends the task before the second stage, and
// Result throws it.
TEST_F(MapTest, AnAlreadyCancelledStartStopsAfterTheFirstStage) {
    const CancellationSource source;
    source.Cancel();
    const Task<bool> start = view->Startup(source.Token());
    RunUntil([&] { return start.IsDone(); });
    EXPECT_THROW(start.Result(), Cancelled);
    EXPECT_TRUE(Logged("Stage 1:"));
    EXPECT_FALSE(Logged("Stage 2.1:"));
}

TEST_F(MapTest, MarkersAreKeptByKindAndTheFirstPotIsRoomZeros) {
    Build();
    const auto markers = map->Resolve<SceneMarkerManager>();
    const auto* pots = markers->GetMarkerOfType(SceneMarkerTypes::FoodPot);
    ASSERT_NE(pots, nullptr);
    EXPECT_EQ(pots->front()->Guid, "FoodPot00") << "the tutorial takes the first pot for room 0's";
    // The cast is to a reference, so a marker of another type throws and fails the test instead of
    // giving null.
    EXPECT_EQ(dynamic_cast<const SceneFoodPotMarkerInfo&>(*pots->front()).FoodSpotID, "Pot00");
    Vec2 start;
    EXPECT_TRUE(markers->GetMarkerPos(SceneMarkerTypes::Turtle, "TutorialStart", start));
    EXPECT_EQ(rooms->GetClosestRoomID(start), 0);
    // The variable still holds the place found above, so the zero checked next shows that a failed
    // search overwrites it.
    EXPECT_FALSE(markers->GetMarkerPos(SceneMarkerTypes::Turtle, "Nowhere", start));
    EXPECT_EQ(start, Vec2(0, 0));
    // A kind with no markers gives null and not an empty list, so callers must check before they
    // read the first one.
    EXPECT_EQ(markers->GetMarkerOfType(SceneMarkerTypes::Octopus), nullptr);
    for (const SceneMarkerTypes kind : {SceneMarkerTypes::TurtleIdle, SceneMarkerTypes::SleepSpot,
                                        SceneMarkerTypes::HCCharacter, SceneMarkerTypes::EventSet})
        EXPECT_NE(markers->GetMarkerOfType(kind), nullptr);
    EXPECT_FALSE(map->Roots().front()->FindDescendant("TutorialStart")) << "markers leave the scene";
}

// The least that a lane booking asks of a fish: which lanes it would like.
struct Customer final : ISwimLaneCustomer {
    explicit Customer(LanePreferences wanted = LanePreferences::Normal) : preference(wanted) {}
    LanePreferences LanePreference() const override { return preference; }
    LanePreferences preference;
};

TEST_F(MapTest, FishSpreadOverTheOpenLanes) {
    Build();
    const auto lanes = map->Resolve<SceneSwimLaneManager>();
    Customer aroundPot(LanePreferences::AroundFoodPot1);
    SwimLaneInfo booked;
    lanes->BookSwimLane(aroundPot, booked);
    EXPECT_EQ(booked.LaneID, SceneSwimLaneManager::FOOD_POT_LANE_ID);

    // Every booking lowers its lane's score, so that the next fish goes elsewhere when that is roomier.
    Customer fish;
    // Bookings made in the loop, by lane. A lane that was never given has no entry.
    std::map<int, int> counts;
    // One fish books twelve times without leaving, and each booking counts as a user of its lane.
    for (int i = 0; i < 12; ++i) {
        lanes->BookSwimLane(fish, booked);
        ++counts[booked.LaneID];
        EXPECT_TRUE(booked.Available);
        EXPECT_LE(booked.AvailableRatioMin, booked.AvailableRatioMax);
        // Walks the open stretch of the lane by ratio, since a lane may run on into rooms that are
        // still closed.
        for (float r = booked.AvailableRatioMin; r <= booked.AvailableRatioMax; r += 0.05f)
            EXPECT_EQ(rooms->GetClosestRoomID(booked.PointAt(r)), 0) << "only room 0 is open";
    }
    EXPECT_GE(counts.size(), 2u);
    // Leaving takes away one user and not all of them: a lane booked 5 times goes to 4.
    for (const auto& [lane, count] : counts) {
        EXPECT_EQ(lanes->UserCount(lane), count);
        lanes->LeaveLane(lane);
        EXPECT_EQ(lanes->UserCount(lane), count - 1);
    }
}

TEST_F(MapTest, OpeningARoomGrowsTheLanesAndTheWater) {
    Build();
    const auto lanes = map->Resolve<SceneSwimLaneManager>();
    // Asks for the list anew on each call, so that the sums before and after the opening can
    // differ.
    const auto lengths = [&] {
        int total = 0;
        for (const SwimLaneInfo& lane : lanes->SwimLaneInfoList())
            total += lane.AvailableLength;
        return total;
    };
    const int before = lengths();
    const Vec2 gate = rooms->GetRoomCenter(3);
    // Room 3 is still closed, so the nearest open water lies to the left of its centre.
    EXPECT_EQ(rooms->GetClosestPosInOpenRoom(gate).x < gate.x, true)
        << "a point of room 3 is pulled back into 0";
    expansion->OnUnlockRoomHandle(3);
    EXPECT_GT(lengths(), before);
    EXPECT_EQ(rooms->GetClosestPosInOpenRoom(gate), gate);
    EXPECT_TRUE(rooms->IsPositionAccessible(gate));
    // The opening must reach the save as well, next to room 0, which was open from the start.
    EXPECT_EQ(gameData->mapData.unlockedRoomSet, (OrderedSet<int>{0, 3}));
}

TEST_F(MapTest, TheGridRoundsHalvesToEvenCellsAndFindsTheNearestRoom) {
    Build();
    const Ref<SceneRoomGridsMono> grid = rooms->RoomGrids();
    const Vec2 origin = grid->Coor2Pos(0, 0);
    // Cells are 1.25 apart. 0.625 is half a cell and goes to 0, and 1.875 is one and a half and
    // goes to 2; rounding halves upward would put the first in cell 1.
    EXPECT_EQ(grid->Pos2Coor(origin + Vec2(0.625f, 0)), Vec2Int(0, 0));
    EXPECT_EQ(grid->Pos2Coor(origin + Vec2(1.875f, 0)), Vec2Int(2, 0));
    EXPECT_EQ(grid->Pos2Coor(origin + Vec2(-0.7f, 0)), Vec2Int(-1, 0));
    // A place off the grid is answered with -1, as rock is, and not with an error.
    EXPECT_EQ(grid->GetPosRoomID(origin + Vec2(-0.7f, 0)), -1);
    // Rock between rooms 0 and 7 still belongs to the nearer of them.
    EXPECT_EQ(grid->GetPosRoomID({28, -20}), -1);
    // These two points lie 0.4 to either side of the rock point above, which is enough to change
    // the nearer room.
    EXPECT_EQ(grid->GetClosestRoomID({28, -19.6f}), 0);
    EXPECT_EQ(grid->GetClosestRoomID({28, -20.4f}), 7);
}

// The room nearest a point, as a look along every column of the grid from its foot finds it: the look goes up
// a column only as far as its first cell of a room nearer than a cell's width, and of cells as near it keeps
// the first.
int LookAlongColumns(const std::vector<std::vector<int>>& rooms, Vec2 origin, Vec2 pos) {
    const float gap = SceneRoomGridsMono::GRID_GAP;
    const Vec2 scaled = (pos - origin) / gap;
    // By default nearbyint takes halves to the even number, which is how the grid itself must
    // round. With std::round, points on a cell's edge would start from another cell.
    const auto x0 = static_cast<int>(std::nearbyint(scaled.x));
    const auto y0 = static_cast<int>(std::nearbyint(scaled.y));
    // A point whose own cell belongs to a room is answered at once. The height is checked per
    // column, as columns may differ in length.
    if (x0 >= 0 && x0 < std::ssize(rooms) && y0 >= 0 && y0 < std::ssize(rooms[x0]) && rooms[x0][y0] >= 0)
        return rooms[x0][y0];
    // If no cell belongs to a room, this first cell is what gets read at the end, and it gives -1.
    // The layout therefore needs at least one column with one cell.
    Vec2Int best{0, 0};
    float nearest = std::numeric_limits<float>::infinity();
    for (int x = 0; x < std::ssize(rooms); ++x)
        for (int y = 0; y < std::ssize(rooms[x]); ++y) {
            if (rooms[x][y] == -1)
                continue;
            const float distance =
                glm::distance(origin + Vec2(static_cast<float>(x) * gap, static_cast<float>(y) * gap), pos);
            // Strictly nearer, so that among equals the lowest column wins, and in it the lowest
            // cell.
            if (distance < nearest) {
                nearest = distance;
                best = {x, y};
            }
            // Ends this column only. In cell widths, take a point 0.6 to the side of a column and
            // 4.6 up it: cell 4 is 0.85 away and ends the look, although cell 5 is only 0.72 away.
            if (distance < gap)
                break;
        }
    return rooms[best.x][best.y];
}

// Over the rock, the nearest room is searched for outward from the point, and is the one that the look along
// every column finds, on grids of rooms laid out at random and on the pond's own. The points lie at random
// over and beyond each grid, and on a lattice of half cells, as far from two cells as often as can be.
TEST_F(MapTest, TheRoomNearestARockIsTheOneThatALookAlongEveryColumnFinds) {
    // Hands Range floats even where it is called with whole numbers, as in uniform(0, 30).
    const auto uniform = [](float low, float high) { return Random::Range(low, high); };
    const float gap = SceneRoomGridsMono::GRID_GAP;
    const Vec2 origin{-3.375f, -40.625f};
    int notTheNearest = 0;
    for (int round = 0; round < 6; ++round) {
        std::vector<std::vector<int>> layout(30, std::vector<int>(22, -1));
        // Rooms are discs laid one over another, and a later one takes the cells it shares with an
        // earlier one, which gives ragged borders.
        for (int room = 0; room < 6; ++room) {
            const Vec2 centre{uniform(0, 30), uniform(0, 22)};
            // In cells. With at least 2, even a centre on the grid's far corner covers a cell, so
            // no layout is all rock.
            const float reach = uniform(2, 9);
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 22; ++y)
                    if (glm::distance(Vec2(x, y), centre) < reach)
                        layout[x][y] = room;
        }
        std::vector<Vec2> points;
        for (int i = 0; i < 2000; ++i)
            points.push_back(origin + Vec2(uniform(-5, 35), uniform(-5, 27)) * gap);
        // Steps of half a cell land exactly on ties, where the order of the search shows. Of the
        // 68 by 52 points about one in eight is kept, some 440 a round.
        for (int x = -4; x < 64; ++x)
            for (int y = -4; y < 48; ++y)
                if (Random::Range(0, 8) == 0)
                    points.push_back(origin + Vec2(static_cast<float>(x), static_cast<float>(y)) * (gap / 2));
        for (const Vec2 point : points) {
            const int expected = LookAlongColumns(layout, origin, point);
            ASSERT_EQ(SceneRoomGridsMono::ClosestRoomOnGrid(layout, origin, point), expected)
                << round << ": " << point.x << ", " << point.y;
            // How often the look along the columns keeps a cell other than the nearest, which the search must
            // then keep too.
            const Vec2Int own{static_cast<int>(std::nearbyint((point.x - origin.x) / gap)),
                              static_cast<int>(std::nearbyint((point.y - origin.y) / gap))};
            // Points in a room need no search, so they cannot tell the two rules apart.
            if (own.x >= 0 && own.x < 30 && own.y >= 0 && own.y < 22 && layout[own.x][own.y] >= 0)
                continue;
            // The plain nearest cell, with the same order and the same strict comparison as the
            // look along the columns, so that a different room can only come from that look ending
            // a column early.
            float nearest = std::numeric_limits<float>::infinity();
            int room = -1;
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 22; ++y)
                    if (const float distance = glm::distance(origin + Vec2(x, y) * gap, point);
                        layout[x][y] != -1 && distance < nearest) {
                        nearest = distance;
                        room = layout[x][y];
                    }
            notTheNearest += room != expected;
        }
    }
    EXPECT_GT(notTheNearest, 0) << "the column's rule makes a difference somewhere";

    Build();
    const Ref<SceneRoomGridsMono> grid = rooms->RoomGrids();
    // The grid lists its cells by room, so they are put back into columns here. A cell that no
    // room lists stays -1.
    std::vector<std::vector<int>> pond;
    for (const auto& [room, list] : grid->RoomCells())
        for (const Vec2Int cell : list) {
            // The size is not known beforehand and cells come in no promised order, so the copy
            // grows to fit each one and never shrinks.
            pond.resize(std::max<size_t>(pond.size(), cell.x + 1));
            pond[cell.x].resize(std::max<size_t>(pond[cell.x].size(), cell.y + 1), -1);
            pond[cell.x][cell.y] = room;
        }
    // Columns are filled up with rock to the height of the tallest, which makes the copy a full
    // rectangle.
    const size_t high = std::ranges::max(pond, {}, &std::vector<int>::size).size();
    for (std::vector<int>& column : pond)
        column.resize(high, -1);
    const Vec2 corner = grid->Coor2Pos(0, 0);
    for (int i = 0; i < 300; ++i) {
        const Vec2 point = corner + Vec2(uniform(-5, pond.size() + 5.0f), uniform(-5, high + 5.0f)) * gap;
        ASSERT_EQ(grid->GetClosestRoomID(point), LookAlongColumns(pond, corner, point))
            << point.x << ", " << point.y;
    }
    // Not compared with LookAlongColumns, because turning a NaN into an int has no defined result.
    EXPECT_EQ(grid->GetClosestRoomID({std::nanf(""), 0}), -1) << "a point that is nowhere";
}

} // namespace
