/*
 * Covers what happens before the pond is on show: the first contents of a new save, the help
 * centre's language codes and the loading screen. The seeding tests need only the two data objects
 * and run without the other services. The logo tests load the real screen and steer it with events
 * on the bus, as the login would.
 */
#include "engine/ui/Slider.h"
#include "foundation/EventBus.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/SystemLanguage.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/shell/InitialDataLoader.h"
#include "game/shell/LoadScreenCore.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "support/FoundationTest.h"

using namespace game;
using foundation::SystemLanguage;

namespace {

// save is the same object that the loader fills, so the tests read the results from it directly.
class SeedTest : public EngineTest {
protected:
    SeedTest() {
        Root().Bind<PeloraGameData>();
        Root().Bind<PeloraPublicData>();
        save = Root().Resolve<PeloraGameData>();
        seed = Root().Create<BrennockInitialDataLoader>();
    }

    Ref<PeloraGameData> save;
    std::shared_ptr<BrennockInitialDataLoader> seed;
};

TEST_F(SeedTest, ANewPlayerFindsTheFirstPondOnce) {
    ASSERT_TRUE(seed->TryLoadInitialData());
    const Json written = Json::Parse(save->ToJson());
    EXPECT_EQ(save->userData.softC, 150);
    EXPECT_EQ(save->userData.hardC, 5);
    EXPECT_EQ(Root().Resolve<PeloraPublicData>()->level, 1);
    EXPECT_EQ(save->collectionData.GetSpeciesUnlockLevel("001"), SpeciesUnlockLevel::UnlockedNoBadge);
    EXPECT_EQ(save->entityData.eggSlotDict.size(), 2u);
    // The two slots must hold two separate eggs. Sharing one object would make a change to one
    // slot show up in the other.
    EXPECT_NE(save->entityData.eggSlotDict.at("EggSlotEntity118"),
              save->entityData.eggSlotDict.at("EggSlotEntity218"));
    for (const auto& [slot, egg] : save->entityData.eggSlotDict)
        EXPECT_TRUE(egg->speciesID == "001" && egg->laidTimeStamp == 0) << slot;
    std::vector<std::string> slots;
    for (const auto& [guid, decor] : save->entityData.decorDict) {
        EXPECT_EQ(guid, decor->guid);
        // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(guid.size(), 36u);
        slots.push_back(decor->speciesID + " in " + decor->slotGUID.value_or("none"));
    }
    // The entries are compared in order, so the order in which decorDict gives them is part of the
    // expectation.
    EXPECT_EQ(slots, (std::vector<std::string>{"I_D2_001 in u18669", "I_D2_002 in u18716"}));

    // A changed balance shows whether the second call writes anything. It must return false, leave
    // the 40 alone and add no more decor.
    save->userData.softC = 40;
    EXPECT_FALSE(seed->TryLoadInitialData());
    EXPECT_EQ(save->userData.softC, 40);
    EXPECT_EQ(save->entityData.decorDict.size(), 2u);
}

TEST_F(SeedTest, AKnownSpeciesKeepsItsHigherLevel) {
    // Seeding would set this species to UnlockedNoBadge, but it may only raise a level and never
    // lower one.
    save->collectionData.UpdateSpeciesUnlockLevel("001", SpeciesUnlockLevel::Discovered);
    seed->TryLoadInitialData();
    EXPECT_EQ(save->collectionData.GetSpeciesUnlockLevel("001"), SpeciesUnlockLevel::Discovered);
}

// The codes are compared exactly, and their form varies: "en-US" has its region in capitals,
// "pt-br" in small letters and "af" has none.
TEST(HelpCentreTest, KnowsTheLanguagesByTheirNumbers) {
    const std::vector<std::pair<SystemLanguage, std::string>> cases{
        {SystemLanguage::Afrikaans, "af"},
        {SystemLanguage::Chinese, "zh-cn"},
        {SystemLanguage::English, "en-US"},
        {SystemLanguage::Portuguese, "pt-br"},
        {SystemLanguage::SerboCroatian, "hr"},
        {SystemLanguage::Slovenian, ""},
        {SystemLanguage::ChineseTraditional, "zh-tw"},
        {SystemLanguage::Hindi, ""},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(LogoSceneView::GetLanguageCode(static_cast<int>(language)), code)
            << static_cast<int>(language);
}

// The bindings must be made before StartFoundation. LogoSceneController is eager, so it exists by
// the time navigation is asked to load its scene.
class LogoTest : public FoundationTest {
protected:
    LogoTest() {
        InstallFoundation();
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        Root().Bind<SceneNavigationController>();
        Root().Bind<SupportCentreManager>();
        Root().Bind<LogoSceneController>().Eager();
        StartFoundation();
        logo = Get<LogoSceneController>();
        Await(Get<SceneNavigationController>()->LoadMainSceneAsync<LogoSceneController>({}));
    }

    float Bar() const { return logo->View()->GetNode().Find("LoadingBar")->Get<Slider>()->Value(); }
    // Reads the key and not the displayed words, so the test holds in whatever language is set.
    std::string Key() const {
        return logo->View()->GetNode().Find("LoadingText/Label")->Get<LocalisedText>()->Key();
    }
    void Milestone() { Get<EventBus>()->FireEvent(GlobalEventType::IncrementLoadingProgress); }

    Ref<LogoSceneController> logo;
};

TEST_F(LogoTest, TheBarFollowsTheLoginsStepsAndStartsAgainAfterAnError) {
    for (int step = 0; step < 5; ++step)
        Milestone();
    // Each milestone adds 0.06, so five give 0.30, and the text's number follows the same count.
    EXPECT_FLOAT_EQ(Bar(), 0.30f);
    EXPECT_EQ(Key(), "LOADING_TEXT_5");

    // An error sets the count back to nothing. The next milestone gives 0.06 and text 1, where
    // going on would have given 0.36 and text 6.
    Get<EventBus>()->FireEvent(GlobalEventType::ErrorDialogueActive);
    Milestone();
    EXPECT_FLOAT_EQ(Bar(), 0.06f);
    EXPECT_EQ(Key(), "LOADING_TEXT_1");
}

TEST_F(LogoTest, TheHelpButtonShowsOnlyWithTheLoginsScreens) {
    const Ref<Node> help = logo->View()->GetNode().Find("Help/HelpButton");
    EXPECT_FALSE(help->IsActive());
    Get<EventBus>()->FireEvent(GlobalEventType::LoginUIActive);
    EXPECT_TRUE(help->IsActive());
    // Called directly on the controller, where the showing above went through the bus.
    logo->HandleLoginUIDeactive();
    EXPECT_FALSE(help->IsActive());
}

} // namespace
