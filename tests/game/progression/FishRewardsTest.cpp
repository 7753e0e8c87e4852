/*
 * Checks what the player gets for releasing and feeding fish and for opening rooms: chest
 * contents, special items, experience and decorations. The constructor unlocks two species of one
 * set and the first room, because chest contents depend on what is owned and open. Tests then fix
 * chance with Draw, set level, play time or stock, and compare the items as "ID|amount" texts.
 * Several tests run on from step to step, since the count of ordinary items and the times of
 * earlier special ones carry over.
 */
#include "game/progression/FishRewards.h"

#include "game/data/save/ForcedItemManager.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class FishRewardsTest : public ProgressionTest {
protected:
    FishRewardsTest() {
        StartGame();
        release = Get<FishReleaseRewardManager>();
        forced = Get<ForcedItemManager>();
        levels = Get<PlayerLevelManager>();
        Get<CollectionManager>()->MarkEggCreated("001");
        Get<CollectionManager>()->MarkEggCreated("002");
        Save().mapData.UnlockRoom(0);
    }

    // The ID must be one that the table holds, as the result is dereferenced at once.
    const EntityStatsItem& Species(const std::string& id) {
        return *Get<IDatabaseTable<EntityStatsItem>>()->GetItemSynchronous(id);
    }
    static std::vector<std::string> Texts(const std::vector<ItemInfo>& items) {
        std::vector<std::string> texts;
        for (const ItemInfo& item : items)
            texts.push_back(fmt::format("{}|{}", item.ID(), item.Amount()));
        return texts;
    }
    // Asking is not a plain lookup: an item that is given changes what the next call may give.
    std::string Special(const std::string& species) {
        const auto item = release->TryGetSpecialItemForFishRelease(Species(species));
        return item ? fmt::format("{}|{}", item->ID(), item->Amount()) : "none";
    }
    // Raises the count directly, without opening chests, so that no draws are used up.
    void OrdinaryRewards(int count) {
        while (count-- > 0)
            forced->IncrementConsecutiveNormalChestCount();
    }

    Ref<FishReleaseRewardManager> release;
    Ref<ForcedItemManager> forced;
    Ref<PlayerLevelManager> levels;
};

TEST_F(FishRewardsTest, AChestHoldsStonesUntilTwoAreAtHandAndIsSmallerTheMoreOfTheSetIsOwned) {
    // The chances of 1, 2 and 3 items, for a share x of the set owned, are 0.6x, 0.4 (0.75 below level
    // 3) and 0.6(1 - x); a draw takes the first whose running sum it does not exceed.
    // One room holds 6, so 18 stones fill the share; each ingredient draws its rarity at 0.5, a Common one.
    struct Case {
        int level;
        int stonesHeld;
        std::vector<float> draws;
        std::vector<std::string> chest;
    };
    const std::string S = "I_S_S001|1", C = "I_R_C1|1";
    // At level 1, stones fill the gap up to two at hand: 0 held gives two, 1 gives one, 2 gives
    // none, and ingredients make up the rest. At level 3 with 18 stones x is 1 and the running
    // sums are 0.6 and 1.0, so 0.6 gives one item and 0.61 two. With no stones x is 0 and the sums
    // are 0, 0.4 and 1.0, so 0.4 gives two items and 0.41 three. At level 2 the second sum is
    // 1.35, so even 0.99 stays at two.
    for (const Case& chest : std::vector<Case>{{1, 0, {}, {S, S, C}},
                                               {1, 1, {}, {S, C, C}},
                                               {1, 2, {}, {C, C, C}},
                                               {3, 18, {0.6f}, {C}},
                                               {3, 18, {0.61f}, {C, C}},
                                               {3, 18, {1.0f}, {C, C}},
                                               {2, 18, {0.99f}, {C, C}},
                                               {3, 0, {0.4f}, {S, S}},
                                               {3, 0, {0.41f}, {S, S, C}}}) {
        levels->SetPlayerLevel(chest.level);
        Save().itemData.craftingItemDict["I_S_S001"] = chest.stonesHeld;
        Draw(chest.draws);
        EXPECT_THAT(Texts(release->GetItemsForFishRelease(Species("001"))), ElementsAreArray(chest.chest))
            << chest.level << " " << chest.stonesHeld;
    }
    // The count rises by the ingredients in a chest and not by the chest: each term is the number
    // of C entries in a row above, and stones add nothing.
    EXPECT_EQ(forced->ConsecutiveNormalChests(), 1 + 2 + 3 + 1 + 2 + 2 + 2 + 0 + 1);
}

TEST_F(FishRewardsTest, AnIngredientFallsBackToALowerRarityAndFinallyToTheDefault) {
    // A rare species draws Epic at 0.97, of which its set has none, and then finds its rare shell.
    Draw({0.97f});
    EXPECT_EQ(release->GetCraftingItemForFishRelease("S001", Rarity::Rare).ID(), "I_R_R1");
    Draw({0.85f});
    EXPECT_EQ(release->GetCraftingItemForFishRelease("S001", Rarity::Common).ID(), "I_I_001");
    EXPECT_EQ(release->GetCraftingItemForFishRelease("S002", Rarity::Epic).ID(), "I_R_C1");
    // A limit belongs to the band above it, so 0.8399 is Common and 0.84 Uncommon. A roll of
    // exactly 1.0 comes out Common, not Epic.
    for (const auto& [roll, rarity] : {std::pair{0.0f, Rarity::Common},
                                       {0.8399f, Rarity::Common},
                                       {0.84f, Rarity::Uncommon},
                                       {0.99f, Rarity::Epic},
                                       {1.0f, Rarity::Common}}) {
        Draw({roll});
        EXPECT_EQ(FishReleaseRewardManager::GetWeightedRandomItemRarityForSpeciesRarity(Rarity::Common),
                  rarity)
            << roll;
    }
}

TEST_F(FishRewardsTest, ASpecialItemComesAfterTenOrdinaryOnesByThePityRules) {
    // Level 4, on an odd day of the year, and long enough in play for every kind.
    levels->SetPlayerLevel(4);
    Save().userData.timePlayed = 4000;
    struct Step {
        int ordinary;
        int64_t played;
        const char* special;
    };
    // Each row continues from the one before. The tenth ordinary item brings a ticket, and 1800
    // seconds later a ticket can come again. With no time passed the next kinds take their turn:
    // hard currency, then soft. Soft currency needs 150 seconds since its last gift, so 149 gives
    // nothing. That miss leaves the ordinary count standing, so the last row needs only one more
    // second and no more items.
    for (const auto& [ordinary, played, special] : std::vector<Step>{{9, 0, "none"},
                                                                     {1, 0, "T|1"},
                                                                     {10, 1800, "T|1"},
                                                                     {10, 0, "HC|1"},
                                                                     {10, 0, "SC|12"},
                                                                     {10, 149, "none"},
                                                                     {0, 1, "SC|12"}}) {
        OrdinaryRewards(ordinary);
        Save().userData.timePlayed += played;
        EXPECT_EQ(Special("001"), special) << ordinary << " " << played;
    }
}

TEST_F(FishRewardsTest, AFishOfTheRunningEventMayBringAnEventTicketButNeverAnOrdinaryOne) {
    levels->SetPlayerLevel(4);
    Save().userData.timePlayed = 4000;
    runningEvent->set = "S001";
    OrdinaryRewards(10);
    // Species 001 belongs to the event's set, so the ticket it would otherwise bring is passed
    // over and the next kind is given.
    EXPECT_EQ(Special("001"), "HC|1");

    forced->EnableEventTicketSupport(true);
    OrdinaryRewards(10);
    EXPECT_EQ(Special("001"), "ET|1");
    OrdinaryRewards(10);
    // Species 010 is outside the event's set and still brings the ordinary ticket.
    EXPECT_EQ(Special("010"), "T|1");
}

TEST_F(FishRewardsTest, TheSoftCurrencyOfASpecialChestFollowsTheSetsFood) {
    EXPECT_EQ(release->GetSCRewardForFishRelease("S001").Amount(), 12);
    EXPECT_EQ(release->GetSCRewardForFishRelease("S002").Amount(), 20);
}

TEST_F(FishRewardsTest, ExperienceFollowsTheSetTheSpeciesAndTheBuff) {
    const auto feed = Get<FishFeedRewardManager>();
    EXPECT_EQ(feed->GetXPForFishFeed(Species("001")), 5);
    EXPECT_EQ(release->GetXPForFishRelease("002"), 65);
    // Three releases make 002 thrive, so its bonus is added: 65 + 13 = 78.
    for (int released = 0; released < 3; ++released)
        Get<CollectionManager>()->MarkSpeciesReleased("002");
    EXPECT_EQ(release->GetXPForFishRelease("002"), 78);

    // The buff doubles the finished sums, bonus included: 5 becomes 10 and 78 becomes 156.
    Get<BuffManager>()->ApplyBuff("B_XP", 60);
    EXPECT_EQ(feed->GetXPForFishFeed(Species("001")), 10);
    EXPECT_EQ(release->GetXPForFishRelease("002"), 156);
    feed->GiveRewardForFishFeed(Species("001"), {});
    EXPECT_EQ(levels->XpThisLevel(), 10);
}

struct Keeper final : Object, XPRewardHandler {
    // Returning true claims the experience, so the player's level receives none of it.
    bool HandleXPReward(const EntityStatsItem& fish, Vec2, int xp) override {
        kept.push_back(fmt::format("{} {}", fish.id, xp));
        return true;
    }
    std::vector<std::string> kept;
};

TEST_F(FishRewardsTest, AHandlerCanTakeTheExperienceButNotTheChest) {
    const auto keeper = std::make_shared<Keeper>();
    release->RegisterRewardOverride(keeper.get());

    release->GiveRewardForFishRelease(Species("001"), {2, 3});
    EXPECT_THAT(keeper->kept, ElementsAre("001 6"));
    EXPECT_EQ(levels->XpThisLevel(), 0);
    // The chest is still handed out although the handler took the experience.
    EXPECT_TRUE(Logged("Release rewards for fish with ID: 001 - (I_S_S001, I_S_S001, I_R_C1)"));

    release->DeregisiterRewardOverride(keeper.get());
    release->GiveRewardForFishRelease(Species("001"), {});
    EXPECT_EQ(levels->XpThisLevel(), 6);
}

TEST_F(FishRewardsTest, TheSecondRoomAlwaysGivesItsDecorationAndEggAndOthersGiveIngredients) {
    const auto rooms = Get<RoomUnlockRewardManager>();
    // Room 3 is the second to be opened here, after room 0 in the constructor; room 4 is the third
    // and gets ingredients instead.
    Save().mapData.UnlockRoom(3);
    EXPECT_THAT(Texts(rooms->GetItemsForRoomUnlock(3)), ElementsAre("I_D2_009|1", "I_E_003|1"));
    Save().mapData.UnlockRoom(4);
    // Chance always picks the first of a pool, and the stones of the set are among the common things.
    EXPECT_THAT(Texts(rooms->GetItemsForRoomUnlock(4)), ElementsAre("I_S_S001|1", "I_S_S001|1", "I_I_001|1"));
    // With nothing of the asked rarity the list is empty; there is no fall to a lower rarity as
    // there is for fish ingredients.
    EXPECT_THAT(rooms->GetRandomItemsForRarities({Rarity::Epic}), IsEmpty());
    EXPECT_THAT(Get<FoodCalculator>()->GetFoodSpotFoodMenu("pot"), ElementsAre("I_F_S001"));
}

} // namespace
} // namespace game
