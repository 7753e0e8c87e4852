#include "engine/io/Files.h"
#include "extensions/bundles/BulkLoaders.h"
#include "support/EngineTest.h"

namespace extensions {
namespace {

using testing::ElementsAre;

class AssetBundles : public EngineTest {
protected:
    void SetUp() override {
        // The manifest lies under Android because RegisterManifest asks for the [BUILD_TARGET]
        // folder, which has to resolve to that name here. The id "../outside" would lead out of
        // the bundle folder and must not be registered.
        Files::Write(server / "Android/build.manifest", R"({"Pond":"v1","../outside":"v1"})");
        Files::Write(server / "Pond/greeting.txt", "hello");
        Files::Write(server / "Pond/farewell.txt", "bye");
        Files::Write(server / "Pond/Fish/Carp.png", Bitmap({2, 2}).EncodePng());
        manager->OnDownloadFailure.Add(manager.get(), [this](const std::string& id, const std::string& what) {
            heard.push_back(id + ":" + what);
        });
        manager->OnAssetLoading.Add(manager.get(), [this](bool isComplete) { isIdle = isComplete; });
    }

    bool RegisterManifest(bool autoLoad) {
        bool wasRead = false;
        const std::string url = "file://" + server.string() + "/[BUILD_TARGET]";
        // The callback writes to a local by reference, so the coroutine has to be finished before
        // this method returns.
        Await(manager->RegisterBundleManifestFromUrl(url, autoLoad, [&](bool result) { wasRead = result; }));
        return wasRead;
    }

    const std::filesystem::path server = TempDir() / "server";
    std::vector<std::string> heard;
    bool isIdle = true;
    // Declared last, so the fixture lets go of the manager before heard and isIdle, which its
    // listeners write to, are destroyed.
    const std::shared_ptr<AssetBundleManager> manager =
        std::make_shared<AssetBundleManager>(TempDir() / "data", TempDir() / "streaming");
};

TEST_F(AssetBundles, AManifestLoadsItsBundlesAndCachesTheirVersions) {
    ASSERT_TRUE(RegisterManifest(true));
    EXPECT_FALSE(manager->IsBundleRegistered("../outside"));
    EXPECT_TRUE(manager->GetSpriteFromAtlas("POND", "Fish", "Carp"));
    // The asset exists but is a text, so asking for a Bitmap gives null and a log entry.
    EXPECT_FALSE(manager->GetAssetFromBundle<Bitmap>("pond", "greeting"));
    EXPECT_TRUE(Logged("Unable to find asset named greeting with type = Bitmap"));

    // With the server's copy gone, the next load can succeed only from the cache.
    std::filesystem::remove_all(server / "Pond");
    manager->UnloadAssetBundle("pond");
    Await(manager->LoadAssetBundleCoroutine("pond", nullptr));
    EXPECT_EQ(manager->GetAssetFromBundle<TextAsset>("pond", "greeting")->text, "hello");

    // Now neither cache nor server has the bundle. The load reports twice, first the address and
    // then the bundle itself.
    manager->ClearCache("Pond");
    manager->UnloadAssetBundle("pond");
    Await(manager->LoadAssetBundleCoroutine("pond", nullptr));
    EXPECT_THAT(heard, ElementsAre("pond:file://" + server.string() + "/Pond", "pond:Bundle"));
}

TEST_F(AssetBundles, AMissingManifestOrAWrongChecksumIsAFailure) {
    std::filesystem::remove_all(server / "Android");
    EXPECT_FALSE(RegisterManifest(true));

    manager->RegisterBundle({.bundleID = "pond", .bundleCRC = 1, .assetURL = server / "Pond"});
    Await(manager->LoadAssetBundleCoroutine("pond", nullptr));
    EXPECT_FALSE(manager->IsBundleLoaded("pond"));
    EXPECT_TRUE(Logged("checksum"));
}

TEST_F(AssetBundles, TwoRequestsShareOneDownload) {
    RegisterManifest(false);
    const Subscription listening =
        manager->OnDownloadAsset.Subscribe([&](bool starts) { heard.push_back(starts ? "start" : "end"); });
    // The two ids differ only in case and so name one bundle: one start and one end are heard, yet
    // both callbacks run.
    for (const char* id : {"pond", "Pond"})
        manager->LoadAssetBundle(id, [this, id] { heard.push_back(id); });
    RunUntil([&] { return isIdle; });
    EXPECT_THAT(heard, testing::UnorderedElementsAre("start", "end", "pond", "Pond"));
}

TEST_F(AssetBundles, AStopDropsCallbacksAndLeavesNothingStuck) {
    RegisterManifest(false);
    const auto sprites = std::make_shared<SpriteAtlasBulkLoader>(manager, "pond", "Fish");
    sprites->AddLoadItem("Carp", [&](SpritePtr sprite) { heard.push_back(sprite->Name()); });
    sprites->LoadAllItems([&] { heard.push_back("stopped"); });
    sprites->LoadAllItems(nullptr);
    EXPECT_TRUE(Logged("Bulk atlas load already in progress"));
    // Changing the scene stops the load under way. Its callbacks must stay silent, and the loading
    // state must return to idle.
    stage->SetActiveScene(Root().Create<Scene>("Next", ""));
    Step(2);
    EXPECT_TRUE(isIdle);

    // The item added before the stop is still queued, so the same loader delivers Carp without a
    // second AddLoadItem.
    sprites->LoadAllItems([&] { heard.push_back("done"); });
    RunFor(1);
    EXPECT_THAT(heard, ElementsAre("Carp", "done"));
    EXPECT_FALSE(manager->IsBundleLoaded("pond"));
}

TEST_F(AssetBundles, ABulkLoadKeepsItsOrderAcrossUnloads) {
    manager->RegisterBundle({.bundleID = "pond", .assetURL = server / "Pond", .autoUnloadAfterUse = true});
    const auto loader = std::make_shared<AssetBundleBulkLoader<TextAsset>>(manager);
    // A missing asset arrives as null in its own place and does not end the run. The final
    // callback is passed three times but heard once.
    for (const char* name : {"greeting", "absent", "farewell"})
        loader->AddItem(
            "pond", name, [&](auto asset) { heard.push_back(asset ? asset->text : "none"); },
            [&] { heard.push_back("done"); });
    loader->LoadAllItems();
    RunFor(1);
    EXPECT_THAT(heard, ElementsAre("hello", "none", "bye", "done"));
    EXPECT_FALSE(manager->IsBundleLoaded("pond"));
}

} // namespace
} // namespace extensions
