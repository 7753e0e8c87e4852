/*
 * Drives the collection through eggs, hatchings and releases, and checks the messages, rewards and
 * unlock levels that follow. The game is started once in the constructor, so each test begins with
 * the manager ready. Tests that care about order name the messages they want with Hear, act, and
 * then compare the whole heard list, which also proves that nothing else of those kinds was sent.
 * Others write release counts into the save, or read the results of the milestone and experience
 * sums directly.
 */
#include "game/data/save/buckets/CollectionDataBucket.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CollectionTest : public ProgressionTest {
protected:
    CollectionTest() {
        StartGame();
        collection = Get<CollectionManager>();
    }

    // Releases one at a time, so a milestone crossed midway is handled just as it would be in
    // play.
    void Release(const std::string& speciesID, int times = 1) {
        while (times-- > 0)
            collection->MarkSpeciesReleased(speciesID);
    }

    Ref<CollectionManager> collection;
};

TEST_F(CollectionTest, AnEggUnlocksItsSpeciesAndDiscoversItsSetOnce) {
    Hear<MessageIDs::OnSetDiscovered, MessageIDs::OnSpeciesUnlocked, MessageIDs::OnUpdateSpeciesUnlockLevel,
         MessageIDs::OnSpeciesDiscovered>();

    collection->MarkEggCreated("001");
    collection->MarkEggCreated("002");
    collection->MarkSpeciesCardUnlockViewed("001");

    // Both eggs belong to S001, so its discovery is sent once, ahead of the first unlock. The last
    // message comes from viewing the card, not from an egg. OnSpeciesDiscovered is listened for
    // too, and its absence shows that an egg only unlocks.
    EXPECT_THAT(heard, ElementsAre("OnSetDiscovered S001", "OnSpeciesUnlocked 001",
                                   "OnUpdateSpeciesUnlockLevel 001", "OnSpeciesUnlocked 002",
                                   "OnUpdateSpeciesUnlockLevel 002", "OnUpdateSpeciesUnlockLevel 001"));
    EXPECT_EQ(collection->GetSpeciesUnlockLevel("001"), SpeciesUnlockLevel::UnlockedNoBadge);
    EXPECT_TRUE(collection->IsSetDiscovered("S001"));
    EXPECT_EQ(collection->UnlockedSpecies().size(), 2u);
    EXPECT_THAT(collection->GetUnlockedSetIDsForFoodID("I_F_S001"), ElementsAre("S001"));
    EXPECT_THAT(collection->GetDiscoveredSetIDsForFoodID("I_F_S002"), IsEmpty());
}

TEST_F(CollectionTest, HatchingTheLastOfASetPaysForTheWholeSetOnce) {
    Hear<MessageIDs::OnSpeciesDiscovered, MessageIDs::OnSetMilestoneReached,
         MessageIDs::OnInventoryModified>();
    for (const char* species : {"010", "011"}) {
        collection->MarkEggCreated(species);
        collection->MarkSpeciesCreated(species);
    }
    // Hatching 011 again must add nothing: the list below has one discovery for it and one set
    // reward.
    collection->MarkSpeciesCreated("011");

    // The reward is booked before the milestone is announced, and that announcement carries the
    // species that completed the set, not the set's ID.
    EXPECT_THAT(heard,
                ElementsAre("OnSpeciesDiscovered 010", "OnSpeciesDiscovered 011", "OnInventoryModified",
                            "OnInventoryModified T|1", "OnSetMilestoneReached 011"));
    EXPECT_TRUE(collection->CheckSetFullyDiscovered("S002"));
    EXPECT_EQ(Save().userData.tickets, 1);
}

TEST_F(CollectionTest, AFishHatchedWithoutAnEggIsDiscoveredButNotAnnouncedAsSo) {
    Hear<MessageIDs::OnSpeciesDiscovered, MessageIDs::OnSpeciesUnlocked>();
    collection->MarkSpeciesCreated("010");
    collection->MarkEggCreated("010");

    // The hatching is silent because the species was not unlocked by an egg first. The later egg
    // still announces its unlock, but does not make up for the missing discovery message.
    EXPECT_THAT(heard, ElementsAre("OnSpeciesUnlocked 010"));
    EXPECT_TRUE(collection->IsSpeciesDiscovered("010"));
}

TEST_F(CollectionTest, MilestonesCountTheReleasesThatEachAddsToThoseBefore) {
    // "001" takes 2 releases to be established, and 3 more to thrive.
    for (const auto& [releases, milestone, sinceLast, goal] :
         {std::tuple{0, 0, 0, 2}, {1, 0, 1, 2}, {2, 1, 0, 3}, {4, 1, 2, 3}, {5, 2, 0, 3}, {9, 2, 4, 3}}) {
        // The count is written straight into the save, so no release is processed and no reward is
        // paid. With 4 releases, 2 went into the first milestone and 2 of the next 3 are done.
        // With 9, the count since the last milestone goes on to 4 although the goal stays 3.
        Save().collectionData.GetOrCreateSpeciesUnlockDetails("001")->numReleased = releases;
        EXPECT_EQ(collection->GetCurrentMilestoneForSpecies("001"), milestone) << releases;
        EXPECT_EQ(collection->GetCurrentMilestoneReleaseCount("001"), sinceLast) << releases;
        EXPECT_EQ(collection->GetCurrentMilestoneGoal("001"), goal) << releases;
        EXPECT_EQ(collection->IsFinalMilestoneAchieved("001"), milestone == 2) << releases;
    }
    EXPECT_EQ(collection->GetTotalRequiredReleaseCountForMilestone("001", 2), 5);
    EXPECT_EQ(collection->GetCurrentMilestoneForSpecies("003"), 0);
    // A milestone of 0 does not by itself mean that there is more to reach: for 003 the final one
    // counts as achieved at the same time.
    EXPECT_TRUE(collection->IsFinalMilestoneAchieved("003"));

    int releases = 0, total = 0;
    // An unknown species gives -1 and overwrites both zeros passed in, whereas an unknown set,
    // below, reports milestone 2.
    EXPECT_EQ(collection->GetCurrentMilestoneIndex("777", releases, total), -1);
    EXPECT_EQ(releases + total, -2);
    EXPECT_EQ(collection->GetCurrentMilestoneForSet("S777"), 2);
}

TEST_F(CollectionTest, EstablishingASpeciesPaysItOpensTheNextAndItsChallenge) {
    Hear<MessageIDs::OnSpeciesMilestoneReached, MessageIDs::OnSpeciesChallengeReadyToClaim>();
    Release("001");
    EXPECT_THAT(heard, IsEmpty());

    Release("001");

    EXPECT_THAT(heard, ElementsAre("OnSpeciesMilestoneReached 001", "OnSpeciesChallengeReadyToClaim 001"));
    EXPECT_EQ(Save().userData.softC, 100);
    // Species 002 had no egg in this test; the milestone of 001 alone moved it on.
    EXPECT_EQ(collection->GetSpeciesUnlockLevel("002"), SpeciesUnlockLevel::ReadyToUnlock);
    EXPECT_TRUE(collection->IsSpeciesChallengeReadyToClaim("001"));

    collection->MarkSpeciesChallengeClaimed("001");
    // Three more make 5 releases, which is the second milestone. It pays another 200, and the
    // claimed challenge must not become claimable again.
    Release("001", 3);
    EXPECT_EQ(collection->GetSpeciesChallengeClaimLevel("001"), ChallengeClaimLevel::Claimed);
    EXPECT_EQ(Save().userData.softC, 300);
}

TEST_F(CollectionTest, ASpeciesWithoutAMilestoneRewardIsWarnedOf) {
    Release("002", 3);
    // The 1000 was paid for the earlier milestone; a missing reward for Thriving is logged and
    // does not stop the release.
    EXPECT_EQ(Save().userData.softC, 1000);
    EXPECT_TRUE(Logged("No reward found for milestone Thriving on species 002"));
}

TEST_F(CollectionTest, TheLastSpeciesToReachAMilestonePaysForTheSetAfterItself) {
    Hear<MessageIDs::OnInventoryModified, MessageIDs::OnSetMilestoneReached>();
    Release("010");
    // Drops what the first species earned, so that the list below belongs to 011 alone.
    heard.clear();

    Release("011");

    // The first pair of inventory messages is the species' own reward, the second pair the set's,
    // and the set milestone is announced after both.
    EXPECT_THAT(heard, ElementsAre("OnInventoryModified", "OnInventoryModified T|1", "OnInventoryModified",
                                   "OnInventoryModified T|2", "OnSetMilestoneReached 011"));
    EXPECT_EQ(collection->GetCurrentMilestoneForSet("S002"), 1);
    EXPECT_TRUE(Logged("Awarded Set Milestone: Established"));
}

TEST_F(CollectionTest, ASpeciesIsWorthMoreForItsRarityAndLessForEachSecondOfItsTime) {
    // Base: ceil(time factor x rarity factor x time); bonus: a fifth of that, once thriving.
    for (const auto& [species, base, bonus] : {std::tuple{"001", 6, 1},
                                               {"002", 65, 13},
                                               {"003", 0, 0},
                                               {"010", 6, 1},
                                               {"011", 3, 1},
                                               {"900", 2, 0}}) {
        // The bonus is rounded to the nearest whole number: a fifth of 6 is 1.2 and gives 1, a
        // fifth of 3 is 0.6 and also gives 1, and a fifth of 2 is 0.4 and gives 0.
        EXPECT_EQ(collection->GetBaseXPForSpecies(species), base) << species;
        EXPECT_EQ(collection->GetBonusXPForSpecies(species), bonus) << species;
    }
    EXPECT_EQ(collection->GetTotalXPForSpeciesCurrentMilestone("002"), 65);
    // The third release makes 002 thrive, which adds the bonus: 65 + 13 = 78.
    Release("002", 3);
    EXPECT_EQ(collection->GetTotalXPForSpeciesCurrentMilestone("002"), 78);
    // A time of 90 still belongs to the higher factor; the next one starts at 91.
    EXPECT_FLOAT_EQ(CollectionManager::GetXPTimeModForTime(90), 0.012f);
    EXPECT_FLOAT_EQ(CollectionManager::GetXPTimeModForTime(91), 0.0095f);
}

TEST_F(CollectionTest, TheSpeciesOfASetAreCountedInTheirOrder) {
    EXPECT_EQ(collection->GetIndexForSpeciesInSet("002"), 1);
    EXPECT_EQ(collection->GetSpeciesInSetByOffset("001", 2)->id, "003");
    // Stepping past the end of a set gives null, but asking for the set after the last one throws.
    EXPECT_EQ(collection->GetSpeciesInSetByOffset("003", 1), nullptr);
    EXPECT_EQ(collection->GetNextCoreSet("001")->id, "S002");
    EXPECT_THROW(collection->GetNextCoreSet("010"), std::out_of_range);
    EXPECT_THAT(collection->GetUnlockedSpeciesInSet("S900"), IsEmpty());
}

} // namespace
} // namespace game
