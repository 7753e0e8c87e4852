/*
 * Takes user data through loading, saving, resetting and damage, and checks both the values in
 * memory and the files on disk. Nothing is written until SetLoadComplete has been called and every
 * pause is lifted, so the tests call LoadState, SetLoadComplete and SaveState in that order. The
 * last test does the same for game data made of buckets, using two small types of its own.
 */
#include "engine/io/Files.h"
#include "foundation/data/FoundationUserData.h"
#include "support/FoundationTest.h"

using namespace foundation;
namespace fs = std::filesystem;

namespace {

class UserDataTest : public FoundationTest {
protected:
    std::shared_ptr<FoundationUserData> data = std::make_shared<FoundationUserData>();
};

TEST_F(UserDataTest, IsWrittenOnlyOnceLoadedAndWhileNotPaused) {
    EXPECT_TRUE(data->LoadState());
    // Asked for before loading is complete, so it can't be written yet; it stays queued for the
    // calls below.
    data->SaveState(true);
    data->SetLoadComplete();
    data->PauseSaving(true);
    // Pauses are counted. After two of them a single release still holds saving back, and
    // SaveStateQueued returns true without writing a file.
    data->PauseSaving(true);
    data->PauseSaving(false);
    EXPECT_TRUE(data->SaveStateQueued());
    EXPECT_FALSE(fs::exists(data->SavePath()));

    data->PauseSaving(false);
    EXPECT_TRUE(data->SaveStateQueued());
    EXPECT_EQ(
        Files::Read(data->SavePath()),
        R"({"AudioVolume":{"_d":0.5},"MusicVolume":{"_d":0.5},"AmbienceVolume":{"_d":0.5},"CancelSeconds":{"_d":1.0},)"
        R"("HighGraphics":{"_d":true},"LimitFrameRate":{"_d":false},"IgnoreBackgroundAudio":{"_d":false},)"
        R"("ShouldCheckDeviceGraphicsCapabilities":true,"UserSelectedLanguage":43,"DontAskAgainPermissionStorageWrite":false})");
}

TEST_F(UserDataTest, AFailedWriteStaysQueued) {
    data->LoadState();
    data->SetLoadComplete();
    // A directory that isn't empty stands where the file should go, so the write has to fail.
    fs::create_directories(data->SavePath() / "in the way");
    data->SaveState(false);
    EXPECT_FALSE(data->SaveStateQueued());
    EXPECT_TRUE(data->SaveQueued());
}

TEST_F(UserDataTest, LoadingKeepsAbsentMembersAndListeners) {
    std::vector<float> heard;
    const auto listening =
        data->musicVolume.OnValueUpdated.Subscribe([&](float, float now) { heard.push_back(now); });
    // AdsEnabled is not among the members that saving writes, and loading passes over it.
    // AudioVolume is absent and keeps its 0.5.
    Files::Write(data->SavePath(), R"({"MusicVolume":{"_d":0.25},"AdsEnabled":true})");
    EXPECT_TRUE(data->LoadState());
    EXPECT_EQ(data->musicVolume.Value(), 0.25f);
    EXPECT_EQ(data->audioVolume.Value(), 0.5f);

    data->ResetState();
    // One value was heard, so loading 0.25 raised no update while the reset did, and the listener
    // survived both.
    EXPECT_THAT(heard, testing::ElementsAre(1));
    EXPECT_FALSE(fs::exists(data->SavePath()));
}

TEST_F(UserDataTest, ADamagedFileChangesNothingAndIsKept) {
    // The first member is valid and the second has the wrong type. AudioVolume must still be 0.5
    // afterwards, so a load that fails midway may not leave 0.1 behind.
    const std::string damaged = R"({"AudioVolume":{"_d":0.1},"MusicVolume":[]})";
    Files::Write(data->SavePath(), damaged);
    EXPECT_FALSE(data->LoadState());
    EXPECT_TRUE(Logged("[FoundationUserData] Failed to load state: "));
    EXPECT_EQ(data->audioVolume.Value(), 0.5f);

    data->SetLoadComplete();
    data->SaveState(true);
    // Saving again must not destroy the damaged text, so some file in the data directory has to
    // hold it unchanged.
    EXPECT_TRUE(std::ranges::any_of(fs::directory_iterator(DataDir()),
                                    [&](const auto& file) { return Files::Read(file.path()) == damaged; }));
}

struct Purse final : IDataBucket {
    static void Describe(Fields<Purse>& fields) { fields.Add("coins", &Purse::coins); }
    void Clear() override { coins = 0; }

    int coins = 0;
};

struct Save final : UserGameData<Save> {
    static void Describe(Fields<Save>& fields) { fields.Add("purse", &Save::purse); }
    // The pointer is valid only for the purse held at the time of the call; loading may put
    // another in its place.
    void AddDataBuckets(std::vector<IDataBucket*>& buckets) override { buckets.push_back(purse.get()); }

    std::shared_ptr<Purse> purse = std::make_shared<Purse>();
};

TEST_F(UserDataTest, WipingClearsTheBucketsThatLoadingMade) {
    Save save;
    save.FromJsonOverwrite(R"({"purse":{"coins":7}})");
    EXPECT_EQ(save.purse->coins, 7);
    // The buckets have to be gathered now and not before loading, or the purse in use could keep
    // its 7 coins.
    save.GenerateDefaultState();
    EXPECT_EQ(save.ToJson(), R"({"purse":{"coins":0}})");
}

} // namespace
