/*
 * Checks which sprite an icon shows for an item id, with small tables and the sprite catalogues
 * loaded from the game's content. The fixture makes one node that holds an image and its loader; a
 * test awaits LoadItemSpriteAsync and then reads the sprite's key. One icon serves a whole test,
 * so a load begins with the picture that the load before it left. The second test depends on this,
 * because it looks for a picture that has not changed.
 */
#include "engine/ui/Image.h"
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

/// A player who has found nothing yet.
struct NoProgress final : Object, IItemCollection {
    SpeciesList UnlockedSpecies() const override { return {}; }
    SpeciesList GetUnlockedSpeciesInSet(const std::string&) const override { return {}; }
    SpeciesList GetAllSpeciesInSet(const std::string&) const override { return {}; }
    bool IsSpeciesDiscovered(const std::string&) const override { return false; }
    bool IsDecorDiscovered(const std::string&) const override { return false; }
    bool IsCraftingItemDiscovered(const ItemInfo&) const override { return false; }
};

class ItemPictureTest : public FoundationTest {
protected:
    ItemPictureTest() {
        AddContent("templates/ItemIcon.xml", "<Node><Image/><PeloraItemSpriteLoader/></Node>");
        InstallFoundation();
        BindTable<EntityStatsItem>(R"([{"id": "001", "set": "S001", "item1": "I_S_S001"}])");
        BindTable<SetStatsItem>(R"([{"id": "S001", "milestoneRewards": ["SC", "SC", "SC"]}])");
        BindTable<DecorStatsItem>(R"([{"id": "I_D2_001", "setID": "D2001", "rarity": "Common",
                                       "decorYieldCategory": "Currency", "yieldType": "SC"}])");
        BindTable<CraftingItem>("[]");
        BindTable<FoodPotData>("[]");
        Root().BindInstance(std::make_shared<NoProgress>()).As<IItemCollection>();
        Root().Bind<CraftingCostCalculator>();
        Root().Bind<ItemManager>();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        icon = Instantiate("ItemIcon", Root().CreateNode("Parent"))->Get<PeloraItemSpriteLoader>();
    }

    Ref<PeloraItemSpriteLoader> icon;
};

TEST_F(ItemPictureTest, ShowsCataloguedAndAtlasPictures) {
    Await(icon->LoadItemSpriteAsync(ItemInfo("HC|5")));
    EXPECT_EQ(icon->GetSprite()->Key(), "Icons/HC");

    // This id has no row in the tables above and still gets a picture, under its own name in the
    // Items folder. A species or decoration without a row gets none, as the next test shows.
    Await(icon->LoadItemSpriteAsync(ItemInfo("I_A_KEY")));
    EXPECT_EQ(icon->GetSprite()->Key(), "Items/I_A_KEY");

    // The picture lies under the set named in the species' row, S001, and is shown although
    // NoProgress reports the species as undiscovered.
    Await(icon->LoadItemSpriteAsync(ItemInfo("001")));
    EXPECT_EQ(icon->GetSprite()->Key(), "S001/001_3_Swim");

    Await(icon->LoadItemSpriteAsync(ItemInfo("I_F_S001|3")));
    EXPECT_EQ(icon->GetSprite()->Key(), "S001/I_F_S001");
    EXPECT_TRUE(icon->GetImage()->IsEnabled());
}

TEST_F(ItemPictureTest, AnItemWithoutARowLeavesThePictureAsItWas) {
    // A mail may bring a species or a decoration that this version does not know.
    Await(icon->LoadItemSpriteAsync(ItemInfo("SC")));

    // One id has the form of a species, the other of a decoration. SC is loaded first so that a
    // kept picture can be told from an empty one.
    for (const char* unknown : {"099", "I_D2_777"}) {
        Await(icon->LoadItemSpriteAsync(ItemInfo(unknown)));

        EXPECT_EQ(icon->GetSprite()->Key(), "Icons/SC") << unknown;
        EXPECT_TRUE(icon->GetImage()->IsEnabled()) << unknown;
        EXPECT_TRUE(Logged(std::string("No picture for the unknown item ") + unknown));
    }
}

} // namespace
