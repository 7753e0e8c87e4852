/*
 * Checks how MapManager derives the population cap from the rooms in the save, and which messages
 * make it broadcast OnPopulationUpdated. The tests write rooms straight into the save and send the
 * messages by hand.
 */
#include "game/progression/MapManager.h"

#include "game/progression/CollectionManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;

class MapManagerTest : public ProgressionTest {
protected:
    MapManagerTest() {
        StartGame();
        // The collection would ask the empty slots of these messages what hatches in them.
        Get<CollectionManager>()->CleanUp();
        map = Get<MapManager>();
    }

    Ref<MapManager> map;
};

// The cap is 3 * (rooms + 1), so 4 rooms give 15; with no fish or eggs saved, the whole cap
// remains.
TEST_F(MapManagerTest, EachOpenRoomMakesRoomForThreeMore) {
    for (const auto& [rooms, cap] : {std::pair{0, 3}, {1, 6}, {4, 15}}) {
        Save().mapData.unlockedRoomSet.clear();
        for (int room = 0; room < rooms; ++room)
            Save().mapData.UnlockRoom(room);
        EXPECT_EQ(map->CurrentMaxPopulation(), cap) << rooms;
        EXPECT_EQ(map->RemainingPopulation(), cap) << rooms;
    }
    EXPECT_TRUE(map->HasRoomForFish());
}

TEST_F(MapManagerTest, AnEggAReleaseAndARoomEachAnnounceThePopulationOnce) {
    Hear<MessageIDs::OnPopulationUpdated>();
    map->ManualStart();
    // A second start must not listen a second time, or each announcement below would be doubled.
    map->ManualStart();

    MessagePost::Broadcast(MessageIDs::OnEggCreated, Ref<EggSlotEntity>());
    MessagePost::Broadcast(MessageIDs::OnSpeciesReleased, Ref<FishEntity>());
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 3);
    // The hatching is the fourth message sent, but adds no fourth announcement.
    MessagePost::Broadcast(MessageIDs::OnEggHatched, std::string("001"));
    EXPECT_THAT(heard, ElementsAre("OnPopulationUpdated", "OnPopulationUpdated", "OnPopulationUpdated"));

    map->CleanUp();
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 4);
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace
} // namespace game
