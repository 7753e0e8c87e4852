/*
 * Fills a decoration panel from table rows and reads back what its labels and rows show. The
 * fixture binds the tables, the item services and the sprite configurations first and then
 * instantiates a template whose component refers to its child nodes by name. Each test calls Setup
 * more than once on the same view, so it also checks that one decoration leaves nothing behind for
 * the next.
 */
#include "game/hud/hubs/DecorationInformation.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/data/DatabaseTable.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/IItemCollection.h"
#include "game/data/items/ItemManager.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "support/FoundationTest.h"

using namespace game;

namespace {

// Every question is answered with an empty list or false, so no result here rests on what a player
// has discovered.
struct NothingFound final : Object, IItemCollection {
    SpeciesList UnlockedSpecies() const override { return {}; }
    SpeciesList GetUnlockedSpeciesInSet(const std::string&) const override { return {}; }
    SpeciesList GetAllSpeciesInSet(const std::string&) const override { return {}; }
    bool IsSpeciesDiscovered(const std::string&) const override { return false; }
    bool IsDecorDiscovered(const std::string&) const override { return false; }
    bool IsCraftingItemDiscovered(const ItemInfo&) const override { return false; }
};

class DecorationInformationTest : public FoundationTest {
protected:
    DecorationInformationTest() {
        // yieldRow is the same node as the yield picture, and cooldownRow the same as the cooldown
        // label. Hiding a row therefore hides that very node, which is how the ability test can
        // tell.
        AddContent("templates/DecorInfo.xml", R"(<Node>
            <DecorationInformation rarityText="#Rarity" decorName="#Name" yieldText="#Yield"
                cooldownText="#Cooldown" decorInitialImage="#Picture" yieldImage="#YieldIcon"
                yieldRow="#YieldIcon" cooldownRow="#Cooldown"/>
            <Node name="Rarity"><Label/></Node><Node name="Name"><Label/></Node>
            <Node name="Yield"><Label/></Node><Node name="Cooldown"><Label/></Node>
            <Node name="Picture"><Image/><PeloraItemSpriteLoader/></Node>
            <Node name="YieldIcon"><Image/><PeloraItemSpriteLoader/></Node></Node>)");
        InstallFoundation();
        // Only the decoration table gets rows. The others are bound empty, so an item found in
        // these tests is a decoration.
        BindTable<EntityStatsItem>("[]");
        BindTable<SetStatsItem>("[]");
        // Two rows pay currency and differ in yield and cooldown. The last lends an ability, with
        // yield and cooldown both 0, and is the one whose rows must disappear.
        BindTable<DecorStatsItem>(R"([
            {"id": "I_D2_001", "setID": "D2001", "rarity": "Common", "decorYieldCategory": "Currency",
             "yieldType": "SC", "yield": 1, "cooldown": 30, "name": "DECOR_NAME_001"},
            {"id": "I_D2_002", "setID": "D2001", "rarity": "Epic", "decorYieldCategory": "Currency",
             "yieldType": "SC", "yield": 25, "cooldown": 600, "name": "DECOR_NAME_002"},
            {"id": "I_D2_018", "setID": "D2003", "rarity": "Rare", "decorYieldCategory": "Ability",
             "yieldType": "-", "yield": 0, "cooldown": 0, "abilityID": "quickenSet", "name": "DECOR_NAME_018"}])");
        BindTable<CraftingItem>("[]");
        BindTable<FoodPotData>("[]");
        Root().BindInstance(std::make_shared<NothingFound>()).As<IItemCollection>();
        Root().Bind<CraftingCostCalculator>();
        Root().Bind<ItemManager>();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        // The view comes last because whatever its components resolve has to be bound by then.
        view = Instantiate("DecorInfo", Root().CreateNode("Pack"));
    }

    // Reads the label itself, so a value that was worked out but not written to the screen fails
    // the test.
    std::string Shown(const std::string& name) const { return view->Find(name)->Get<Label>()->Text(); }

    Ref<Node> view;
};

TEST_F(DecorationInformationTest, ShowsTheYieldAndCooldownAsNumbers) {
    const auto table = Root().Resolve<IDatabaseTable<DecorStatsItem>>();
    struct Case {
        std::string id;
        std::string yield;
        std::string cooldown;
    };
    // The cooldown appears as plain seconds: 600 stays "600" and is not shortened to minutes. The
    // second pass must also overwrite the texts of the first.
    for (const Case& test : {Case{"I_D2_001", "1", "30"}, Case{"I_D2_002", "25", "600"}}) {
        // The result is dereferenced straight away, so the id must be one of the fixture's rows.
        view->Get<DecorationInformation>()->Setup(*table->GetItemSynchronous(test.id));
        EXPECT_EQ(Shown("Yield"), test.yield) << test.id;
        EXPECT_EQ(Shown("Cooldown"), test.cooldown) << test.id;
        // Rarity and name are only checked for being filled, which keeps the test free of their
        // wording.
        EXPECT_FALSE(Shown("Rarity").empty());
        EXPECT_FALSE(Shown("Name").empty());
    }
    // Pictures load over later frames. Stepping here lets a failed load report within this test,
    // where its error can be taken and checked.
    Step(10);
    // The test's second row names a picture that the atlas lacks; only its loading complains.
    for (const std::string& error : TakeExceptions())
        EXPECT_THAT(error, testing::HasSubstr("Decoration_002"));
}

TEST_F(DecorationInformationTest, ADecorationThatLendsAnAbilityShowsNoYieldOrCooldown) {
    const auto table = Root().Resolve<IDatabaseTable<DecorStatsItem>>();
    const Ref<DecorationInformation> information = view->Get<DecorationInformation>();
    information->Setup(*table->GetItemSynchronous("I_D2_018"));
    // Zeros must not be shown as numbers: the rows themselves are switched off.
    EXPECT_FALSE(view->Find("YieldIcon")->IsActive());
    EXPECT_FALSE(view->Find("Cooldown")->IsActive());

    // A currency decoration on the same view has to switch the rows on again, or they would stay
    // hidden after any ability.
    information->Setup(*table->GetItemSynchronous("I_D2_001"));
    EXPECT_TRUE(view->Find("YieldIcon")->IsActive());
    EXPECT_TRUE(view->Find("Cooldown")->IsActive());
}

} // namespace
