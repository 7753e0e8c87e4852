#include "engine/io/ContentCipher.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "server/api/Downloads.h"
#include "server/http/Call.h"
#include "server/http/Document.h"
#include "server/store/Database.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

#include <httplib.h>
#include <sys/wait.h>

namespace server {
namespace {

namespace fs = std::filesystem;
using namespace engine;

const std::string API = "/platform/reedmere/api/";

/// A guest who speaks plain HTTP.
struct Guest {
    Guest(int port, const std::string& id)
        : http(LoopbackOrigin(port)), headers{{"device-id", "device of " + id}} {
        const Document login =
            Document::parse(Post("loginNative", Document{{"userId", id}, {"socialType", 6}}.dump()));
        token = login.at("access_token");
        headers.emplace("Authorization", "Bearer " + token);
    }

    static std::string Outcome(const httplib::Result& result) {
        return !result ? "no answer" : result->status == 200 ? result->body : std::to_string(result->status);
    }

    std::string Get(const std::string& path) { return Outcome(http.Get(API + path, headers)); }

    std::string Post(const std::string& path, const std::string& body, httplib::Headers more = {}) {
        more.insert(headers.begin(), headers.end());
        return Outcome(http.Post(API + path, more, body, "application/json"));
    }

    std::string Save(const std::string& buckets, const std::string& sequence) {
        return Post("user", R"({"userGame":{},"userGameBucket":)" + buckets + "}", {{"save-seq", sequence}});
    }

    std::string Buckets() { return Document::parse(Get("user")).at("userGameBucket").dump(); }

    httplib::Client http;
    httplib::Headers headers;
    std::string token;
};

std::string Refused(int code) {
    return fmt::format(R"({{"errors":[{}]}})", code);
}

class LocalServerTest : public EngineTest {
protected:
    TestServer server{TempDir() / "server"};
    Guest ann{server.Port(), "ann"};
};

TEST_F(LocalServerTest, ABadSaveIsRefusedAndChangesNothing) {
    ann.Save(R"({"a":1})", "5");
    const std::string before = ann.Get("user");
    EXPECT_EQ(ann.Save("{}", "4"), Refused(25));
    for (const char* sequence : {"", "-1", "6x", "4294967296"}) {
        EXPECT_EQ(ann.Save("{}", sequence), Refused(16)) << sequence;
    }
    const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string& buckets :
         std::vector<std::string>{"{", "[]", "\"text\"", "{\"a\":\"\xff\"}", "{\"a\":1e999}", deep}) {
        EXPECT_EQ(ann.Save(buckets, "6"), Refused(16)) << buckets.substr(0, 20);
    }
    EXPECT_EQ(ann.Save("{\"a\":\"" + std::string(LoopbackListener::MAX_BODY_BYTES, 'x') + "\"}", "6"), "413");
    EXPECT_EQ(ann.Post("user", "", {{"Content-Encoding", "gzip"}}), "411");
    EXPECT_EQ(ann.Get("user"), before);
}

TEST_F(LocalServerTest, EveryPostRefusesNonsense) {
    for (const char* path :
         {"loginNative", "account/add", "hc/earn", "hc/spend", "hc/initialise", "mailbox/read",
          "mailbox/create", "counter/increment", "social/friends/link", "social/remove-friend"}) {
        for (const char* body :
             {"", "7", "{}", R"({"amount":1e3,"cost":"5","socialType":null,"mail_item_id":[{}],"data":3})"}) {
            EXPECT_EQ(ann.Post(path, body), Refused(16)) << path << " " << body;
        }
    }
    EXPECT_EQ(ann.Post("loginNative", R"({"socialType":10,"email":"a@x.io","access_token":"guess"})"),
              Refused(53));
    EXPECT_EQ(ann.Post("loginNative", R"({"socialType":9,"userId":"anyone"})"), Refused(44));
    EXPECT_EQ(Guest::Outcome(ann.http.Get("/auth/oauth/login?player_id=a@x.io")), "401");
}

TEST_F(LocalServerTest, ATokenReachesOnlyItsOwnPlayer) {
    Guest bob(server.Port(), "bob");
    ann.Save(R"({"mine":true})", "1");
    ann.Post("coupon/redeem", R"({"code":"LILYPAD"})");
    const std::string mailbox = ann.Get("mailbox");

    Document forged = Document::parse(ann.Get("user"));
    forged["userGameBucket"] = {{"mine", false}};
    bob.Post("user", forged.dump(), {{"save-seq", "9"}});
    bob.Post("mailbox/read", R"({"mail_item_id":1})");
    EXPECT_EQ(bob.Post("mailbox/create", R"({"recipient_id":"1","data":{"mail_type":5}})"), Refused(16));
    EXPECT_EQ(ann.Buckets(), R"({"mine":true})");
    EXPECT_EQ(ann.Get("mailbox"), mailbox);

    bob.headers = {{"device-id", "device of bob"}, {"Authorization", "Bearer " + ann.token}};
    EXPECT_EQ(bob.Get("user"), Refused(1));
    bob.headers = {{"device-id", "device of ann"}};
    EXPECT_EQ(bob.Get("account/delete-personal-data"), Refused(1));
}

TEST_F(LocalServerTest, TheStoreHoldsNoTokenOrPassword) {
    server->SetPassword("a@x.io", "reed and rush");
    server.Stop();
    const std::string store = Files::Read(server.Options().dataFolder / "platform.db").value();
    EXPECT_NE(store.find("a@x.io"), std::string::npos);
    EXPECT_EQ(store.find("reed and rush"), std::string::npos);
    EXPECT_EQ(store.find(ann.token), std::string::npos);
}

TEST_F(LocalServerTest, DownloadsAreListedEncipheredAndConfinedToTheirFolder) {
    const auto download = [&](const std::string& path) {
        return Guest::Outcome(ann.http.Get("/dlc/" + path));
    };
    const auto plain = [&](const std::string& path) {
        return ContentCipher::Decrypt(download(path), server.Options().keys.contentKey);
    };
    EXPECT_EQ(plain("v0/_manifest.json"), R"({"Items":[]})");

    const fs::path content = server.Options().contentFolder;
    Files::Write(content / "dlc/v0/Fish.json", "[1]");
    fs::create_symlink(content / "coupons.json", content / "dlc/v0/Link.json");
    const Document items = Document::parse(plain("v0/_manifest.json")).at("Items");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].at("md5"), Crypto::Md5Hex(plain("v0/Fish.json")));
    EXPECT_EQ(items[0].at("md5enc"), Crypto::Md5Hex(download("v0/Fish.json")));
    for (const std::string& path :
         std::vector<std::string>{"../coupons.json", "v0/../../coupons.json", "%2e%2e/coupons.json",
                                  "../_manifest.json", "v0/Link.json", content / "coupons.json"}) {
        EXPECT_EQ(download(path), "404") << path;
    }
}

// A folder laid over the game's content lays its server files over the server's too: a file of the same
// name is read in place of the game's, and the others are the game's own.
TEST_F(LocalServerTest, AFolderLaidOverTheContentIsReadOverIt) {
    AddContent("server/mail.json", R"({"welcome": {"laid": true}})");
    AddContent("server/dlc/v0/Extra.json", "[2]");
    const ServerOptions options = WithGameContent({.keys = server.Options().keys});
    Database store(":memory:");
    const auto call = [&](const std::string& path) {
        return Call{.store = store, .options = options, .path = path};
    };

    EXPECT_EQ(call("").Content("mail.json").at("welcome"), Document::parse(R"({"laid": true})"));
    EXPECT_TRUE(call("").Content("settings.json").contains("version"));
    const auto plain = [&](const std::string& path) {
        return ContentCipher::Decrypt(GetDownload(call("/dlc/" + path)).body, options.keys.contentKey);
    };
    EXPECT_EQ(plain("v0/Extra.json"), "[2]");
    const Document items = Document::parse(plain("v0/_manifest.json")).at("Items");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].at("id"), "Extra");
}

TEST_F(LocalServerTest, ASecondServerCannotShareThePort) {
    ServerOptions options = server.Options();
    options.port = server.Port();
    EXPECT_THROW(LocalServer{options}, std::runtime_error);
}

// A folder where the store belongs is named to the operator, in words, with what to do.
TEST_F(LocalServerTest, AStoreThatCannotBeOpenedIsNamed) {
    const fs::path file = TempDir() / "platform.db";
    fs::create_directories(file / "inside");
    try {
        Database store(file);
        FAIL() << "a folder was opened as the store";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(),
                    testing::StartsWith("The server's store " + file.string() + " cannot be opened"));
        EXPECT_FALSE(error.isDamaged);
    }
}

/// The program reedmere-server, which is killed without warning at the end of its scope.
class ServerProcess {
public:
    explicit ServerProcess(const fs::path& folder) {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "reedmere-server";
        const std::string command =
            fmt::format("echo $$; exec '{0}' --port 0 --data-dir '{1}' --keys-dir '{1}'", program.string(),
                        folder.string());
        _output = popen(command.c_str(), "r");
        if (fscanf(_output, "%d Listening at http://127.0.0.1:%d", &_id, &port) != 2) {
            throw std::runtime_error("The server did not start");
        }
    }

    ~ServerProcess() {
        kill(_id, SIGKILL);
        EXPECT_EQ(WTERMSIG(pclose(_output)), SIGKILL);
    }

    int port = 0;

private:
    FILE* _output = nullptr;
    pid_t _id = 0;
};

TEST_F(LocalServerTest, ASaveThatWasAnsweredSurvivesAKill) {
    const std::string buckets = R"({"z":18446744073709551615,"a":-9223372036854775807,"m":0.1})";
    httplib::Headers credentials;
    {
        const ServerProcess process(TempDir() / "alone");
        Guest guest(process.port, "ann");
        credentials = guest.headers;
        ASSERT_THAT(guest.Save(buckets, "1"), testing::StartsWith(R"({"errors":[],)"));
    }
    const ServerProcess process(TempDir() / "alone");
    Guest guest(process.port, "ann");
    guest.headers = credentials;
    EXPECT_EQ(guest.Buckets(), buckets);
}

} // namespace
} // namespace server
