/*
 * Renders items through one ItemRendererBuilder into a tile that keeps the data it was handed,
 * then compares its fields. The fixture sets the decoration tables before BindGame, binds the
 * catalogued sprites and three renderers, and fetches the builder once StartGame has run. Renders
 * are awaited, so the tile can be read on the next line. Ids without a renderer throw, and a
 * cancelled render must leave the tile empty.
 */
#include "game/hud/ItemRenderers.h"

#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

/// Remembers what it was told to show.
struct Tile final : Object, IItemRenderableData {
    Task<> UpdateDisplay(std::shared_ptr<ItemData> itemData, CancellationToken) override {
        // The pointer is kept so that it can be read after Render has finished; null means that
        // nothing was rendered.
        shown = std::move(itemData);
        return {};
    }

    std::shared_ptr<ItemData> shown;
};

class ItemRenderersTest : public ProgressionTest {
protected:
    ItemRenderersTest() {
        decor = R"([
            {"id": "I_D2_001", "setID": "D2001", "rarity": "Rare", "yieldType": "SC", "yield": 25,
             "cooldown": 3600, "decorYieldCategory": "Currency", "displayOrder": 1}])";
        // The limit expected of the decoration comes from this row: the decoration has no such
        // field and is tied to the set by setID.
        decorSets = R"([{"id": "D2001", "levelUnlocked": 1, "isLimited": true, "displayOrder": 1}])";
        BindGame();
        itemSprites->CatalogueSprites();
        currencySprites->CatalogueSprites();
        Root().BindInstance(itemSprites);
        Root().BindInstance(currencySprites);
        Root().Bind<ItemRendererBuilder>();
        // No test asks for a renderer before it first renders, so these are bound eager and not
        // left until they are wanted.
        Root().Bind<ItemRendererBuilderDecor>().Eager();
        Root().Bind<ItemRendererBuilderCrafting>().Eager();
        Root().Bind<ItemRendererBuilderPremiumTicket>().Eager();
        StartGame();
        builder = Get<ItemRendererBuilder>();
    }

    std::shared_ptr<ItemSprites> itemSprites = Content::LoadConfig<ItemSprites>();
    std::shared_ptr<CurrencySprites> currencySprites = Content::LoadConfig<CurrencySprites>();
    std::shared_ptr<Tile> tile = std::make_shared<Tile>();
    Ref<ItemRendererBuilder> builder;
};

TEST_F(ItemRenderersTest, ADecorationGivesItsSpriteYieldCooldownAndLimit) {
    Await(builder->Render(tile.get(), ItemInfo("I_D2_001"), {}));
    ASSERT_TRUE(tile->shown);
    EXPECT_EQ(tile->shown->item.ID(), "I_D2_001");
    EXPECT_FALSE(tile->shown->sprite);
    EXPECT_EQ(tile->shown->spritePath, "Decoration_001");
    EXPECT_EQ(tile->shown->spriteAtlas, "D2001");
    EXPECT_EQ(tile->shown->yieldAmount, 25);
    EXPECT_EQ(tile->shown->coolDown, "1h");
    EXPECT_TRUE(tile->shown->isLimited);
}

TEST_F(ItemRenderersTest, CataloguedItemsComeWithASpriteAndNoPath) {
    for (const char* id : {"I_R_C1", "PT"}) {
        // Without the reset, data left by the previous id could satisfy the checks for this one.
        tile->shown.reset();
        Await(builder->Render(tile.get(), ItemInfo(id), {}));
        ASSERT_TRUE(tile->shown) << id;
        EXPECT_TRUE(tile->shown->sprite) << id;
        EXPECT_FALSE(tile->shown->spritePath) << id;
        EXPECT_FALSE(tile->shown->coolDown) << id;
    }
}

TEST_F(ItemRenderersTest, OtherItemsAndCancelledRendersLeaveTheTileAlone) {
    for (const char* id : {"HC|5", "001", "I_E_001"}) {
        try {
            Await(builder->Render(tile.get(), ItemInfo(id), {}));
            ADD_FAILURE() << id << " rendered";
        } catch (const std::invalid_argument& error) {
            // The expected text uses the parsed ID and not the raw string, so it holds however
            // ItemInfo splits "HC|5".
            EXPECT_EQ(error.what(), "Unable to find ItemType " + ItemInfo(id).ID());
        }
    }
    CancellationSource cancel;
    // The token is already cancelled when Render is called, so not even the first display may
    // happen.
    cancel.Cancel();
    EXPECT_THROW(Await(builder->Render(tile.get(), ItemInfo("I_D2_001"), cancel.Token())), Cancelled);
    EXPECT_FALSE(tile->shown);
    // One type has one renderer.
    EXPECT_THROW(builder->RegisterRenderer(Ref<IItemRenderer>(Get<ItemRendererBuilderDecor>())),
                 std::invalid_argument);
}

TEST(ItemRendererCooldownTest, TheLargestUnitAndTheNext) {
    // At most two units are shown: 5400 is 3600 + 1800, so 1h30m, and 90000 is 86400 + 3600, so
    // 1d1h. Zero gives empty text, not "0s".
    const std::pair<int, std::string> cases[] = {
        {3600, "1h"}, {5400, "1h30m"}, {90, "1m30s"}, {90000, "1d1h"}, {0, ""}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ItemRendererBuilderDecor::GetCooldown(seconds), text) << seconds;
}

} // namespace
} // namespace game
