#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/decor/abilities/AbilityStrategies.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"

namespace game {
namespace {

/// Each decoration lends one ability; its template is the game's own for that id.
constexpr char ABILITY_DECOR[] = R"([
    {"id": "I_D2_001", "setID": "D2001", "rarity": "Common", "yieldType": "SC", "yield": 5, "cooldown": 60,
     "decorYieldCategory": "Currency"},
    {"id": "I_D2_005", "setID": "D2001", "rarity": "Uncommon", "yieldType": "-", "abilityID": "coinsDecorSet",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_007", "setID": "D2001", "rarity": "Rare", "yieldType": "-", "cooldown": 50, "abilityID": "amplifyXP",
     "argsJson": "{\"AmplificationAmount\": 0.25, \"SetID\": \"S002\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_008", "setID": "D2001", "rarity": "Rare", "yieldType": "-", "abilityID": "giveTicket",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_012", "setID": "D2002", "rarity": "Rare", "yieldType": "-", "abilityID": "randomItem",
     "argsJson": "{\"ItemCategory\": \"Shells\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_013", "setID": "D2002", "rarity": "Rare", "yieldType": "-", "abilityID": "rareEpicItem",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_014", "setID": "D2002", "rarity": "Epic", "yieldType": "-", "abilityID": "spawnMultiChests",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_015", "setID": "D2003", "rarity": "Epic", "yieldType": "-", "abilityID": "extendGacha",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_016", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "cooldown": 50, "abilityID": "quickenSet",
     "argsJson": "{\"QuickenAmount\": 0.2, \"SetID\": \"S001\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_018", "setID": "D2003", "rarity": "Rare", "yieldType": "-", "cooldown": 50, "abilityID": "quickenSet",
     "argsJson": "{\"QuickenAmount\": 0.3, \"SetID\": \"S001\"}", "decorYieldCategory": "Ability"},
    {"id": "I_D2_017", "setID": "D2003", "rarity": "Uncommon", "yieldType": "-", "abilityID": "hurryFish",
     "decorYieldCategory": "Ability"},
    {"id": "I_D2_019", "setID": "D2003", "rarity": "Epic", "yieldType": "-", "abilityID": "refreshGifts",
     "decorYieldCategory": "Ability"}])";
constexpr char ABILITY_ROWS[] = R"([
    {"id": "coinsDecorSet", "type": "ONEOFF", "time": 3600, "arg1": "25", "name": "N", "desc": "D"},
    {"id": "giveTicket", "type": "ONEOFF", "time": 1800, "name": "N", "desc": "D"},
    {"id": "randomItem", "type": "ONEOFF", "time": 600, "name": "N", "desc": "D"},
    {"id": "rareEpicItem", "type": "ONEOFF", "time": 900, "arg1": "20", "name": "N", "desc": "D"},
    {"id": "spawnMultiChests", "type": "ONEOFF", "time": 1200, "name": "N", "desc": "D"},
    {"id": "extendGacha", "type": "ONEOFF", "time": 86400, "name": "N", "desc": "D"},
    {"id": "hurryFish", "type": "ONEOFF", "time": 1200, "name": "N", "desc": "D"},
    {"id": "refreshGifts", "type": "ONEOFF", "time": 3600, "name": "N", "desc": "D"},
    {"id": "amplifyXP", "type": "passive", "time": 0, "name": "N", "desc": "D"},
    {"id": "quickenSet", "type": "PASSIVE", "time": 0, "name": "N", "desc": "D"}])";

class AbilityTest : public DecorTest {
protected:
    AbilityTest() {
        decor = ABILITY_DECOR;
        abilities = ABILITY_ROWS;
        decorSets = R"([{"id": "D2001"}, {"id": "D2002"}, {"id": "D2003"}])";
        StartDecor();
        manager = Get<AbilityManager>();
    }

    int64_t Coins() { return Get<CurrencyManager>()->SoftCurrency(); }
    int Tickets() { return Save().userData.tickets + Save().userData.ticketsPremium; }

    Ref<AbilityManager> manager;
};

TEST_F(AbilityTest, EachUsableAbilityActsOnThePondAndBeginsItsWaitAgain) {
    struct Case {
        const char* decorID;
        int cooldown;
        std::function<void()> before;
        std::function<void(int64_t coins, int tickets)> effect;
    };
    const std::vector<Case> cases{
        // Three decorations of the set stand, itself among them: three times its 25 coins.
        {"I_D2_005", 3600,
         [this] {
             Place("I_D2_001", "b");
             Place("I_D2_001", "c");
         },
         [this](int64_t coins, int) { EXPECT_EQ(Coins(), coins + 75); }},
        {"I_D2_008", 1800, {}, [this](int64_t, int tickets) { EXPECT_EQ(Tickets(), tickets + 1); }},
        // With no crafting item of any unlocked species, the fallback shell.
        {"I_D2_012",
         600,
         {},
         [this](int64_t, int) { EXPECT_EQ(Get<InventoryManager>()->GetItemCount(ItemInfo("I_R_C1")), 1); }},
        {"I_D2_013",
         900,
         {},
         [this](int64_t, int) { EXPECT_EQ(Get<InventoryManager>()->GetItemCount(ItemInfo("I_R_C1")), 2); }},
        {"I_D2_014", 1200, {}, [](int64_t, int) {}},
        {"I_D2_015", 86400, {}, [](int64_t, int) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decorID);
        for (const char* slot : {"a", "b", "c"})
            Slot(slot)->DestroyAndReleaseDecorDisplayChild();
        Step();
        const Ref<DecorDisplay> display = Place(c.decorID, "a");
        if (c.before)
            c.before();
        display->ForceYieldReady();
        Step();
        ASSERT_TRUE(display->HasYieldToCollect());
        ASSERT_TRUE(display->IsAbilityActionAvailable());
        const int64_t coins = Coins();
        const int tickets = Tickets();

        display->ActivateAbility();
        c.effect(coins, tickets);
        EXPECT_EQ(display->YieldCountdown(), c.cooldown);
        EXPECT_FALSE(display->HasYieldToCollect());
    }
}

TEST_F(AbilityTest, PassiveAbilitiesLendTheirSetAsLongAsTheDecorationStands) {
    const Ref<DecorDisplay> amplifier = Place("I_D2_007", "a");
    EXPECT_FLOAT_EQ(manager->GetAmplifyXPMultiplier("S002"), 1.25f);
    EXPECT_FALSE(amplifier->HasYieldToCollect());
    EXPECT_EQ(amplifier->YieldCountdown(), static_cast<int>(Clock().GetCurrentTimestamp()));

    // Two quickeners of one set: the larger applies, and each takes only its own away.
    const Ref<DecorDisplay> small = Place("I_D2_016", "b");
    Place("I_D2_018", "c");
    EXPECT_FLOAT_EQ(manager->GetDiscountedMultiplier("S001"), 0.7f);
    Slot("c")->DestroyAndReleaseDecorDisplayChild();
    Step();
    EXPECT_FLOAT_EQ(manager->GetDiscountedMultiplier("S001"), 0.8f);
    Slot("b")->DestroyAndReleaseDecorDisplayChild();
    Slot("a")->DestroyAndReleaseDecorDisplayChild();
    Step();
    EXPECT_EQ(manager->GetDiscountedMultiplier("S001"), 1.0f);
    EXPECT_EQ(manager->GetAmplifyXPMultiplier("S002"), 1.0f);
}

TEST_F(AbilityTest, BoostsOfOneSetAddUpAndTheirEntryGoesWithTheLast) {
    manager->UpdateSetsAmplifyXP("S001", 0.1f);
    manager->UpdateSetsAmplifyXP("S001", 0.2f);
    EXPECT_FLOAT_EQ(manager->GetAmplifyXPMultiplier("S001"), 1.3f);
    manager->RemoveSetsAmplifyXP("S001", 0.1f);
    EXPECT_FLOAT_EQ(manager->GetAmplifyXPMultiplier("S001"), 1.2f);
    manager->RemoveSetsAmplifyXP("S001", 0.5f);
    EXPECT_EQ(manager->GetAmplifyXPMultiplier("S001"), 1.0f);
    manager->UpdateSetsTimeDiscount("S004", 0.25f);
    EXPECT_EQ(manager->GetDiscountedMultiplier("S004"), 0.75f);
    manager->RemoveSetsTimeDiscount("S004");
    EXPECT_EQ(manager->GetDiscountedMultiplier("S004"), 1.0f);
}

TEST_F(AbilityTest, TheFactoryKnowsTheTwentyIdsExactlyAndReadsTheirArguments) {
    const Ref<AbilityStrategyFactory> factory = Get<AbilityStrategyFactory>();
    DecorStatsItem row;
    EXPECT_EQ(AbilityStrategyFactory::AbilityIDs().size(), 20u);
    for (const char* unknown : {"unlockBonusChests", "HurryEgg", ""}) {
        row.abilityID = unknown;
        EXPECT_FALSE(factory->CreateAbiliyStrategy(row)) << unknown;
    }
    row.abilityID = "unlockBonusChest";
    EXPECT_TRUE(
        std::dynamic_pointer_cast<AbilityStrategy_UnlockBonusChests>(factory->CreateAbiliyStrategy(row)));

    row.abilityID = "rareEpicItem";
    const auto fromSheet =
        std::dynamic_pointer_cast<AbilityStrategy_RareEpicItem>(factory->CreateAbiliyStrategy(row));
    EXPECT_FLOAT_EQ(fromSheet->EpicChanceInUse(), 0.05f);
    row.argsJson = R"({"EpicChance": 0.5})";
    const auto fromJson =
        std::dynamic_pointer_cast<AbilityStrategy_RareEpicItem>(factory->CreateAbiliyStrategy(row));
    EXPECT_FLOAT_EQ(fromJson->EpicChanceInUse(), 0.5f);

    row = {};
    row.abilityID = "spawnMultiChests";
    const auto chests =
        std::dynamic_pointer_cast<AbilityStrategy_SpawnMultiChests>(factory->CreateAbiliyStrategy(row));
    EXPECT_EQ(chests->Amounts(), (std::array<int, 3>{2, 2, 1}));
    EXPECT_EQ(AbilityStrategy_GiveTicket::TicketForRoll(0.1f).ID(), ItemInfo::PremiumTicket(1).ID());
    EXPECT_EQ(AbilityStrategy_GiveTicket::TicketForRoll(0.11f).ID(), ItemInfo::Ticket(1).ID());
}

TEST_F(AbilityTest, AnAbilityWithoutTargetsIsNeverOfferedAndClosingItsOverlayLeavesItReady) {
    for (const char* id : {"I_D2_017", "I_D2_019"}) {
        const Ref<DecorDisplay> display = Place(id, "a");
        display->ForceYieldReady();
        Step();
        EXPECT_FALSE(display->IsAbilityActionAvailable()) << id;
        display->ActivateAbility();
        MessagePost::Broadcast(MessageIDs::AbilityDeactivated);
        EXPECT_TRUE(display->HasYieldToCollect()) << id;
        Slot("a")->DestroyAndReleaseDecorDisplayChild();
        Step();
    }
}

} // namespace
} // namespace game
