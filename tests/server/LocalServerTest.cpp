/*
 * Drives the server over loopback HTTP and checks what it answers, stores and refuses. A fixture
 * starts a server in a temporary folder and signs in one guest; most cases add guests or raw
 * sockets and compare whole answers as text. Cases about sudden death run the server as a separate
 * process, kill it and start another on the same folder. Limits and expiries are reached by
 * skipping the test loop's clock instead of waiting. Sequence numbers, balances and allowances
 * carry over from call to call, so the order of calls within a case matters.
 */
#include "engine/io/ContentCipher.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "server/api/Downloads.h"
#include "server/http/Call.h"
#include "server/http/Document.h"
#include "server/store/Database.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>
#include <sys/wait.h>

namespace server {
namespace {

namespace fs = std::filesystem;
using namespace engine;

// The prefix of the game's calls. The account routes under /auth and the downloads under /dlc lie
// outside it, so they are asked for without it.
const std::string API = "/platform/reedmere/api/";

/// A player who speaks plain HTTP: a guest, or whoever signs in with the body given, from a device.
struct Guest {
    // Social type 6 signs in a guest by user id. The device id is made from the same id, so a
    // second Guest of one name presents the same pair and comes back to the same account.
    Guest(int port, const std::string& id)
        : Guest(port, "device of " + id, Document{{"userId", id}, {"socialType", 6}}) {}

    Guest(int port, const std::string& device, const Document& signIn)
        : http(LoopbackOrigin(port)), headers{{"device-id", device}} {
        // The sign-in goes out with the device id alone; the token joins the headers only once the
        // answer has been read. A refused sign-in has no access_token, so at() throws out of the
        // constructor, which is what the EXPECT_NO_THROW checks below look for.
        const Document login = Document::parse(Post("loginNative", signIn.dump()));
        token = login.at("access_token");
        userID = login.at("userAccount").at("user_id");
        headers.emplace("Authorization", "Bearer " + token);
    }

    // Folds a result into one text to compare: the body on status 200, otherwise the bare status
    // number. The game's own refusals, such as Refused(16), arrive as a body with status 200,
    // while "413" or "404" means that HTTP itself said no.
    static std::string Outcome(const httplib::Result& result) {
        return !result ? "no answer" : result->status == 200 ? result->body : std::to_string(result->status);
    }

    std::string Get(const std::string& path) { return Outcome(http.Get(API + path, headers)); }

    std::string Post(const std::string& path, const std::string& body, httplib::Headers more = {}) {
        // Headers is a multimap, so this adds the guest's headers beside those passed in; a name
        // present in both would be sent twice, not replaced.
        more.insert(headers.begin(), headers.end());
        return Outcome(http.Post(API + path, more, body, "application/json"));
    }

    // The buckets are spliced in as raw text and the sequence is passed as a string, so that cases
    // can send broken JSON and sequences that are no number.
    std::string Save(const std::string& buckets, const std::string& sequence) {
        return Post("user", R"({"userGame":{},"userGameBucket":)" + buckets + "}", {{"save-seq", sequence}});
    }

    // Throws if the load was refused, since such an answer has no userGameBucket to take.
    std::string Buckets() { return Document::parse(Get("user")).at("userGameBucket").dump(); }

    /// Makes the two of them friends.
    void Befriend(Guest& other) {
        // The other player gives out the code and this one redeems it, so both must be signed in.
        // The answer to the link is not checked here; a failure shows later as a missing friend.
        const std::string code = Document::parse(other.Get("social/code")).at("code");
        Post("social/friends/link", Document{{"friend_codes", {code}}}.dump());
    }

    std::string Mail(const std::string& recipient, const std::string& message, const std::string& name = "") {
        Document mail = {{"mail_type", 1}, {"message", message}};
        // A sender name is sent only when one is given, so that a case can claim a false one and
        // see what the server puts in its place.
        if (!name.empty()) {
            mail["sender_name"] = name;
        }
        return Post("mailbox/create", Document{{"recipient_id", recipient}, {"data", mail}}.dump());
    }

    httplib::Client http;
    httplib::Headers headers;
    std::string token;
    std::string userID;
};

/// A client from another address of loopback, as anyone on the computer may be.
httplib::Client From(const char* address, int port) {
    httplib::Client client(LoopbackOrigin(port));
    client.set_socket_options([address](socket_t socket) {
        sockaddr_in from{.sin_family = AF_INET};
        inet_pton(AF_INET, address, &from.sin_addr);
        bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from);
    });
    return client;
}

// Doubled braces are fmt's way of writing single ones: Refused(25) gives {"errors":[25]}.
std::string Refused(int code) {
    return fmt::format(R"({{"errors":[{}]}})", code);
}

// Matches a success that carries more fields after its empty error list. The comma at the end
// keeps out the bare {"errors":[]}, which calls with nothing to return answer and which cases
// compare in full.
const auto ANSWERED = testing::StartsWith(R"({"errors":[],)");

class LocalServerTest : public EngineTest {
protected:
    /// The account server, asked as the game asks it.
    httplib::Result AskAccounts(const std::string& path, httplib::Headers headers = {}) {
        // HTTP Basic takes the base64 of name:secret. The secret is read from the running server's
        // options, so it fits whatever keys that server has.
        headers.emplace("Authorization",
                        "Basic " + Crypto::Base64Encode("reedmere:" + server.Options().keys.clientSecret));
        return httplib::Client(LoopbackOrigin(server.Port())).Get(path, headers);
    }

    /// Asks for a sign-in link as the game does, and gives the value that the game keeps to itself.
    std::string AskForLink(const std::string& email) {
        // The verifier is 32 random bytes written as 64 hex digits. Only its SHA-256 goes out now,
        // as the challenge; showing the verifier itself when polling proves that both calls come
        // from the same game.
        const std::string verifier = Crypto::ToHex(Crypto::RandomBytes(32));
        AskAccounts("/auth/oauth/login?player_id=" + email,
                    {{"code-challenge", Crypto::Sha256Hex(verifier)}});
        return verifier;
    }

    // An answer without a code is normal and gives nullopt: the link has not been opened yet, or
    // the verifier does not fit the challenge.
    std::optional<std::string> PollForCode(const std::string& email, const std::string& verifier) {
        const Document answer = Document::parse(
            Guest::Outcome(AskAccounts("/auth/get-code?player_id=" + email, {{"code-verifier", verifier}})));
        return answer.contains("code") ? std::optional(answer.at("code").get<std::string>()) : std::nullopt;
    }

    /// An access token of an e-mail account, had by the link in its mail.
    std::string AccessTokenByLink(const std::string& email) {
        // The steps depend on each other: ask with a challenge, open the mailed link, poll with
        // the verifier, trade the code for tokens. If the poll yields no code, value() throws and
        // the case ends there.
        const std::string verifier = AskForLink(email);
        server.OpenLoginLink();
        const std::string secret = Crypto::Base64Encode("reedmere:" + server.Options().keys.clientSecret);
        const auto tokens = httplib::Client(LoopbackOrigin(server.Port()))
                                .Post("/auth/oauth/token", {{"Authorization", "Basic " + secret}},
                                      "grant_type=authorization_code&redirect_uri=local&code=" +
                                          PollForCode(email, verifier).value(),
                                      "application/x-www-form-urlencoded");
        return Document::parse(Guest::Outcome(tokens)).at("access_token");
    }

    // Declared before ann, so that the server is listening when she signs in and outlives her
    // client. Each case thus begins with one guest in the store, whose sign-in already counts
    // towards the limits for 127.0.0.1.
    TestServer server{TempDir() / "server"};
    Guest ann{server.Port(), "ann"};
};

TEST_F(LocalServerTest, ABadSaveIsRefusedAndChangesNothing) {
    // Sequence 5 is kept first, which puts 4 behind it: that is refused with 25, whereas a
    // sequence that cannot be read gets 16. The state taken here is compared at the end, so a
    // refusal that still wrote something would show.
    ann.Save(R"({"a":1})", "5");
    const std::string before = ann.Get("user");
    EXPECT_EQ(ann.Save("{}", "4"), Refused(25));
    // 4294967296 is 2 to the 32nd, one more than an unsigned 32-bit number holds, and 6x must not
    // be read as 6.
    for (const char* sequence : {"", "-1", "6x", "4294967296"}) {
        EXPECT_EQ(ann.Save("{}", sequence), Refused(16)) << sequence;
    }
    // Well-formed JSON nested 100,000 deep, which could exhaust the stack of a reader that calls
    // itself for each level.
    const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // Besides broken JSON and values that are no object, these hold a byte that is not UTF-8, a
    // number too large for a double, and integers one past either end of the 64-bit range: the
    // largest unsigned is 18446744073709551615, the smallest signed -9223372036854775808.
    for (const std::string& buckets :
         std::vector<std::string>{"{", "[]", "\"text\"", "{\"a\":\"\xff\"}", "{\"a\":1e999}", deep,
                                  "{\"a\":18446744073709551616}", "{\"a\":[-9223372036854775809]}"}) {
        EXPECT_EQ(ann.Save(buckets, "6"), Refused(16)) << buckets.substr(0, 20);
    }
    // The x's alone fill the limit, so the text around them takes the body over it.
    EXPECT_EQ(ann.Save("{\"a\":\"" + std::string(LoopbackListener::MAX_BODY_BYTES, 'x') + "\"}", "6"), "413");
    EXPECT_EQ(ann.Post("user", "", {{"Content-Encoding", "gzip"}}), "411");
    EXPECT_EQ(ann.Get("user"), before);
}

TEST_F(LocalServerTest, EveryPostRefusesNonsense) {
    for (const char* path :
         {"loginNative", "account/add", "hc/earn", "hc/spend", "hc/initialise", "mailbox/read",
          "mailbox/create", "counter/increment", "social/friends/link", "social/remove-friend"}) {
        // The last body names fields that the routes use but gives each a wrong type. 1e3 is a
        // floating-point number to a JSON parser although its value is whole, so it must not pass
        // for an amount.
        for (const char* body :
             {"", "7", "{}", R"({"amount":1e3,"cost":"5","socialType":null,"mail_item_id":[{}],"data":3})"}) {
            EXPECT_EQ(ann.Post(path, body), Refused(16)) << path << " " << body;
        }
    }
    // These bodies read well and fail on what they claim, so they get codes other than 16: 53 for
    // an access token that was not issued, 44 for social type 9.
    EXPECT_EQ(ann.Post("loginNative", R"({"socialType":10,"email":"a@x.io","access_token":"guess"})"),
              Refused(53));
    EXPECT_EQ(ann.Post("loginNative", R"({"socialType":9,"userId":"anyone"})"), Refused(44));
    // Asked without the Basic credentials that AskAccounts adds, so the account route answers with
    // an HTTP status, not an error list.
    EXPECT_EQ(Guest::Outcome(ann.http.Get("/auth/oauth/login?player_id=a@x.io")), "401");
}

TEST_F(LocalServerTest, ATokenReachesOnlyItsOwnPlayer) {
    Guest bob(server.Port(), "bob");
    ann.Save(R"({"mine":true})", "1");
    ann.Post("coupon/redeem", R"({"code":"LILYPAD"})");
    const std::string mailbox = ann.Get("mailbox");

    // Bob posts ann's own document, her ids included, under his token. Whose game is written must
    // follow from the token, never from ids in the body.
    Document forged = Document::parse(ann.Get("user"));
    forged["userGameBucket"] = {{"mine", false}};
    bob.Post("user", forged.dump(), {{"save-seq", "9"}});
    // Mail is named by a plain number, so bob can name one that is not his; ann's mailbox must
    // read the same afterwards.
    bob.Post("mailbox/read", R"({"mail_item_id":1})");
    EXPECT_EQ(bob.Post("mailbox/create", R"({"recipient_id":"1","data":{"mail_type":5}})"), Refused(16));
    EXPECT_EQ(ann.Buckets(), R"({"mine":true})");
    EXPECT_EQ(ann.Get("mailbox"), mailbox);

    // Ann's valid token from bob's device is refused, and so is her device id without a token:
    // neither half is enough alone.
    bob.headers = {{"device-id", "device of bob"}, {"Authorization", "Bearer " + ann.token}};
    EXPECT_EQ(bob.Get("user"), Refused(1));
    bob.headers = {{"device-id", "device of ann"}};
    EXPECT_EQ(bob.Get("account/delete-personal-data"), Refused(1));
}

TEST_F(LocalServerTest, TheStoreHoldsNoTokenOrPassword) {
    server->SetPassword("a@x.io", "reed and rush");
    server.Stop();
    const std::string store = Files::Read(server.Options().dataFolder / "platform.db").value();
    // Finding the address first shows that this is the right file and that its text can be
    // searched; without that, the absences checked next would prove nothing.
    EXPECT_NE(store.find("a@x.io"), std::string::npos);
    EXPECT_EQ(store.find("reed and rush"), std::string::npos);
    EXPECT_EQ(store.find(ann.token), std::string::npos);
}

TEST_F(LocalServerTest, DownloadsAreListedEncipheredAndConfinedToTheirFolder) {
    // Downloads are asked for without any credentials. What arrives is enciphered, and plain
    // undoes that with the server's content key.
    const auto download = [&](const std::string& path) {
        return Guest::Outcome(ann.http.Get("/dlc/" + path));
    };
    const auto plain = [&](const std::string& path) {
        return ContentCipher::Decrypt(download(path), server.Options().keys.contentKey);
    };
    EXPECT_EQ(plain("v0/_manifest.json"), R"({"Items":[]})");

    const fs::path content = server.Options().contentFolder;
    Files::Write(content / "dlc/v0/Fish.json", "[1]");
    // The link lies inside the folder but points to a file outside it. It must be neither listed,
    // hence the single item expected, nor served.
    fs::create_symlink(content / "coupons.json", content / "dlc/v0/Link.json");
    const Document items = Document::parse(plain("v0/_manifest.json")).at("Items");
    ASSERT_EQ(items.size(), 1u);
    // md5 covers the plain content and md5enc the bytes as sent. The manifest and the file are
    // fetched separately, so enciphering the same file twice must give the same bytes.
    EXPECT_EQ(items[0].at("md5"), Crypto::Md5Hex(plain("v0/Fish.json")));
    EXPECT_EQ(items[0].at("md5enc"), Crypto::Md5Hex(download("v0/Fish.json")));
    // Ways out of the folder: dot segments, the same percent-encoded (%2e is a dot), the symbolic
    // link, and an absolute path, which std::filesystem's / operator would take in place of the
    // folder it is joined to.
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
    // This case goes past HTTP: a Call is built by hand over an in-memory store, and the content
    // and download functions are asked directly.
    Database store(":memory:");
    CallerLimits limits;
    const auto call = [&](const std::string& path) {
        return Call{.store = store, .options = options, .limits = limits, .path = path};
    };

    // The entry must equal the laid one exactly, so nothing of the game's own entry of that name
    // may be mixed in.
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
    // The port in use is set outright, so the second server has to bind the very one that is
    // taken. It must throw, since with two servers on one port a request could reach either.
    options.port = server.Port();
    EXPECT_THROW(LocalServer{options}, std::runtime_error);
}

// A folder where the store belongs is named to the operator, in words, with what to do.
TEST_F(LocalServerTest, AStoreThatCannotBeOpenedIsNamed) {
    const fs::path file = TempDir() / "platform.db";
    // Creating a folder inside makes platform.db a folder itself, and one that is not empty.
    fs::create_directories(file / "inside");
    try {
        Database store(file);
        FAIL() << "a folder was opened as the store";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(),
                    testing::StartsWith("The server's store " + file.string() + " cannot be opened"));
        // The flag tells a store that cannot be opened from one whose contents are damaged.
        EXPECT_FALSE(error.isDamaged);
    }
}

/// The program reedmere-server, which is killed without warning at the end of its scope.
class ServerProcess {
public:
    explicit ServerProcess(const fs::path& folder, const fs::path& keys = {}) {
        // The program is looked for beside the running test, which /proc/self/exe names on Linux,
        // so the working directory does not matter.
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "reedmere-server";
        // The shell prints its process id, and exec then replaces the shell with the server under
        // that same id. The signal in the destructor thus hits the server itself and not a shell
        // in front of it.
        const std::string command =
            fmt::format("echo $$; exec '{}' --port 0 --data-dir '{}' --keys-dir '{}'", program.string(),
                        folder.string(), (keys.empty() ? folder : keys).string());
        _output = popen(command.c_str(), "r");
        // Port 0 lets the system choose, and the line read here tells the choice. Reading it also
        // waits until the server has announced itself, so a constructed ServerProcess can be
        // called at once.
        if (fscanf(_output, "%d Listening at http://127.0.0.1:%d", &_id, &port) != 2) {
            throw std::runtime_error("The server did not start");
        }
    }

    ~ServerProcess() {
        // SIGKILL cannot be caught, so no shutdown code runs and whatever survives was stored
        // before. pclose waits for the process and returns its status, which shows whether the
        // signal ended it or it had already gone by itself.
        kill(_id, SIGKILL);
        EXPECT_EQ(WTERMSIG(pclose(_output)), SIGKILL);
    }

    int port = 0;

private:
    FILE* _output = nullptr;
    pid_t _id = 0;
};

TEST_F(LocalServerTest, ASaveThatWasAnsweredSurvivesAKill) {
    // Values that a careless round trip would change: the largest unsigned 64-bit number, one near
    // the smallest signed, a fraction without an exact binary form, and keys out of alphabetical
    // order. The text must come back exactly.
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
    // The headers from before the kill replace those of the new sign-in, so the old token has to
    // have survived along with the save.
    guest.headers = credentials;
    EXPECT_EQ(guest.Buckets(), buckets);
}

// A device's id, together with a guest's, is what signs the guest in, so no one else is ever told it.
TEST_F(LocalServerTest, NoOneLearnsAnotherDeviceOrSignsInFromIt) {
    // The saved profile names two devices. A friend sees the level but an empty device list, and a
    // device that asks about itself gets only its own entry of the two.
    const std::string profile = R"({"level":3,"DeviceGameVersions":[)"
                                R"({"DeviceId":"device of ann","GameBuild":"1","TimeStamp":1},)"
                                R"({"DeviceId":"ann's tablet","GameBuild":"1","TimeStamp":2}]})";
    ann.Post("user", R"({"userGame":{"public":)" + profile + R"(},"userGameBucket":{}})",
             {{"save-seq", "1"}});
    Guest bob(server.Port(), "bob");
    bob.Befriend(ann);

    const Document friends = Document::parse(bob.Get("social/friends")).at("friends");
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].at("public").at("level"), 3);
    EXPECT_EQ(friends[0].at("public").at("DeviceGameVersions"), Document::array());

    const auto recover = [&](const std::string& device) {
        // Only a device id is sent here, no token, so the answer may hold no more than that device
        // already knows.
        return Guest::Outcome(ann.http.Get(API + "user/findByDeviceId", {{"device-id", device}}));
    };
    const Document found = Document::parse(recover("device of ann")).at("users");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].at("userAccount").at("account_id"), "ann");
    EXPECT_EQ(found[0].at("userGame").at("public").at("DeviceGameVersions").size(), 1u);
    EXPECT_EQ(recover("device of ann").find("tablet"), std::string::npos);
    EXPECT_EQ(recover("device of bob").find("\"ann\""), std::string::npos);

    // The request carries bob's device id, so knowing ann's user id does not sign him in as her;
    // the same pair from her own device does.
    EXPECT_EQ(bob.Post("loginNative", R"({"userId":"ann","socialType":6})"), Refused(44));
    EXPECT_NO_THROW(Guest(server.Port(), "ann"));
}

TEST_F(LocalServerTest, ASignInEndsWhenUnusedForAMonthAndWhenThePasswordChanges) {
    // Twice 29 days are 58, so the second round passes only if using a sign-in starts its month
    // anew. The 31 unused days after that end it.
    for (const int days : {29, 29}) {
        loop.Skip(days * 86'400.0);
        EXPECT_THAT(ann.Get("session"), testing::StartsWith(R"({"errors":[],)")) << days;
    }
    loop.Skip(31 * 86'400.0);
    EXPECT_EQ(ann.Get("session"), Refused(1));
    // Signed in before the password is set and asked last of all: a guest's sign-in must outlive a
    // password change on an account that is not theirs.
    Guest annAgain(server.Port(), "ann");

    server->SetPassword("a@x.io", "reed and rush");
    httplib::Client account(LoopbackOrigin(server.Port()));
    const std::string secret = Crypto::Base64Encode("reedmere:" + server.Options().keys.clientSecret);
    const auto grant = [&](const std::string& form) {
        return Guest::Outcome(account.Post("/auth/oauth/token", {{"Authorization", "Basic " + secret}}, form,
                                           "application/x-www-form-urlencoded"));
    };
    // A wrong password and an unknown account get the same status.
    EXPECT_EQ(grant("grant_type=password&username=a@x.io&password=reed"), "400");
    EXPECT_EQ(grant("grant_type=password&username=nobody@x.io&password=reed"), "400");
    const Document tokens =
        Document::parse(grant("grant_type=password&username=A@x.io&password=reed+and+rush"));
    Guest mail(server.Port(), "mail");
    const std::string login = mail.Post(
        "loginNative", Document{{"socialType", 10}, {"access_token", tokens.at("access_token")}}.dump());
    // The token from the guest sign-in is taken out first: emplace on a multimap would leave both
    // in place, and two Authorization headers would be sent.
    mail.headers.erase("Authorization");
    mail.headers.emplace("Authorization",
                         "Bearer " + Document::parse(login).at("access_token").get<std::string>());
    EXPECT_THAT(mail.Get("session"), testing::StartsWith(R"({"errors":[],)"));

    // A new password ends what was gained with the old one: the game's sign-in made through the
    // account and the refresh token that could renew it.
    server->SetPassword("a@x.io", "new reeds");
    EXPECT_EQ(mail.Get("session"), Refused(1));
    EXPECT_EQ(
        grant("grant_type=refresh_token&refresh_token=" + tokens.at("refresh_token").get<std::string>()),
        "400");
    EXPECT_THAT(annAgain.Get("session"), testing::StartsWith(R"({"errors":[],)"));
}

TEST_F(LocalServerTest, APlayerMailsOnlyAFriendAsThemselfAndOnlySoMuch) {
    Guest bob(server.Port(), "bob");
    EXPECT_EQ(bob.Mail(ann.userID, "hello"), Refused(8));
    bob.Befriend(ann);
    bob.Post("social/set-display-details", R"({"display_name":"Bob","display_picture":null})");
    EXPECT_EQ(bob.Mail(ann.userID, "hello", "The pond's makers"), R"({"errors":[]})");
    const Document mail = Document::parse(ann.Get("mailbox")).at("mailItems").back();
    EXPECT_EQ(mail.at("sender"), bob.userID);
    // The name that bob claimed is gone, and the display name he set stands in its place.
    EXPECT_EQ(mail.at("data"), Document::parse(R"({"mail_type":1,"sender_name":"Bob","message":"hello"})"));

    // A day's worth from one sender, which reading it does not give back; a mailbox keeps the newest.
    const auto sendAll = [&](const std::string& prefix) {
        int sent = 0;
        // Stops at the first refusal. The bound of 200 turns a missing limit into a wrong count
        // instead of a loop without end.
        while (sent < 200 && bob.Mail(ann.userID, prefix + std::to_string(sent)) == R"({"errors":[]})") {
            ++sent;
        }
        return sent;
    };
    // 49 and not 50, because the hello above already counted towards the day's fifty.
    EXPECT_EQ(sendAll("first "), 49);
    loop.Skip(86'400);
    // The overlong message is refused without using up the new day's allowance: all 50 that follow
    // still go through.
    EXPECT_EQ(bob.Mail(ann.userID, std::string(9000, 'x')), Refused(16));
    EXPECT_EQ(sendAll("late "), 50);
    const Document items = Document::parse(ann.Get("mailbox")).at("mailItems");
    Document fromPlayers = Document::array();
    for (const Document& item : items) {
        if (item.at("sender") != "server") {
            fromPlayers.push_back(item.at("id"));
        }
    }
    // Bob has sent 1 + 49 + 50 = 100 by now and 50 are left. Counting from 0, the last of them is
    // "late 49", so the older ones made room. The server's own mail is left out of the count.
    EXPECT_EQ(fromPlayers.size(), 50u);
    EXPECT_EQ(items.back().at("data").at("message"), "late 49");
    ann.Post("mailbox/read", Document{{"mail_item_id", fromPlayers}}.dump());
    // The allowance counts what was sent that day and not what lies in the box, so emptying the
    // box gives bob nothing back.
    EXPECT_EQ(bob.Mail(ann.userID, "and one more, now that the box is empty"), Refused(16));
}

TEST_F(LocalServerTest, NobodyStoresMuchWithoutSigningIn) {
    httplib::Client anonymous(LoopbackOrigin(server.Port()));
    const auto report = [&](size_t size) {
        return Guest::Outcome(
            anonymous.Post(API + "log", R"({"text":")" + std::string(size, 'x') + "\"}", "application/json"));
    };
    // 100 << 10 is 102,400 characters: too many without a token, while ann, who is signed in, may
    // send as many further down.
    EXPECT_EQ(report(100 << 10), Refused(16));
    // All 30 are answered as if taken, yet the store ends up with 20 rows: the limit holds without
    // telling the caller.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(report(10), R"({"errors":[]})");
    }
    EXPECT_EQ(server.Query("SELECT count(*) FROM reports").at(0).Number(0), 20);
    EXPECT_EQ(ann.Post("log", R"({"text":")" + std::string(100 << 10, 'x') + "\"}"), R"({"errors":[]})");

    // New guests come at most so fast from one address, and from one device. A flood from another address,
    // with a device of its own for each guest, holds up a new player here no more than one device here
    // does; and the guests that there are still sign in.
    httplib::Client flooder = From("127.0.0.2", server.Port());
    // Counts the guests made until the server answers 44, giving up at 100. With deviceEach every
    // guest has a device id of its own; without it they share one, so the narrower limit for a
    // device is met first.
    const auto newGuests = [&](httplib::Client& from, const std::string& prefix, bool deviceEach) {
        int made = 0;
        while (made < 100 &&
               Guest::Outcome(from.Post(API + "loginNative",
                                        {{"device-id", deviceEach ? prefix + std::to_string(made) : prefix}},
                                        fmt::format(R"({{"userId":"{}{}","socialType":6}})", prefix, made),
                                        "application/json")) != Refused(44)) {
            ++made;
        }
        return made;
    };
    EXPECT_EQ(newGuests(flooder, "flood ", true), 20);
    EXPECT_EQ(newGuests(anonymous, "one device ", false), 5);
    EXPECT_NO_THROW(Guest(server.Port(), "newcomer"));
    EXPECT_NO_THROW(Guest(server.Port(), "ann"));
    loop.Skip(60);
    // The allowance comes back bit by bit: a minute restores one new guest, not all twenty.
    EXPECT_EQ(newGuests(flooder, "later ", true), 1);
}

// Which guests have played on a device is told only so fast to one address, for a device id stands for them.
TEST_F(LocalServerTest, DeviceIdsAreGuessedOnlySlowly) {
    const auto recover = [&](httplib::Client& from, const std::string& device) {
        return Guest::Outcome(from.Get(API + "user/findByDeviceId", {{"device-id", device}}));
    };
    httplib::Client guesser = From("127.0.0.2", server.Port());
    int answered = 0;
    // No one has played on the guessed devices, so an empty list of users is a proper answer and
    // counts as one try.
    while (answered < 100 &&
           recover(guesser, fmt::format("guess {}", answered)) == R"({"errors":[],"users":[]})") {
        ++answered;
    }
    EXPECT_EQ(answered, 20);
    EXPECT_EQ(recover(guesser, "device of ann"), Refused(44));
    EXPECT_THAT(recover(ann.http, "device of ann"), testing::HasSubstr(R"("account_id":"ann")"));
    // Three seconds give back a single try: the first question after them is answered and the
    // second refused again.
    loop.Skip(3);
    EXPECT_THAT(recover(guesser, "device of ann"), testing::HasSubstr(R"("account_id":"ann")"));
    EXPECT_EQ(recover(guesser, "device of ann"), Refused(44));
}

// Wrong passwords are checked only so often for the address that sends them, and for the account that they
// are for, whose owner then waits too; a player with an account of their own is not held back.
TEST_F(LocalServerTest, PasswordGuessesAreSlowedForTheGuesserAndTheAccount) {
    server->SetPassword("a@x.io", "reed and rush");
    server->SetPassword("b@x.io", "lily");
    const std::string secret = Crypto::Base64Encode("reedmere:" + server.Options().keys.clientSecret);
    const auto grant = [&](httplib::Client& from, const std::string& user, const std::string& password) {
        const auto result =
            from.Post("/auth/oauth/token", {{"Authorization", "Basic " + secret}},
                      fmt::format("grant_type=password&username={}&password={}", user, password),
                      "application/x-www-form-urlencoded");
        // Tokens cannot be known beforehand, so success is reduced to one word. A refusal gives
        // its description, because only the words tell a password that was checked and found wrong
        // from one that was not checked at all.
        if (!result || result->status == 200) {
            return Guest::Outcome(result).starts_with(R"({"access_token")") ? "granted"
                                                                            : Guest::Outcome(result);
        }
        return Document::parse(result->body).value("error_description", "");
    };
    httplib::Client guesser = From("127.0.0.2", server.Port());
    httplib::Client owner(LoopbackOrigin(server.Port()));
    const std::string wrong = "Invalid credentials";

    // The account: five wrong guesses are checked, and then not even the right password is.
    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_EQ(grant(guesser, "a@x.io", fmt::format("reed{}", guess)), wrong) << guess;
    }
    EXPECT_THAT(grant(guesser, "a@x.io", "reed and rush"), testing::StartsWith("Too many wrong passwords"));
    EXPECT_THAT(grant(owner, "a@x.io", "reed and rush"), testing::StartsWith("Too many wrong passwords"));
    EXPECT_EQ(grant(owner, "b@x.io", "lily"), "granted");

    // The address: twenty wrong guesses in all, whatever the accounts, known or not.
    for (int guess = 5; guess < 20; ++guess) {
        // Numbers 5 to 19 are fifteen guesses, which with the five above make twenty. Each goes to
        // another account, so none of those reaches its own limit of five and only the address's
        // is tested.
        EXPECT_EQ(grant(guesser, fmt::format("c{}@x.io", guess), "reed"), wrong) << guess;
    }
    EXPECT_THAT(grant(guesser, "b@x.io", "lily"), testing::StartsWith("Too many wrong passwords"));
    EXPECT_EQ(grant(owner, "b@x.io", "lily"), "granted");

    // A minute is enough for the account to take a check again, and the right password then
    // passes.
    loop.Skip(60);
    EXPECT_EQ(grant(owner, "a@x.io", "reed and rush"), "granted");
}

TEST_F(LocalServerTest, AnAnsweredSaveIsInTheStoreFileItself) {
    const fs::path folder = TempDir() / "alone";
    httplib::Headers credentials;
    {
        const ServerProcess process(folder);
        Guest guest(process.port, "ann");
        credentials = guest.headers;
        // Each save has the next sequence number, as an older one would be refused. The process is
        // killed as the scope ends, straight after the fortieth answer.
        for (int save = 1; save <= 40; ++save) {
            ASSERT_THAT(guest.Save(fmt::format(R"({{"n":{}}})", save), std::to_string(save)),
                        testing::StartsWith(R"({"errors":[],)"));
        }
    }
    // Whatever the store keeps beside its file is lost or damaged with the kill.
    for (const char* part : {"-wal", "-journal", "-shm"}) {
        fs::remove(folder / (std::string("platform.db") + part));
    }
    // Junk now lies where SQLite would look for its write-ahead log. The server has to start
    // regardless and still hold save 40, so an answered save may not depend on that log.
    Files::Write(folder / "platform.db-wal", std::string(4096, '\x5a'));
    const ServerProcess process(folder);
    Guest guest(process.port, "ann");
    guest.headers = credentials;
    EXPECT_EQ(guest.Buckets(), R"({"n":40})");
}

TEST_F(LocalServerTest, ADamagedStoreIsSetAsideAndTheOperatorIsTold) {
    // Written before the server exists, so that it finds the junk at its first start. A file
    // filled with one byte lacks the header that every SQLite database begins with.
    Files::Write(TempDir() / "damaged/data/platform.db", std::string(8192, '\x5a'));
    const TestServer damaged(TempDir() / "damaged");
    EXPECT_THAT(damaged.LastAnnouncement(), testing::HasSubstr("set aside"));
    // The old bytes must be kept unchanged under the new name, not thrown away.
    EXPECT_EQ(Files::Read(TempDir() / "damaged/data/platform.db.damaged-1"), std::string(8192, '\x5a'));
}

TEST_F(LocalServerTest, HeadersAreBounded) {
    // Two bounds are tested: 200 short headers are too many, and the five below, with 40,000
    // characters between them, are few but too long. Both get 431, HTTP's status for header fields
    // that are too large.
    httplib::Headers many;
    for (int header = 0; header < 200; ++header) {
        many.emplace(fmt::format("X-Pond-{}", header), "reeds");
    }
    EXPECT_EQ(Guest::Outcome(ann.http.Get(API + "session", many)), "431");
    const httplib::Headers long_ = {{"X-One", std::string(8000, 'a')},
                                    {"X-Two", std::string(8000, 'b')},
                                    {"X-Three", std::string(8000, 'c')},
                                    {"X-Four", std::string(8000, 'd')},
                                    {"X-Five", std::string(8000, 'e')}};
    EXPECT_EQ(Guest::Outcome(ann.http.Get(API + "session", long_)), "431");
    // The same client is then answered as usual, so a refusal does not shut the caller out.
    EXPECT_THAT(ann.Get("session"), testing::StartsWith(R"({"errors":[],)"));
}

/// A client that speaks to the server a little at a time, through a plain socket, from an address of
/// loopback and with a window of the size given, if any.
class Trickle {
public:
    explicit Trickle(int port, const char* from = "127.0.0.1", int window = 0)
        : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        // Set before connecting, because the buffer size bears on the window agreed in the
        // handshake. With a small one, a server that writes to a client that does not read soon
        // has to wait.
        if (window > 0) {
            setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        }
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &source.sin_addr);
        // The source port stays zero, so the system picks a free one; only the address is chosen.
        bind(_socket, reinterpret_cast<sockaddr*>(&source), sizeof source);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("Cannot connect");
        }
    }
    ~Trickle() { close(_socket); }

    // Without MSG_NOSIGNAL, writing to a connection that the server has closed would raise SIGPIPE
    // and end the whole test program. A failed send is passed over, as Answer shows what became of
    // the connection.
    void Send(std::string_view text) { send(_socket, text.data(), text.size(), MSG_NOSIGNAL); }

    /// What the server has sent, after waiting for it a little.
    std::string Answer(int milliseconds) {
        pollfd polled{.fd = _socket, .events = POLLIN};
        // There are three outcomes: empty text if nothing came in time, "closed" if the connection
        // ended or failed, and otherwise up to 255 bytes from a single read.
        if (poll(&polled, 1, milliseconds) <= 0) {
            return "";
        }
        char text[256] = "";
        const ssize_t count = recv(_socket, text, sizeof text - 1, 0);
        return count > 0 ? std::string(text, count) : "closed";
    }

private:
    int _socket;
};

// Many more slow clients than the server has workers: those that send their request are answered meanwhile,
// and the slow ones are cut off at the deadline however often they send a little more.
TEST_F(LocalServerTest, SlowClientsAreCutOffAndHoldUpNoOne) {
    ServerOptions options = server.Options();
    // A folder of its own, since the fixture's server is still running on the other one.
    options.dataFolder = TempDir() / "quick";
    options.requestDeadline = std::chrono::milliseconds(1500);
    const LocalServer quick(options);
    std::vector<std::unique_ptr<Trickle>> slow;
    for (int client = 0; client < 12; ++client) {
        slow.push_back(std::make_unique<Trickle>(quick.Port()));
        // The blank line that ends an HTTP head is left out, so the server keeps waiting for more
        // of it.
        slow.back()->Send(
            "POST /platform/reedmere/api/user HTTP/1.1\r\nHost: pond\r\nContent-Length: 10\r\n");
    }
    Guest fair(quick.Port(), "fair");
    EXPECT_THAT(fair.Get("session"), testing::StartsWith(R"({"errors":[],)"));

    std::string answer;
    // Each round sends one more whole header line, so a deadline that began again with every byte
    // would never pass. 200 rounds of up to 50 ms make 10 seconds, far beyond the 1.5 allowed.
    for (int round = 0; round < 200 && answer.empty(); ++round) {
        slow.front()->Send("X-Pond: r\r\n");
        answer = slow.front()->Answer(50);
    }
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 408"));
}

// An answered save is a kept save: of two devices that save on the same copy, the later is sent to load the
// one that was kept, and only the device that made a save may send it again.
TEST_F(LocalServerTest, OfTwoDevicesThatSaveOnOneCopyTheLaterLoadsTheKeptOne) {
    // One access token signs both devices in to the same account, which is why their user ids must
    // match.
    const std::string access = AccessTokenByLink("two@x.io");
    const Document signIn = {{"socialType", 10}, {"access_token", access}};
    Guest laptop(server.Port(), "laptop", signIn);
    Guest tablet(server.Port(), "tablet", signIn);
    ASSERT_EQ(laptop.userID, tablet.userID);

    // Both first saves carry sequence 1. The tablet's gets 25, because the laptop's is kept and
    // the tablet has not loaded it, whereas the laptop may repeat its own, as it would after
    // losing the answer.
    ASSERT_THAT(laptop.Save(R"({"by":"laptop"})", "1"), ANSWERED);
    EXPECT_EQ(tablet.Save(R"({"by":"tablet"})", "1"), Refused(25));
    EXPECT_THAT(laptop.Save(R"({"by":"laptop"})", "1"), ANSWERED);
    // Loading the kept copy is what lets the tablet save next. Then the roles turn: the laptop has
    // not loaded the tablet's save, so its sequence 2 is refused.
    EXPECT_EQ(tablet.Buckets(), R"({"by":"laptop"})");
    EXPECT_THAT(tablet.Save(R"({"by":"tablet"})", "2"), ANSWERED);
    EXPECT_EQ(laptop.Save(R"({"by":"laptop"})", "2"), Refused(25));
    EXPECT_EQ(laptop.Buckets(), R"({"by":"tablet"})");
}

// The code that opening a link frees goes only to the game that asked for the link: whoever else asks for
// the same address, even with the challenge that went with the link, gets none, and takes nothing from it.
TEST_F(LocalServerTest, OnlyTheGameThatAskedForALinkGetsItsCode) {
    const std::string verifier = AskForLink("victim@x.io");
    // Even the right verifier gets nothing until the link has been opened.
    EXPECT_EQ(PollForCode("victim@x.io", verifier), std::nullopt);
    EXPECT_EQ(server.OpenLoginLink(), 200);
    // An empty verifier, a made-up one of the right length, and the challenge itself. The last
    // fails because a verifier is hashed before it is compared, and the hash of the challenge is
    // another value.
    for (const std::string& thief : {std::string(), std::string(64, '0'), Crypto::Sha256Hex(verifier)}) {
        EXPECT_EQ(PollForCode("victim@x.io", thief), std::nullopt) << thief;
    }
    // Asked after the failed tries, to show that they did not use the code up.
    EXPECT_NE(PollForCode("victim@x.io", verifier), std::nullopt);

    // A link asked for without a challenge is refused at once, as its code could not be tied to
    // the game that asked.
    const Document unbound =
        Document::parse(Guest::Outcome(AskAccounts("/auth/oauth/login?player_id=a@x.io")));
    EXPECT_EQ(unbound.at("error"), "invalid_request");
}

TEST_F(LocalServerTest, NoDisplayNamePassesForTheGame) {
    const auto rename = [&](const std::string& name) {
        return ann.Post("social/set-display-details", Document{{"display_name", name}}.dump());
    };
    // The name stays recognisable through capitals, spaces, a hyphen, Cyrillic and full-width
    // lookalikes, a zero-width space, accents, 3 for e and rn for m, so a plain comparison of text
    // would miss most of these.
    for (const char* name : {"The Reedmere team", "REEDMERE", "r e e d m e r e", "Reed-mere news", "Rееdmеrе",
                             "Ｒｅｅｄｍｅｒｅ", "Re\u200bedmere", "Réédmère", "Reedm3re", "Reedrnere",
                             "The pond's makers", "SERVER", "the  Team", "Bramble"}) {
        EXPECT_EQ(rename(name), Refused(16)) << name;
    }
    // These share a part with the refused names, or hold a longer form of one, and must pass:
    // Teamwork is not Team, and Brambles is not Bramble.
    for (const char* name : {"Reed Warbler", "Mere", "Teamwork", "Brambles and roses", "Zoë"}) {
        EXPECT_EQ(rename(name), R"({"errors":[]})") << name;
    }
}

TEST_F(LocalServerTest, AmountsOfTheWrongSignOrBeyondReasonAreRefused) {
    // Earning nothing reads the balance without changing it.
    const auto balance = [&] {
        return Document::parse(ann.Post("hc/earn", R"({"amount":0})")).at("current_hc").get<int64_t>();
    };
    ASSERT_THAT(ann.Post("hc/earn", R"({"amount":40,"source":"pearl"})"), ANSWERED);
    // A cost is sent as a negative number, so 40 earned and 15 spent leave the 25 expected below.
    ASSERT_THAT(ann.Post("hc/spend", R"({"cost":-15,"item":"lily"})"), ANSWERED);
    // Spending a positive cost would add to the balance. -2147483648 has no positive counterpart
    // in 32 bits, so turning its sign there would overflow.
    for (const auto& [path, body] :
         std::vector<std::pair<std::string, std::string>>{{"hc/spend", R"({"cost":999999})"},
                                                          {"hc/spend", R"({"cost":1})"},
                                                          {"hc/spend", R"({"cost":-2147483648})"},
                                                          {"hc/earn", R"({"amount":-5})"},
                                                          {"hc/earn", R"({"amount":2147483647})"},
                                                          {"hc/earn", R"({"amount":100001})"},
                                                          {"hc/initialise", R"({"amount":-1})"},
                                                          {"hc/initialise", R"({"amount":2147483647})"}}) {
        EXPECT_EQ(ann.Post(path, body), Refused(16)) << path << " " << body;
    }
    EXPECT_EQ(balance(), 25);
    // A balance holds only so much.
    ASSERT_THAT(ann.Post("hc/initialise", R"({"amount":1000000000})"), ANSWERED);
    // The call above set the balance instead of adding to the 25, so it stands at exactly
    // 1,000,000,000 and a single one more is too many.
    EXPECT_EQ(ann.Post("hc/earn", R"({"amount":1})"), Refused(16));
    EXPECT_EQ(balance(), 1'000'000'000);
}

// Damage that leaves the file whole, but a row that does not read as what it was written as: the store is set
// aside whole, the rows that read are carried over, and a player whose row was lost plays on from their own
// copy, as after a lost store, rather than being answered with failures for good.
TEST_F(LocalServerTest, ARowThatDoesNotReadIsLeftBehindAndItsPlayerPlaysOn) {
    // In order: JSON cut short, a lone surrogate (55296 is U+D800), a UTF-8 lead byte without the
    // byte that must follow, and a word in created_on. The last row is well-formed JSON, so only a
    // comparison with something recorded at the save can show that it changed.
    constexpr Sql DAMAGE[] = {
        "UPDATE players SET buckets = '{\"coins\":' WHERE id = ?",
        "UPDATE players SET public = '{\"level\":\"' || char(55296) || '\"}' WHERE id = ?",
        "UPDATE players SET public = CAST('{\"level\":\"' AS BLOB) || x'c3' || CAST('\"}' AS BLOB) WHERE id "
        "= ?",
        "UPDATE players SET created_on = 'yesterday' WHERE id = ?",
        // Still a game, but not the one that was saved.
        "UPDATE players SET buckets = '{\"coins\":6}' WHERE id = ?",
    };
    {
        // Bob is the control: his save and his balance of 40 have to come through every round,
        // however often the store is rebuilt.
        Guest bob(server.Port(), "bob");
        ASSERT_THAT(bob.Save(R"({"coins":9})", "1"), ANSWERED);
        ASSERT_THAT(bob.Post("hc/earn", R"({"amount":40})"), ANSWERED);
    }
    for (size_t round = 0; round < std::size(DAMAGE); ++round) {
        SCOPED_TRACE(round);
        Guest annNow(server.Port(), "ann");
        Guest bob(server.Port(), "bob");
        annNow.Befriend(bob);
        // Sequences run on over the rounds: round 0 saves under 1 and 2, round 1 under 3 and 4.
        ASSERT_THAT(annNow.Save(R"({"coins":5})", std::to_string(2 * round + 1)), ANSWERED);
        // The row is changed while the server is down, and the damage has to be noticed as it
        // starts again.
        server.Stop();
        server.Query(DAMAGE[round], {annNow.userID});
        server.Start();
        EXPECT_THAT(server.LastAnnouncement(), testing::HasSubstr("set aside"));
        EXPECT_TRUE(
            fs::exists(server.Options().dataFolder / fmt::format("platform.db.damaged-{}", round + 1)));

        // The port is asked for anew after the restart, and ann's old headers go with the new
        // client. Her sign-in was left behind with her row, so each route answers 1, a plain
        // refusal, and does not fail on the missing player.
        httplib::Client restarted(LoopbackOrigin(server.Port()));
        for (const char* path : {"user", "mailbox", "social/friends", "session"}) {
            EXPECT_EQ(Guest::Outcome(restarted.Get(API + path, annNow.headers)), Refused(1)) << path;
        }
        Guest annAgain(server.Port(), "ann");
        // The id must stay the same although the row is new, so that she comes back as the same
        // player.
        EXPECT_EQ(annAgain.userID, annNow.userID);
        EXPECT_THAT(annAgain.Save(R"({"coins":5})", std::to_string(2 * round + 2)), ANSWERED);

        // What refers to the row that was left behind goes with it.
        Guest bobAgain(server.Port(), "bob");
        EXPECT_EQ(bobAgain.Buckets(), R"({"coins":9})");
        EXPECT_EQ(Document::parse(bobAgain.Post("hc/earn", R"({"amount":0})")).at("current_hc"), 40);
        EXPECT_EQ(Document::parse(bobAgain.Get("social/friends")).at("friends"), Document::array());
    }
}

TEST_F(LocalServerTest, TheServersFoldersAreItsOwnAlone) {
    const fs::path folder = TempDir() / "open";
    fs::create_directories(folder / "data");
    // Both folders exist beforehand and are open to everyone, so the server has to narrow folders
    // that it finds and not just those that it makes.
    for (const fs::path& open : {folder, folder / "data"}) {
        fs::permissions(open, fs::perms::all);
    }
    {
        // The keys get a folder apart from the data, so that both are tested. Starting is enough:
        // the permissions remain after the kill.
        const ServerProcess process(folder / "data", folder);
    }
    for (const fs::path& claimed : {folder, folder / "data"}) {
        EXPECT_EQ(fs::status(claimed).permissions(), fs::perms::owner_all) << claimed;
    }
}

// Clients that ask for a large answer and never read it, many more than the server has workers: a few are
// answered and wait for their deadline, the others are told at once that the server is busy, and a player
// elsewhere is answered meanwhile.
TEST_F(LocalServerTest, ClientsThatNeverReadHoldUpOnlyThemselves) {
    ServerOptions options = server.Options();
    options.dataFolder = TempDir() / "patient";
    // Far longer than the 30 seconds that each answer is waited for below, so the deadline does
    // not free a worker early and change the counts.
    options.requestDeadline = std::chrono::seconds(120);
    const LocalServer patient(options);
    Guest hoarder(patient.Port(), "hoarder");
    Guest fair(patient.Port(), "fair");
    hoarder.http.set_read_timeout(std::chrono::seconds(60));
    fair.http.set_read_timeout(std::chrono::seconds(60));
    // 2 << 20 is two million characters and more, against a receive buffer of 4096 bytes asked for
    // below, so the server cannot finish an answer that is not read.
    ASSERT_THAT(hoarder.Save(R"({"hoard":")" + std::string(2 << 20, 'x') + "\"}", "1"),
                testing::StartsWith(R"({"errors":[],)"));

    // The request is written out by hand for the raw sockets, with the hoarder's device and token,
    // as only that player has the large save.
    std::string ask = "GET " + API + "user HTTP/1.1\r\nHost: pond\r\n";
    for (const auto& [name, value] : hoarder.headers) {
        ask += name + ": " + value + "\r\n";
    }
    std::vector<std::unique_ptr<Trickle>> unread;
    for (int client = 0; client < 12; ++client) {
        unread.push_back(std::make_unique<Trickle>(patient.Port(), "127.0.0.2", 4096));
        unread.back()->Send(ask + "\r\n");
    }
    EXPECT_THAT(fair.Get("session"), testing::StartsWith(R"({"errors":[],)"));

    std::map<std::string, int> answers;
    for (const auto& client : unread) {
        // The first 12 characters are the status line up to its code. A client that heard nothing
        // would be counted under an empty text and one cut off under "closed", and either would
        // spoil the comparison below.
        ++answers[client->Answer(30'000).substr(0, 12)];
    }
    EXPECT_EQ(answers, (std::map<std::string, int>{{"HTTP/1.1 200", 2}, {"HTTP/1.1 503", 10}}));
}

} // namespace
} // namespace server
