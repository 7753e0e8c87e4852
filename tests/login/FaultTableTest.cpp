#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/KeyFile.h"
#include "login/LoginTest.h"
#include "platform/Constants.h"
#include "platform/Device.h"

namespace login {
namespace {

/// What a fault may spoil: the way to the server, and the device's files.
struct Spoilable {
    FaultProxy& proxy;
    std::filesystem::path data;
};

/// One thing that goes wrong on the way from the device to the server or back.
struct FaultCase {
    std::string name;
    std::function<void(const Spoilable&)> spoil;
};

class FaultTableTest : public LoginTest, public testing::WithParamInterface<FaultCase> {
protected:
    /// Leaves 10 coins on the server and 20 on the device alone, whose copy is the newer.
    void LeaveProgressOnTheDevice() {
        PlayNewGuest();
        game->coins = 10;
        ASSERT_TRUE(Save());
        ASSERT_EQ(CoinsOnServer(), 10);
        Http::SetNetworkAvailable(false);
        game->coins = 20;
        Save();
        ASSERT_EQ(CoinsOnServer(), 10);
        QuitFoundation();
        Http::SetNetworkAvailable(true);
    }

    /// Signs in again, answering whatever the screens ask, until the player is in.
    void SignInAgain() {
        Launch();
        RunUntil(
            [&] {
                for (const auto& [screen, button] : {std::pair{"LoginServerErrorView", "Confirm"},
                                                     {"LoginRequireGameRestartView", "Restart"},
                                                     {"LoginSelectAccountTypeView", "Recover"},
                                                     {"LoginGDPRView", "Accept"}}) {
                    if (Shows(screen)) {
                        Step(2);
                        if (Shows(screen))
                            Tap(screen, button);
                    }
                }
                if (Shows("LoginRecoverAccountListView")) {
                    Step(2);
                    if (const auto scene = Stage::Current().FindScene("LoginRecoverAccountListView");
                        scene && scene->FindNode("Play"))
                        Tap("LoginRecoverAccountListView", "Play");
                }
                return login.IsDone();
            },
            300);
        ASSERT_TRUE(login.Result());
        persistence->StartSaveLoop();
    }
};

TEST_P(FaultTableTest, EndsWithTheNewestProgressAndNeverABlankSave) {
    LeaveProgressOnTheDevice();
    GetParam().spoil({proxy, DataDir()});
    SignInAgain();
    EXPECT_EQ(game->coins, 20) << "the newest progress is lost";
    proxy.Mend();
    // A server that failed the whole sign-in is played without until it answers again, which the game sees
    // by itself; its save loop then brings the server up to date.
    RunUntil([&] { return CoinsOnServer() == 20; }, 120);
    ASSERT_TRUE(Save());
    EXPECT_EQ(CoinsOnServer(), 20);
    // The new player's first save is blank, and rightly so; none after the first real one may be.
    bool real = false;
    for (const FaultProxy::Request& request : proxy.Requests("POST /user")) {
        real = real || request.body.find("\"coins\":10") != std::string::npos;
        if (real)
            EXPECT_EQ(request.body.find("\"coins\":0"), std::string::npos) << "a blank save was sent";
    }
}

const FaultCase CASES[] = {
    {"ServerHoldsAnOlderSave", [](const Spoilable&) {}},
    {"LoadAnswers500", [](const Spoilable& test) { test.proxy.Spoil("GET /user", Fault::Status(500), 2); }},
    {"LoadTimesOut", [](const Spoilable& test) { test.proxy.Spoil("GET /user", Fault::Delay(20)); }},
    {"LoadIsCutShort", [](const Spoilable& test) { test.proxy.Spoil("GET /user", Fault::CutShort(), 2); }},
    {"LoadSaysMaintenance",
     [](const Spoilable& test) { test.proxy.Spoil("GET /user", Fault::Reply(R"({"errors":[23]})"), 1); }},
    {"SaveRequestIsLost",
     [](const Spoilable& test) { test.proxy.Spoil("POST /user", Fault::DropRequest(), 2); }},
    {"SaveAnswerIsLost",
     [](const Spoilable& test) { test.proxy.Spoil("POST /user", Fault::DropAnswer(), 2); }},
    {"AccountFileIsDamaged",
     [](const Spoilable& test) { Files::Write(test.data / "localSaveData.json", "{\"userAccount\":"); }},
    {"CacheIsDamaged",
     [](const Spoilable& test) {
         const std::string device = KeyFile(test.data / "device.json").Identifier("deviceID");
         const std::string name = Constants::CacheFileNames(device).at(CacheKind::USER_DATA);
         Files::Write(test.data.string() + name, "damaged");
     }},
    {"ServerIsDownAtFirst",
     [](const Spoilable& test) { test.proxy.Spoil("GET /settings", Fault::Status(503), 7); }},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultTableTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
} // namespace login
