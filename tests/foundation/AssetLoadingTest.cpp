/*
 * Tests asynchronous loading of sprites, text and templates, through the loader, the static
 * utility, the prefab factory and the two picture components. Assets::ClaimCount() is the measure
 * they share: a load that fails, is cancelled or is released must bring it back to 0. Nodes matter
 * as much as handles, since destroying a node cancels the loads that depend on it and lets go of
 * what it shows.
 */
#include "foundation/assets/AddressablePrefabFactory.h"
#include "foundation/assets/AddressableUtility.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/assets/AsyncSpriteRenderer.h"
#include "support/FoundationTest.h"

using namespace foundation;
using testing::HasSubstr, testing::IsEmpty, testing::SizeIs, testing::StartsWith, testing::ThrowsMessage;

namespace {

class AssetLoadingTest : public FoundationTest {
protected:
    // Flint and Slate are the only stones given here, so Chalk stands for a missing sprite in the
    // tests below.
    AssetLoadingTest() {
        for (const std::string name : {"Flint", "Slate"})
            AddContent("art/test/Stones/" + name + ".svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
        AddContent("templates/Picture.xml",
                   "<Node><Image/><AsyncImage/><SpriteRenderer/><AsyncSpriteRenderer/></Node>");
        InstallFoundation();
        loader = Get<AssetLoader>();
        parent = Root().CreateNode("Parent");
    }

    Ref<AssetLoader> loader;
    Ref<Node> parent;
    CancellationSource source;
};

TEST_F(AssetLoadingTest, FailedAndCancelledLoadsLeaveNoClaim) {
    EXPECT_THAT([&] { Await(loader->LoadSpriteAsync("Stones/Chalk")); },
                ThrowsMessage<AssetNotLoadedException>(
                    StartsWith("Could not load asset of type Sprite from provided key Stones/Chalk. ")));
    // One missing key fails the whole set, and the message lists all the keys that were asked for.
    EXPECT_THAT([&] { Await(loader->LoadSpritesAsync({"Flint", "Chalk"})); },
                ThrowsMessage<AssetNotLoadedException>(HasSubstr("Keys: Flint, Chalk\n")));
    // "Flint" and "Stones/Flint" lead to the same sprite, so three keys give two results.
    EXPECT_THAT(*Await(loader->LoadSpritesAsync({"Flint", "Stones/Flint", "Slate"})).Result(), SizeIs(2));

    const auto load = loader->InstantiateAsync("Picture", parent, false, source.Token());
    // The load has started but not ended, so cancelling must also prevent a copy from appearing
    // under the parent.
    source.Cancel();
    EXPECT_THROW(Await(load), Cancelled);
    EXPECT_THAT(parent->Children(), IsEmpty());

    const auto orphaned = loader->InstantiateAsync("Picture", parent, false);
    // No token was given here: losing the parent is enough to cancel the load.
    parent->Destroy();
    EXPECT_THROW(Await(orphaned), Cancelled);
    // This covers the successful load too, whose handle lived only for its own statement.
    EXPECT_EQ(Assets::ClaimCount(), 0);
}

TEST_F(AssetLoadingTest, AReleasedAssetLivesOnInItsResult) {
    AddContent("config/Note.json", "{}");
    // Passing true releases the claim as soon as the asset is there, and the returned reference
    // keeps the text readable.
    const auto note = Await(AddressableUtility::GetAssetAsync<TextAsset>("Note", true, {}));
    EXPECT_EQ(Assets::ClaimCount(), 0);
    EXPECT_EQ(note->text, "{}");
    // The utility answers a missing asset with null, where the loader above throws.
    EXPECT_EQ(Await(AddressableUtility::GetAssetAsync<TextAsset>("Nothing", true, {})), nullptr);

    source.Cancel();
    EXPECT_THROW(Await(AddressableUtility::GetAssetAsync<TextAsset>("Note", true, source.Token())),
                 Cancelled);
    // The last argument turns a cancellation into a null result instead of an exception.
    EXPECT_EQ(Await(AddressableUtility::GetAssetAsync<TextAsset>("Note", true, source.Token(), true)),
              nullptr);

    // A bulk load keeps one result for each key, so the missing "Nothing" does not spoil "Note".
    // Its claims last until they are released together.
    auto bulk = Await(AddressableUtility::BulkAssetLoad<TextAsset>({"Note", "Nothing"}));
    EXPECT_EQ(bulk["Note"].Result(), note);
    AddressableUtility::ReleaseBulkLoadedAssets(bulk);
    EXPECT_EQ(Assets::ClaimCount(), 0);
}

TEST_F(AssetLoadingTest, AFactoryTiesTheHandleToTheNode) {
    parent->SetPosition({3, 4});
    const auto factory = Root().Create<AddressablePrefabFactory<AsyncImage>>();
    const auto picture = Await(factory->InstantiateAsync("Picture", parent, true));
    // With true the copy keeps its own world position, (0, 0), instead of taking on the parent's
    // (3, 4).
    EXPECT_EQ(picture->GetNode().Position(), Vec2(0, 0));
    EXPECT_EQ(Assets::ClaimCount(), 1);
    picture->GetNode().Destroy();
    Step();
    EXPECT_TRUE(Logged("Releasing AsyncOperationHandle for object: Picture - handle is valid: True"));

    AddContent("templates/Bare.xml", "<Node/>");
    // The template loads but lacks the component asked for, so the factory has to remove the copy
    // and release its claim before it throws.
    EXPECT_THAT([&] { Await(factory->InstantiateAsync("Bare", parent, false)); },
                ThrowsMessage<std::runtime_error>("No component of type: AsyncImage on object: Bare"));
    EXPECT_THAT(parent->Children(), IsEmpty());
    EXPECT_EQ(Assets::ClaimCount(), 0);
}

// A copy made under a node of a passing scene, such as a menu's, and then moved into the lasting one,
// outlives the passing scene.
TEST_F(AssetLoadingTest, ACopyMovedOutOfItsSceneOutlivesIt) {
    AddContent("scenes/Tray.xml", R"(<Scene><Node name="Held"/></Scene>)");
    const Ref<Scene> tray = stage->Load("Tray");
    const auto factory = Root().Create<AddressablePrefabFactory<AsyncImage>>();
    const auto picture = Await(factory->InstantiateAsync("Picture", tray->FindNode("Held"), false));
    picture->GetNode().SetParent(parent);
    tray->Destroy();
    Step();
    // Stops the test if the copy is gone, since the lines below use it.
    ASSERT_TRUE(picture);
    EXPECT_EQ(Assets::ClaimCount(), 1);
    picture->GetNode().Destroy();
    Step();
    EXPECT_EQ(Assets::ClaimCount(), 0);
}

TEST_F(AssetLoadingTest, PicturesShowTheLastLoadThatSucceeded) {
    const Ref<Node> node = Instantiate("Picture", parent);
    const auto image = node->Get<AsyncImage>();
    // This load is not awaited and is overtaken by the next one. Slate must win whichever ends
    // first, and Flint may not keep a claim, so the count is 1.
    image->LoadSpriteAsyncVoid("Flint");
    Await(image->LoadSpriteFromAtlasAsync("Stones", "Slate"));
    EXPECT_THROW(Await(image->LoadSpriteFromAtlasAsync("Stones", "Chalk")), std::invalid_argument);
    EXPECT_EQ(image->GetSprite()->Name(), "Slate");
    EXPECT_EQ(Assets::ClaimCount(), 1);

    const auto renderer = node->Get<AsyncSpriteRenderer>();
    Await(renderer->LoadSpriteAsync("Flint"));
    // A sprite missing from the atlas makes AsyncImage throw, but AsyncSpriteRenderer ends
    // normally and goes on showing Flint.
    Await(renderer->LoadSpriteFromAtlasAsync("Stones", "Chalk"));
    EXPECT_EQ(renderer->GetSprite()->Name(), "Flint");

    const auto late = image->LoadSpriteAsync("Flint");
    // Destroying the node cancels the load under way and drops the claims of both components,
    // which brings the count to 0.
    node->Destroy();
    EXPECT_THROW(Await(late), Cancelled);
    EXPECT_EQ(Assets::ClaimCount(), 0);
}

} // namespace
