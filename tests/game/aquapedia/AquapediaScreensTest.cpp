/*
 * Opens the book's species and decoration pages and its cards over a game bound for the test, and
 * checks what they show and how they take presses. The fixture first edits the table texts it
 * inherits, then binds the services the screens ask for, and calls StartHubs() last. Tests create
 * a controller from the root container, await its opening and look up nodes by name in its view,
 * so renaming a node in those scenes or templates breaks them.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AddressablePrefabFactory.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/SystemLanguage.h"
#include "game/aquapedia/book/AquapediaCards.h"
#include "game/aquapedia/book/AquapediaView.h"
#include "game/aquapedia/crafting/SummonManager.h"
#include "game/aquapedia/info/AquapediaDecorInfo.h"
#include "game/aquapedia/info/AquapediaSpeciesInfo.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/FloatingText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/ItemInformation.h"
#include "game/hud/ItemRenderers.h"
#include "game/hud/hubs/HubsTest.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/decor/abilities/AbilityStrategyFactory.h"
#include "game/world/decor/menu/DecorMenuController.h"

namespace game {
namespace {

/// The book's screens in their own scenes, over the first set.
class AquapediaScreensTest : public HubsTest {
protected:
    AquapediaScreensTest() {
        decor = R"([{"id": "I_D2_001", "setID": "D2001", "rarity": "Common", "yieldType": "SC", "yield": 5,
                     "cooldown": 60, "decorYieldCategory": "Currency", "displayOrder": 1, "cardWidth": 1,
                     "cardHeight": 1, "upgrades": [{"cost": 10, "quantity": 8}, {"cost": 25, "quantity": 12}]}])";
        decorSets = R"([{"id": "D2001", "levelUnlocked": 1, "displayOrder": 1}])";
        // The facts go in just ahead of the row's "id", inside the same object, which is why the
        // inserted text ends with a comma. If the inherited row were spelt otherwise, find() would
        // return npos and insert() would throw.
        species.insert(
            species.find(R"("id": "001")"),
            R"("size": "SPECIES_001_SIZE", "location": "SPECIES_001_REGION", "sciName": "Carassius auratus", )");
        // A row may also give its facts as they are to be read.
        species.insert(
            species.find(R"("id": "002")"),
            R"("size": "4 to 8 cm", "location": "Ditches and slow rivers", "sciName": "Gasterosteus", )");
        BindGame();
        Root().Bind<SummonManager>();
        Root().Bind<FloatingTextController>();
        Root().Bind<ItemInformationController>();
        Root().Bind<ItemRendererBuilder>();
        // Nothing in these tests asks for the three renderers by type, so they are bound to be
        // made without being asked for.
        Root().Bind<ItemRendererBuilderDecor>().Eager();
        Root().Bind<ItemRendererBuilderCrafting>().Eager();
        Root().Bind<ItemRendererBuilderPremiumTicket>().Eager();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        Root().BindInstance(Content::LoadConfig<RaritySprites>());
        // One set without pictures is enough: its size, 1x1, matches the decoration's cardWidth
        // and cardHeight of 1. Species and decorations each get their own copy, told apart by the
        // name it is bound under.
        AquapediaCardSprites sprites;
        sprites.SpriteSets.push_back({.SpriteSize = "1x1", .Backings = {}, .Frames = {}});
        Root().BindInstance(std::make_shared<AquapediaCardSprites>(sprites), "SpeciesSprites");
        Root().BindInstance(std::make_shared<AquapediaCardSprites>(sprites), "DecorSprites");
        Root().Bind<AquapediaDecorInfoController>();
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<DecorManager>();
        Root().Bind<DecorCollection>();
        Root().Bind<AbilityManager>();
        Root().Bind<AbilityStrategyFactory>();
        Root().Bind<DecorCursorManager>();
        Root().Bind<DecorMenuController>();
        Root().Bind<AddressablePrefabFactory<DecorDisplay>>();
        StartHubs();
    }
};

TEST_F(AquapediaScreensTest, TwoOpeningsOfASpeciesWhileItsScreenLoadsTellOfItsEggsOnce) {
    const auto info = Root().Create<AquapediaSpeciesInfoController>();
    int told = 0;
    const Subscription hearing = info->OnSpeciesCreated.Subscribe([&](const std::string&) { ++told; });
    // Two taps on a card: the second starts while the first is still loading the scene.
    Task<> first = info->ShowForIDAsync("001", {});
    // Both openings start before either is awaited. Awaiting the first at once would let it
    // finish, and the two would no longer overlap.
    Task<> second = info->ShowForIDAsync("001", {});
    Await(std::move(first));
    Await(std::move(second));

    // The view raises its event once. A count of 2 would mean that each opening had subscribed the
    // controller to the same view.
    info->View()->OnSpeciesCreated.Raise("001");
    EXPECT_EQ(told, 1);
}

// The size and the home of a species are told in the player's language; its scientific name is the same in
// every one.
TEST_F(AquapediaScreensTest, ASpeciesIsDescribedInThePlayersLanguage) {
    const Ref<ILocalisationProvider> texts = Get<ILocalisationProvider>();
    // The language and its texts are awaited before the screen is opened, so the facts are already
    // looked up in Spanish when it fills.
    Await(texts->UpdateCurrentLanguage(SystemLanguage::Spanish));
    Await(texts->LoadLanguageStrings({}, true));
    Get<CollectionManager>()->MarkSpeciesChallengeClaimed("001");
    const auto info = Root().Create<AquapediaSpeciesInfoController>();
    Await(info->ShowForIDAsync("001", {}));
    // The search goes through the fact's own node first, because each of the three facts has a
    // "Value" below it.
    const auto shown = [&](const std::string& fact) {
        return info->View()->GetNode().FindDescendant(fact)->FindDescendant("Value")->Get<Label>()->Text();
    };
    // The row holds the key SPECIES_001_SIZE, so seeing this text proves that the key was looked
    // up.
    EXPECT_EQ(shown("Size"), "10 a 30 cm");
    EXPECT_EQ(shown("Region"), "Asia oriental; se cría en estanques de todo el mundo");
    EXPECT_EQ(shown("Classification"), "Carassius auratus");

    Get<CollectionManager>()->MarkSpeciesChallengeClaimed("002");
    // The same controller is opened again, so the facts of 002 must replace those of 001.
    Await(info->ShowForIDAsync("002", {}));
    // The language is still Spanish, yet the row's own words come through unchanged.
    EXPECT_EQ(shown("Size"), "4 to 8 cm");
    EXPECT_EQ(shown("Region"), "Ditches and slow rivers");
}

// Rendering three times shows whether the scale is set or multiplied on: a factor applied to the
// last result would take Stage1 from 0.8 to 0.64 and then 0.512.
TEST_F(AquapediaScreensTest, ADecorationCardKeepsItsPicturesSizedAtEveryRender) {
    const Ref<Node> book = Root().CreateNode("Book");
    const Ref<AquapediaDecorCard> card =
        Template<AquapediaDecorCard>{"AquapediaDecorCardWide"}.Instantiate(book);
    const auto lily = Get<IDatabaseTable<DecorStatsItem>>()->GetItemSynchronous("I_D2_001");
    // Its three stages take the template's three factors, the first stage the smallest.
    for (int render = 0; render < 3; ++render) {
        // Names the pass in a failure message, which tells a wrong first render from one that
        // drifts later.
        SCOPED_TRACE(render);
        card->UpdateLayout(lily);
        Await(card->RenderAsync());
        EXPECT_FLOAT_EQ(card->GetNode().FindDescendant("Stage1")->LocalScale().x, 0.8f);
        EXPECT_FLOAT_EQ(card->GetNode().FindDescendant("Stage2")->LocalScale().x, 0.9f);
        EXPECT_FLOAT_EQ(card->GetNode().FindDescendant("Stage3")->LocalScale().y, 1.0f);
    }
}

// The pages and cards of the book wire their buttons when they are made, before they are given what they
// show: the book can be loaded again while it closes, and a press then finds nothing to act on.
TEST_F(AquapediaScreensTest, ButtonsPressedBeforeTheirPageIsFilledDoNothing) {
    const auto press = [](Node& under, const std::string& name) {
        under.FindDescendant(name)->Get<Button>()->Click();
    };
    const auto decorInfo = Root().Create<AquapediaDecorInfoController>();
    // ShowUI() opens the page without an identifier, unlike ShowForIDAsync(), so the view and its
    // buttons exist while there is nothing to show.
    Await(decorInfo->ShowUI({}));
    press(decorInfo->View()->GetNode(), "BuyButton");

    const auto speciesInfo = Root().Create<AquapediaSpeciesInfoController>();
    Await(speciesInfo->ShowUI({}));
    press(speciesInfo->View()->GetNode(), "Collect");

    const Ref<Node> book = Root().CreateNode("Book");
    // The card is pressed straight after it is made, with no UpdateLayout() to give it a
    // decoration.
    const Ref<AquapediaDecorCard> card =
        Template<AquapediaDecorCard>{"AquapediaDecorCardSmall"}.Instantiate(book);
    card->GetNode().Get<Button>()->Click();
    // The steps give anything the click may have started time to run before the count is read.
    Step(2);
    // For the presses themselves, getting this far is the proof; the count adds that no decoration
    // was bought on the way.
    EXPECT_EQ(Get<InventoryManager>()->GetItemCount(ItemInfo("I_D2_001")), 0);
}

} // namespace
} // namespace game
