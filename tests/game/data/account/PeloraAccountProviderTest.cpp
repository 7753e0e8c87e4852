/*
 * Checks how the account provider judges a local save and how it loads a user answer, against the
 * server the fixture connects to. The fixture binds the provider and the data it works on in one
 * container, starts it and makes a guest account, so a test begins with an account in place.
 * Loading works on the fixture's own profile object, so whatever the provider changes there is
 * read back from it directly.
 */
#include "game/data/account/PeloraAccountProvider.h"

#include "foundation/config/BuildConfiguration.h"
#include "game/data/save/DeviceVersionRecorder.h"
#include "game/data/save/PeloraGameData.h"
#include "login/KeyChainManager.h"
#include "platform/records/ReturnedUserData.h"
#include "support/PlatformTest.h"

using namespace game;

namespace {

class PeloraAccountProviderTest : public PlatformTest {
protected:
    PeloraAccountProviderTest() {
        InstallFoundation();
        ConnectToServer();
        Root().BindInstance(Content::LoadConfig<BuildConfiguration>());
        Root().Bind<login::KeyChainManager>();
        Root().Bind<PeloraGameData>().As<IServerGameData>();
        Root().Bind<PeloraPublicData>().As<IServerPublicData>();
        Root().Bind<DeviceVersionRecorder>();
        Root().Bind<PeloraAccountProvider>();
        StartFoundation();
        provider = Get<PeloraAccountProvider>();
        game = Get<PeloraGameData>();
        profile = Get<PeloraPublicData>();
        provider->CreateNewGuestAccount();
    }

    /// A user answer whose profile is the live one, saved by a game of that version.
    std::shared_ptr<ReturnedUserData> Answer(const std::string& saveVersion) const {
        auto answer = std::make_shared<ReturnedUserData>();
        answer->userGame->id = 7;
        answer->userGame->save_seq = 3;
        // Writes to the live profile, so each call also puts its version back to the one asked
        // for, while the build stamps it already holds stay.
        profile->saveVersion = saveVersion;
        answer->userGame->publicData = profile;
        return answer;
    }

    Ref<PeloraAccountProvider> provider;
    Ref<PeloraGameData> game;
    std::shared_ptr<PeloraPublicData> profile;
};

TEST_F(PeloraAccountProviderTest, ASaveLooksWipedWhenItHasBeenSavedOftenWithNothingAchieved) {
    // Nine saves are one too few to raise suspicion, and ten are enough. A species that is merely
    // ready to unlock is no achievement, but a discovered one clears even a sequence of 50.
    struct Case {
        uint32_t sequence;
        std::optional<SpeciesUnlockLevel> firstSpecies;
        bool broken;
    };
    for (const Case& test : {Case{9, std::nullopt, false}, Case{10, SpeciesUnlockLevel::ReadyToUnlock, true},
                             Case{10, std::nullopt, true}, Case{50, SpeciesUnlockLevel::Discovered, false}}) {
        // Needed in each pass, as unlock levels only rise and would carry over into the next case.
        game->GenerateDefaultState();
        if (test.firstSpecies)
            game->collectionData.UpdateSpeciesUnlockLevel("001", *test.firstSpecies);
        provider->SetLocalSaveSequence(test.sequence);
        EXPECT_EQ(provider->GetIsSaveDataUnusualAndProbablyBroken(), test.broken) << test.sequence;
        // An empty optional equals no level, so the cases without a species expect no progress.
        EXPECT_EQ(provider->IsGameProgressStarted(), test.firstSpecies == SpeciesUnlockLevel::Discovered);
    }
}

TEST_F(PeloraAccountProviderTest, ACurrentSaveIsStampedWithThisDevicesBuild) {
    const std::string text = provider->LoadUserData(Answer("rebuild2401"));
    EXPECT_THAT(text, testing::StartsWith("Get User success."));
    ASSERT_EQ(profile->deviceGameVersions.size(), 1u);
    EXPECT_EQ(profile->deviceGameVersions[0].gameBuild, Get<BuildConfiguration>()->BuildNumber());
    // The same build loading again must not add a second stamp.
    provider->LoadUserData(Answer("rebuild2401"));
    EXPECT_EQ(profile->deviceGameVersions.size(), 1u);
}

TEST_F(PeloraAccountProviderTest, AnOlderSaveIsBroughtUpToDateWithoutAStamp) {
    // An empty version counts as old too, and takes the same path as a named older one.
    for (const std::string version : {"rebuild2310", ""}) {
        profile->deviceGameVersions.clear();
        EXPECT_EQ(provider->LoadUserData(Answer(version)), "Upgrade Success") << version;
        EXPECT_EQ(profile->saveVersion, "rebuild2401");
        EXPECT_TRUE(profile->deviceGameVersions.empty());
        // The 7 is the id set in Answer, so an upgraded load still takes over the user's id.
        EXPECT_EQ(provider->GetLocalSaveUserGameID(), 7u);
    }
}

} // namespace
