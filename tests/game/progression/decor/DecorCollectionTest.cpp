/*
 * Checks when a decoration counts as discovered, what a visit does to its unlock level, and which
 * rows are shown while their set is locked. The fixture swaps the base tables for its own before
 * StartDecor; the tests then add decorations through the manager and question the collection about
 * them.
 */
#include "game/progression/decor/DecorCollection.h"

#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"

namespace game {
namespace {

using testing::ElementsAre;

class DecorCollectionTest : public DecorTest {
protected:
    DecorCollectionTest() {
        // The display order differs from the order of the rows: I_D2_003 comes third here but is
        // shown first. A result in table order would therefore fail.
        decor = R"([
            {"id": "I_D2_001", "setID": "D2001", "rarity": "Rare", "yieldType": "SC", "yield": 5, "cooldown": 60,
             "decorYieldCategory": "Currency", "displayOrder": 2},
            {"id": "I_ED2_001", "setID": "D2001", "rarity": "Rare", "yieldType": "SC", "yield": 5, "cooldown": 60,
             "decorYieldCategory": "Currency", "displayOrder": 3, "isEvent": true},
            {"id": "I_D2_003", "setID": "D2001", "rarity": "Epic", "yieldType": "SC", "yield": 2, "cooldown": 60,
             "decorYieldCategory": "Currency", "displayOrder": 1},
            {"id": "I_D2_010", "setID": "D2002", "rarity": "Common", "yieldType": "SC", "yield": 2, "cooldown": 60,
             "decorYieldCategory": "Currency", "displayOrder": 1}])";
        // StartDecor puts the player at level 1, so D2001 is open and D2002, which asks for level
        // 5, is locked.
        decorSets = R"([
            {"id": "D2001", "levelUnlocked": 1, "levelMaxGacha": 8, "displayOrder": 1},
            {"id": "D2002", "levelUnlocked": 5, "levelMaxGacha": 8, "displayOrder": 2}])";
        StartDecor();
        collection = Get<DecorCollection>();
    }

    std::vector<std::string> Ids(const DecorList& rows) {
        std::vector<std::string> ids;
        for (const auto& row : rows)
            ids.push_back(row->ID());
        return ids;
    }

    Ref<DecorCollection> collection;
};

TEST_F(DecorCollectionTest, AnEventFormDiscoversItsBaseOnceAndARareOneSaysSo) {
    Hear<MessageIDs::OnDecorDiscovered, MessageIDs::OnRareDecorDiscovered>();
    // The event form is announced under its base id, so adding the base afterwards is silent. The
    // Epic one gets the plain message only.
    decorManager->AddNewDecor("I_ED2_001");
    decorManager->AddNewDecor("I_D2_001");
    decorManager->AddNewDecor("I_D2_003");
    EXPECT_THAT(heard, ElementsAre("OnDecorDiscovered I_D2_001", "OnRareDecorDiscovered I_D2_001",
                                   "OnDecorDiscovered I_D2_003"));
    EXPECT_TRUE(collection->IsDecorDiscovered("I_ED2_001"));
    // The event form has no entry of its own in the list.
    EXPECT_THAT(Ids(collection->DiscoveredDecor()), ElementsAre("I_D2_003", "I_D2_001"));
}

TEST_F(DecorCollectionTest, VisitingDiscoversFirstAndRaisesTheUnlockLevel) {
    // The level is 1 for an unfound decoration of an open set, 3 after the visit, and 0 for one
    // whose set is still locked.
    EXPECT_EQ(collection->GetDecorUnlockLevel("I_D2_003"), 1);
    collection->MarkDecorVisited("I_D2_003");
    EXPECT_TRUE(collection->IsDecorDiscovered("I_D2_003"));
    EXPECT_EQ(collection->GetDecorUnlockLevel("I_D2_003"), 3);
    EXPECT_EQ(collection->GetDecorUnlockLevel("I_D2_010"), 0);
    // An id without a row discovers nothing and breaks nothing.
    collection->MarkDecorVisited("I_D2_404");
    EXPECT_FALSE(collection->IsDecorDiscovered("I_D2_404"));
}

TEST_F(DecorCollectionTest, ALockedSetShowsOnlyWhatHasBeenFoundUntilItsLevel) {
    // Nothing has been found yet. The open set shows its rows all the same, except the event form,
    // and the locked set shows none.
    EXPECT_THAT(Ids(collection->DisplayableDecor()), ElementsAre("I_D2_003", "I_D2_001"));
    decorManager->AddNewDecor("I_D2_010");
    EXPECT_THAT(Ids(collection->DisplayableDecor()), ElementsAre("I_D2_003", "I_D2_001", "I_D2_010"));
    // One find opens the set even though the player is still below level 5.
    EXPECT_TRUE(collection->IsDecorSetUnlocked("D2002"));

    // The top level of the set is included: 8 still matches levelMaxGacha 8, and 9 is past it.
    EXPECT_THAT(Ids(collection->GetDiscoveredDecor("D2002", Rarity::Common, 8.0f, false, false)),
                ElementsAre("I_D2_010"));
    EXPECT_TRUE(collection->GetDiscoveredDecor("D2002", Rarity::Common, 9.0f, false, false).empty());
    EXPECT_TRUE(collection->GetDiscoveredDecor("", Rarity::Common, 1.0f, false, false).empty());
}

} // namespace
} // namespace game
