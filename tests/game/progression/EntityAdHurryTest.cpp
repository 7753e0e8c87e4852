/*
 * Checks which waiting entity a video would hurry, how long the pause between videos is, and when
 * the button's listener is called. The choice is tested with small fake entities passed straight
 * to PickHighestHurryable, while the other tests use the running manager and the timestamp in the
 * save.
 */
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/ProgressionTest.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Waiting final : Object, IHurryable {
    Waiting(std::string id, int remaining) : id(std::move(id)), remaining(remaining) {}
    int RemainingCoolDownTime() const override { return remaining; }
    int BaseCoolDownTime() const override { return 7200; }
    std::string EntityId() const override { return id; }
    void SelectEntity() override {}

    std::string id;
    int remaining;
};

class EntityAdHurryTest : public ProgressionTest {
protected:
    EntityAdHurryTest() {
        BindGame();
        Root().Bind<EntityAdHurryManager>();
        StartGame();
        hurry = Get<EntityAdHurryManager>();
        hurry->OnDisplayHurryAdHurryButton.Add(_listener.get(),
                                               [this](bool shown) { button.push_back(shown); });
    }

    std::string Picked(std::vector<std::pair<std::string, int>> waits) {
        // Keeps the fakes alive until the picked one's ID has been read.
        std::vector<std::shared_ptr<Waiting>> held;
        std::vector<Ref<IHurryable>> entities;
        for (const auto& [id, remaining] : waits)
            entities.emplace_back(held.emplace_back(std::make_shared<Waiting>(id, remaining)).get());
        const Ref<IHurryable> picked = EntityAdHurryManager::PickHighestHurryable(entities);
        return picked ? picked->EntityId() : "none";
    }

    Ref<EntityAdHurryManager> hurry;
    std::vector<bool> button;

private:
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

TEST_F(EntityAdHurryTest, TheThingWithTheMostTimeLeftUnderAnHourIsChosen) {
    // Both ends are excluded: exactly 3600 seconds is too long, and 0 has nothing left to hurry.
    EXPECT_EQ(Picked({{"a", 3600}, {"b", 0}}), "none");
    EXPECT_EQ(Picked({{"a", 3600}, {"b", 3599}, {"c", 1}}), "b");
    // On a tie the earlier entity in the list wins.
    EXPECT_EQ(Picked({{"a", 1}, {"b", 1800}, {"c", 1800}}), "b");
    EXPECT_EQ(Picked({}), "none");
}

TEST_F(EntityAdHurryTest, AVideoMayHurryAgainTwoHoursAfterTheLast) {
    for (const auto& [since, ready] : {std::pair{7199, false}, {7200, true}}) {
        // Placing the last video relative to the present tests the limit without moving the clock;
        // exactly 7200 seconds is enough.
        Save().videoAdsDataBucket.lastEntityVideoWatchedTimestamp = Clock().GetCurrentTimestamp() - since;
        EXPECT_EQ(hurry->IsAdReady(), ready) << since;
    }
}

TEST_F(EntityAdHurryTest, TheButtonIsToldOnlyOfChangesAndHiddenAfterAVideo) {
    hurry->ManualStart();
    RunFor(3);
    EXPECT_THAT(button, IsEmpty());
    EXPECT_FALSE(hurry->CanShowHurryWithAdButton("a"));

    hurry->EntityVideoWatchedTimeUpdated();
    // Watching a video reports false even though the button had never been reported as shown.
    EXPECT_THAT(button, ElementsAre(false));
    hurry->CleanUp();
}

} // namespace
} // namespace game
