/*
 * Checks when the manager finds that a species can be summoned, and when it tells its listeners.
 * The fixture starts the game but leaves ManualStart to the test, which begins to listen only
 * afterwards. The test then changes unlocks and ingredients step by step and compares the answers
 * that its listener has recorded.
 */
#include "game/aquapedia/crafting/SummonManager.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SummonTest : public ProgressionTest {
protected:
    SummonTest() {
        BindGame();
        Root().Bind<SummonManager>();
        StartGame();
        summon = Get<SummonManager>();
        inventory = Get<InventoryManager>();
    }

    std::shared_ptr<EntityStatsItem> Species(const std::string& id) {
        return Get<IDatabaseTable<EntityStatsItem>>()->GetItemSynchronous(id);
    }
    /// What the first species' recipe needs: a stone of its set and two common shells.
    void GiveRecipe() {
        inventory->TryModifyAmount(ItemInfo("I_S_S001"));
        inventory->TryModifyAmount(ItemInfo("I_R_C1", 2));
    }

    // Keeps the answers in the order told, so a repeated one would show as an extra element. The
    // fixture owns it, as Listen is given only a bare pointer.
    struct Listener final : Object {
        void Told(bool canSummonAny) { told.push_back(canSummonAny); }
        std::vector<bool> told;
    };

    Ref<SummonManager> summon;
    Ref<InventoryManager> inventory;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(SummonTest, TheAnswerFollowsUnlocksAndIngredientsAndIsToldOnlyWhenItChanges) {
    summon->ManualStart();
    MessagePost::Listen(MessageIDs::OnCanSummonAnySpecies, listener.get(), &Listener::Told);
    const std::vector<bool>& told = listener->told;
    GiveRecipe();
    // Covered, but the species is still locked.
    EXPECT_FALSE(summon->CanSummon(*Species("001")));
    EXPECT_FALSE(summon->CanSummonAny());
    EXPECT_THAT(told, IsEmpty());

    Get<CollectionManager>()->MarkEggCreated("001");
    EXPECT_TRUE(summon->CanSummon(*Species("001")));
    EXPECT_FALSE(summon->CanSummon(*Species("002")));
    // One species that can be summoned is enough, though 002 still cannot.
    EXPECT_TRUE(summon->CanSummonAny());
    EXPECT_THAT(told, ElementsAre(true));

    // Spending the last shell tells it once, and adding one back tells it again.
    inventory->TryModifyAmount(ItemInfo("I_R_C1", -1));
    // The recipe is already short, with one shell of the two it needs. Soft currency changes the
    // inventory but not the answer, so nothing is told.
    inventory->TryModifyAmount(ItemInfo("SC", 5));
    inventory->TryModifyAmount(ItemInfo("I_R_C1", 1));
    EXPECT_THAT(told, ElementsAre(true, false, true));

    summon->Cleanup();
    // This leaves the recipe short again, so a count still at 3 shows that nothing is told after
    // Cleanup.
    inventory->TryModifyAmount(ItemInfo("I_R_C1", -1));
    EXPECT_EQ(told.size(), 3u);
}

} // namespace
} // namespace game
