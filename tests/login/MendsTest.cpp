#include "engine/io/ContentCipher.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/TimeManager.h"
#include "foundation/localisation/LocalisedText.h"
#include "login/LoginTest.h"
#include "login/SingleRun.h"
#include "login/flow/DownloadedContent.h"
#include "login/ui/LoginScreens.h"

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace login {
namespace {

class MendsTest : public LoginTest {
protected:
    /// Answers the next manifest with this document, enciphered as the server would.
    void ServeManifest(const std::string& document) {
        proxy.Spoil("GET /_manifest.json",
                    Fault::Reply(ContentCipher::Encrypt(document, server.Options().keys.contentKey)));
    }

    void NewGuestUpToTheDownload() {
        Launch();
        WaitFor("LoginSelectAccountTypeView");
        Tap("LoginSelectAccountTypeView", "NewGame");
        WaitFor("LoginGDPRView");
        Tap("LoginGDPRView", "Accept");
    }
};

TEST_F(MendsTest, SettingsFromTheDeviceDoNotSetTheClockBack) {
    PlayNewGuest();
    // A new game clears the caches, so the settings are kept from the next start on.
    Relaunch();
    ASSERT_TRUE(FinishLogin());
    QuitFoundation();
    Clock::Set(Clock::Now() + std::chrono::hours(30));
    Http::SetNetworkAvailable(false);
    Launch();
    ASSERT_TRUE(FinishLogin());
    EXPECT_NEAR(Get<TimeManager>()->GetCurrentTimestamp(), Clock::UnixSeconds(), 5);
}

TEST_F(MendsTest, ARefusedTokenRenewalForgetsTheAccountAndStoresNoEmptyToken) {
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "LogIn");
    WaitFor("LoginCorvaneView");
    Type("LoginCorvaneView", "Email", "ann@pond.io");
    Tap("LoginCorvaneView", "SendLink");
    RunUntil([&] { return !server.LoginLink().empty(); });
    server.OpenLoginLink();
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    ASSERT_TRUE(FinishLogin());

    // The token has expired, and the account server knows nothing of the refresh token.
    account->SetRefreshToken("not-a-token");
    account->SetTokenExpireTimestamp(1);
    account->SaveLocalSave();
    Relaunch();
    WaitFor("LoginSelectAccountTypeView");
    EXPECT_FALSE(std::filesystem::exists(account->SavePath()) &&
                 Files::Read(account->SavePath())->find("\"access_token\":\"\"") != std::string::npos);
    EXPECT_NE(account->GetAccountType(), AccountTypes::CORVANE_LOGIN);
}

TEST_F(MendsTest, AManifestMayNameOnlyPlainFilesThatAreNotTheGamesOwn) {
    NewGuestUpToTheDownload();
    ASSERT_TRUE(FinishLogin());
    const std::optional<std::string> accountID = account->GetLocalSaveAccountID();
    QuitFoundation();

    for (const std::string name : {"../escaped", "localSaveData", "a/b", ""}) {
        ServeManifest(R"({"Items":[{"id":"1","file":")" + name + R"(","type":"json","md5":"x"}]})");
        Launch();
        WaitFor("LoginRequireGameRestartView");
        EXPECT_FALSE(login.IsDone()) << name;
        QuitFoundation();
    }
    EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "escaped.json"));
    EXPECT_TRUE(proxy.Requests("GET /escaped.json").empty());
    const Json kept = Json::Parse(*Files::Read(DataDir() / "localSaveData.json"));
    EXPECT_EQ(kept.At("userAccount").At("account_id").AsString(), accountID.value_or(""));
}

TEST_F(MendsTest, AManifestThatCannotBeReadIsAFailedDownload) {
    PlayNewGuest();
    QuitFoundation();
    for (const Fault& fault :
         {Fault::Reply("xnot enciphered at all"),
          Fault::Reply(ContentCipher::Encrypt("not json", server.Options().keys.contentKey))}) {
        proxy.Spoil("GET /_manifest.json", fault);
        Launch();
        WaitFor("LoginRequireGameRestartView");
        Tap("LoginRequireGameRestartView", "Restart");
        EXPECT_TRUE(FinishLogin());
        QuitFoundation();
    }
}

// A folder where the manifest belongs is set aside, and the content comes down; where nothing can be written,
// the player is told that the content could not be kept, not that it could not be downloaded.
TEST_F(MendsTest, AFolderInTheManifestsPlaceIsSetAsideAndAnUnwritableOneIsNamed) {
    PlayNewGuest();
    QuitFoundation();
    const std::filesystem::path manifest = DataDir() / "_manifest.json";
    std::filesystem::remove(manifest);
    std::filesystem::create_directories(manifest / "inside");
    Launch();
    EXPECT_TRUE(FinishLogin());
    EXPECT_TRUE(std::filesystem::is_directory(DataDir() / "_manifest.json.damaged-1"));
    EXPECT_TRUE(std::filesystem::is_regular_file(manifest));
    QuitFoundation();

    // Where nothing can be written, the failure is kept as this computer's, until a file is written again.
    Launch();
    ASSERT_TRUE(FinishLogin());
    const Ref<DLCDataManager> files = Get<DLCDataManager>();
    EXPECT_FALSE(files->SaveDLCToFile(manifest / "below-a-file.json", "{}"));
    EXPECT_TRUE(Get<DLCManager>()->FailedToKeepAFile());
    EXPECT_TRUE(files->SaveDLCToFile(DataDir() / "kept.json", "{}"));
    EXPECT_FALSE(Get<DLCManager>()->FailedToKeepAFile());
}

TEST_F(MendsTest, ALevelReachedWhileASaveIsOnItsWayIsKept) {
    PlayNewGuest();
    const auto profile = Get<TestPublicData>();
    proxy.Spoil("POST /user", Fault::Delay(2));
    const Task<bool> saving = persistence->SaveGameAsync();
    Step(10);
    profile->level = 5;
    EXPECT_TRUE(Await(saving));
    EXPECT_EQ(account->GetLocalUserData().userGame->publicData, profile);
    EXPECT_EQ(profile->level, 5u);
    ASSERT_TRUE(Save());
    EXPECT_NE(proxy.Requests("POST /user").back().body.find("\"Level\":5"), std::string::npos);
}

TEST_F(MendsTest, ARecoverRowShowsItsPictureWhetherOrNotTheGuestHasAName) {
    AddContent("templates/PictureRow.xml", R"(<Node size="0 160">
        <LoginGuestAccountPanel nameText="#Name" titleText="#Title" userIDText="#ID" accountScoreText="#Level"
            createdText="#Created" updatedText="#Updated" recoverButton="#Play" profileImage="#Picture"
            profileSpriteAtlas="Kit"/>
        <Node name="Title" from="HeadingText"/><Node name="Name" from="SmallText" key=""/>
        <Node name="ID" from="SmallText"/><Node name="Level" from="SmallText"/>
        <Node name="Created" from="SmallText"/><Node name="Updated" from="SmallText"/>
        <Node name="Picture"><Image/></Node><Node name="Play" from="ConfirmButton"/></Node>)");
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Scene& screen = *Stage::Current().FindScene("LoginSelectAccountTypeView");
    const struct {
        std::optional<std::string> name, picture;
        bool shown;
    } cases[] = {{std::nullopt, "Panel", true},
                 {" ", "Panel", true},
                 {"Ada", "Panel", true},
                 {"Ada", std::nullopt, false},
                 {"Ada", " ", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name.value_or("(none)") + " / " + row.picture.value_or("(none)"));
        const Ref<LoginGuestAccountPanel> panel =
            Instantiate("PictureRow", screen.FindNode("Description"), screen)->Get<LoginGuestAccountPanel>();
        panel->SetAccount({.name = row.name, .profile_image = row.picture});
        const SpritePtr& shown = panel->GetNode().Find("Picture")->Get<Image>()->GetSprite();
        EXPECT_EQ(shown == Sprites::Find("Kit", "Panel"), row.shown);
        EXPECT_EQ(panel->GetNode().Find("Title")->Get<Label>()->Text(),
                  row.name && row.name != " " ? *row.name : "Guest");
    }
}

TEST_F(MendsTest, TheDateOfAnAccountIsTheDateOfItsMomentWhereThePlayerIs) {
    const char* zone = getenv("TZ");
    const std::string previous = zone ? zone : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    // Noon UTC on 14 March 2025 is still the 14th in New York.
    EXPECT_EQ(LoginGuestAccountPanel::ConvertUnixToDateTime(START_TIME), "03/14/25");
    // Three in the morning UTC on the 14th is the evening of the 13th there.
    EXPECT_EQ(LoginGuestAccountPanel::ConvertUnixToDateTime(START_TIME - 9 * 3600), "03/13/25");
    if (zone)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(MendsTest, ASecondCopyOnTheSameDataFolderIsRefusedAndTouchesNothing) {
    const std::filesystem::path folder = TempDir() / "shared";
    Files::CreateFolder(folder);
    Files::Write(folder / "localSaveData.json", "{}");
    const int ready[2] = {0, 0};
    ASSERT_EQ(pipe(const_cast<int*>(ready)), 0);
    const pid_t other = fork();
    if (other == 0) {
        // Another copy of the game, which holds the folder until it is told to stop.
        const int lock = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT, 0600);
        flock(lock, LOCK_EX);
        char byte = 1;
        (void)write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const auto before = std::filesystem::last_write_time(folder / "localSaveData.json");
    EXPECT_THROW(ClaimDataFolder(folder), AlreadyRunning);
    EXPECT_EQ(std::filesystem::last_write_time(folder / "localSaveData.json"), before);
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_NO_THROW(ClaimDataFolder(folder));
    EXPECT_NO_THROW(ClaimDataFolder(folder));
}

// A folder where nothing can be saved is refused at once, in words that say why, before a game is played
// that would be lost; the folder is left as it was.
TEST_F(MendsTest, AFolderThatCannotHoldTheGameIsRefusedAndSaysWhy) {
    const std::filesystem::path full = TempDir() / "full disk";
    Files::CreateFolder(full);
    Files::Write(full / "localSaveData.json", "{}");
    try {
        ClaimDataFolder(full, std::numeric_limits<uintmax_t>::max());
        FAIL() << "a full disk was taken";
    } catch (const UnusableFolder& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("is full"));
        EXPECT_THAT(error.what(), testing::HasSubstr("full disk"));
    }
    EXPECT_FALSE(std::filesystem::exists(full / ".lock"));
    EXPECT_EQ(Files::Read(full / "localSaveData.json"), "{}");

    // What stands where the folder's lock belongs cannot be opened for writing, as on a read-only disk.
    const std::filesystem::path unwritable = TempDir() / "unwritable";
    Files::CreateFolder(unwritable / ".lock");
    try {
        ClaimDataFolder(unwritable);
        FAIL() << "an unwritable folder was taken";
    } catch (const UnusableFolder& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("cannot be written to: Is a directory"));
    }

    const std::filesystem::path underAFile = TempDir() / "a file" / "data";
    Files::Write(TempDir() / "a file", "");
    EXPECT_THROW(ClaimDataFolder(underAFile), UnusableFolder);
}

// A failed request while the disk is full names the disk, not the connection: the player can mend that.
// The test needs a small disk of its own, and so root, for tmpfs.
TEST_F(MendsTest, AServerErrorOnAFullDiskSaysTheDiskIsFull) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a disk of its own needs root";
    server.EditContent("settings.json", [](Json& settings) { settings["maintenance"] = true; });
    Launch();
    WaitFor("LoginServerErrorView");
    EXPECT_EQ(Find("LoginServerErrorView", "Message")->Get<LocalisedText>()->Key(), "ERROR_TEXT_23");

    const std::filesystem::path disk = TempDir() / "small disk";
    Files::CreateFolder(disk);
    ASSERT_EQ(std::system(fmt::format("mount -t tmpfs -o size=64k tmpfs '{}'", disk.string()).c_str()), 0);
    Paths::SetData(disk);
    Tap("LoginServerErrorView", "Confirm");
    RunUntil([&] { return !Shows("LoginServerErrorView"); }, 5);
    WaitFor("LoginServerErrorView");
    const std::string key = Find("LoginServerErrorView", "Message")->Get<LocalisedText>()->Key();
    Paths::SetData(DataDir());
    (void)std::system(fmt::format("umount '{}'", disk.string()).c_str());
    EXPECT_EQ(key, "ERROR_TEXT_DISK_FULL");
}

} // namespace
} // namespace login
