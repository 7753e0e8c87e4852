/*
 * Runs DLCRetriever against a local HTTP server and checks what it downloads, refuses, retries and
 * reports. Serve() puts encrypted files where the server finds them, Store() puts them where
 * earlier downloads would lie, and Retrieve() runs one whole pass and returns its success. Request
 * counts show whether a file was fetched, which the result alone can't tell.
 */
#include "foundation/assets/DLCRetriever.h"

#include "engine/io/ContentCipher.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "foundation/assets/ConnectivityChecker.h"
#include "foundation/assets/DLCDataManager.h"
#include "foundation/assets/EncryptionProvider.h"
#include "support/FoundationTest.h"

#include <httplib.h>

namespace foundation {
namespace {

using testing::ElementsAre;

constexpr char KEY[] = "0123456789abcdef";

// Lets a test switch the connection off by a field, and counts the checks that ConnectivityChecker
// asks for.
struct FakeConnection final : Object, IConnectionStatus {
    bool IsDeviceConnectedToANetwork() const override { return true; }
    bool IsOnline() const override { return isOnline; }
    void CheckConnectionStatus() override { ++checks; }

    bool isOnline = true;
    int checks = 0;
};

/// Serves a folder over real HTTP, and counts the requests for each file.
class ContentRetrieval : public FoundationTest {
protected:
    ContentRetrieval() {
        _server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's threads while the test reads the counts, so both sides
            // take the lock.
            const std::scoped_lock lock(_mutex);
            ++_requests[request.matches[1]];
            // The file is read anew for each request, so a test can change what is served between
            // two passes. A file that isn't there gives 404.
            const auto stored = Files::Read(TempDir() / "served" / request.matches[1].str());
            response.status = stored ? 200 : 404;
            response.body = stored.value_or("");
        });
        // An open connection would hold up the stop for seconds.
        _server.set_keep_alive_max_count(1);
        const int port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        // Waiting here means that no request comes too early and that stop() in the destructor
        // meets a running server.
        while (!_server.is_running())
            std::this_thread::yield();
        // Each frame first waits for the open requests, so the tests don't depend on how fast the
        // network answers.
        beforeFrame = [] { Http::WaitForOpenRequests(); };

        InstallFoundation();
        Root().BindInstance(std::make_shared<EncryptionProvider>(KEY));
        Root().BindInstance(connection).As<IConnectionStatus>();
        Root().Bind<ConnectivityChecker>();
        retriever = Root().Create<DLCRetriever>();
        retriever->SetDLCEndPoint(fmt::format("http://127.0.0.1:{}/", port));
    }

    // Ends the listening call, without which joining the thread would wait forever.
    ~ContentRetrieval() override { _server.stop(); }

    void Serve(const std::string& name, std::string_view content, std::string_view key = KEY) {
        Files::Write(TempDir() / "served" / name, ContentCipher::Encrypt(content, key));
    }

    /// Each file is listed with its own name as its content.
    static std::string ManifestOf(const std::vector<std::string>& files) {
        std::vector<ManifestItemData> items;
        for (const std::string& file : files)
            items.push_back({.id = file, .file = file, .type = "json", .md5 = Crypto::Md5Hex(file)});
        return JsonHelper::ToJson(items);
    }

    void Store(const std::string& name, std::string_view content) {
        Files::Write(DataDir() / name, ContentCipher::Encrypt(content, KEY));
    }

    bool Retrieve() {
        // The callback owns a copy of the source, and completing the copy completes the task
        // awaited here.
        const TaskSource<bool> result;
        retriever->RetrieveManifestAndRequiredDLC(false,
                                                  [result](bool succeeded) { result.SetResult(succeeded); });
        return Await(result.AsTask());
    }

    int Requests(const std::string& name) {
        const std::scoped_lock lock(_mutex);
        return _requests[name];
    }

    const std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<DLCRetriever> retriever;

private:
    std::mutex _mutex;
    std::map<std::string, int> _requests;
    httplib::Server _server;
    // Declared last so that it is destroyed, and thereby joined, first, while the server, the
    // counts and the mutex still exist.
    std::jthread _thread;
};

TEST(ContentCipher, ReadsTheServersForm) {
    EXPECT_EQ(ContentCipher::Decrypt("xABCDEFGHIJKLMNOPx7VMeDT+TSwSxQmdsktAaSQ==", KEY), R"({"Items":[]})");
    // A text that is cut short raises an error instead of giving partial content.
    EXPECT_THROW(ContentCipher::Decrypt("xABC", KEY), Crypto::Error);
}

TEST_F(ContentRetrieval, FetchesOnlyWhatDiffers) {
    Serve("_manifest.json", ManifestOf({"kept", "damaged", "new"}));
    Serve("damaged.json", "damaged");
    Serve("new.json", "new");
    Store("kept.json", "kept");
    // These bytes don't match the digest in the manifest, so the file counts as missing. With
    // "new" that makes two downloads, announced with 1 and then 0 left to do.
    Files::Write(DataDir() / "damaged.json", "?");
    std::vector<std::string> announced;
    const Subscription listening =
        retriever->OnBeginRetrieveNextDLC.Subscribe([&](const std::string& name, int left) {
            announced.push_back(fmt::format("{} {}", name, left));
            // A second retrieval may not start while one is under way, and asking from inside its
            // event is refused.
            EXPECT_THROW(retriever->RetrieveManifestAndRequiredDLC(false), std::logic_error);
        });

    EXPECT_TRUE(Retrieve());
    EXPECT_THAT(announced, ElementsAre("damaged.json 1", "new.json 0"));
    // The manifest lists new.json, and the name with a version part in the middle is still
    // recognised.
    EXPECT_TRUE(Get<DLCDataManager>()->ManifestContains("new.v2.json"));
    EXPECT_EQ(Get<DLCDataManager>()->LoadAndDecrypt("damaged.json"), "damaged");

    EXPECT_TRUE(Retrieve());
    // After a success the next pass is answered without asking the server again.
    EXPECT_EQ(Requests("_manifest.json"), 1);
}

TEST_F(ContentRetrieval, AWrongDigestFailsUntilTheServerIsMended) {
    Serve("_manifest.json", ManifestOf({"table"}));
    Serve("table.json", "something else");
    EXPECT_FALSE(Retrieve());
    // The first try is followed by three more. The failure isn't remembered, so a mended file is
    // fetched with a single further request.
    EXPECT_EQ(Requests("table.json"), 4);
    EXPECT_TRUE(Logged("DLC item:table.json has invalid MD5:"));

    Serve("table.json", "table");
    EXPECT_TRUE(Retrieve());
    EXPECT_EQ(Requests("table.json"), 5);
}

TEST_F(ContentRetrieval, OnlyAnUnreadableManifestIsAskedForAgain) {
    EXPECT_FALSE(Retrieve());
    EXPECT_EQ(Requests("_manifest.json"), 1);
    // The file arrives but can't be decrypted with the retriever's key, so it is asked for four
    // times, 5 in all. The missing manifest above was asked for once.
    Serve("_manifest.json", ManifestOf({}), "another-key-here");
    EXPECT_FALSE(Retrieve());
    EXPECT_EQ(Requests("_manifest.json"), 5);
}

TEST_F(ContentRetrieval, RefusesNamesThatCouldOverwriteOtherFiles) {
    for (const std::string name : {"../escape", "localSaveData", "PREFERENCES", ""}) {
        Serve("_manifest.json", ManifestOf({name}));
        EXPECT_FALSE(Retrieve()) << name;
        EXPECT_TRUE(Logged("DLC item:" + name + ".json has a name that is not allowed"));
        // The name is checked before the download, so a refused file is never requested.
        EXPECT_EQ(Requests(name + ".json"), 0);
    }
}

TEST_F(ContentRetrieval, OfflineNeedsEveryListedFile) {
    connection->isOnline = false;
    Store("_manifest.json", ManifestOf({"table"}));
    // The stored manifest lists a file that isn't stored, and offline there is no way to get it.
    EXPECT_FALSE(Retrieve());
    Store("table.json", "table");
    EXPECT_TRUE(Retrieve());
    EXPECT_EQ(Requests("_manifest.json"), 0);
}

TEST_F(ContentRetrieval, ANewCheckingLoopReplacesTheOld) {
    Get<ConnectivityChecker>()->StartConnectionCheckingLoop();
    Get<ConnectivityChecker>()->StartConnectionCheckingLoop();
    RunFor(11);
    // Both loops would add to this one counter, so a first loop left running would push the total
    // above 4.
    EXPECT_EQ(connection->checks, 4);
}

} // namespace
} // namespace foundation
