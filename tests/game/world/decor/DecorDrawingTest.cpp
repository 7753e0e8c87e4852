/*
 * Checks how two placed decorations are drawn as their state changes: a rig that loops its stage,
 * freezes and plays the change to the next, and a sprite whose material makes it sway. Each test
 * places an item in slot "a", drives it by its yield, an upgrade or a move, and reads the renderer
 * or the sounds played. Step, RunFor and Await move time on between, so their order decides which
 * moment is looked at.
 */
#include "engine/animation/rig/RigRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progression/decor/DecorManager.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/ShaderSpriteDecorDisplay.h"
#include "game/world/decor/SkeletonDecorDisplay.h"

namespace game {
namespace {

/// The game's reeds, drawn as a rig of three stages, and its horsetail, which sways by its material.
class DecorDrawingTest : public DecorTest {
protected:
    DecorDrawingTest() {
        // The first item lists two upgrades and so passes through three stages; the second lists
        // none.
        decor = R"([
            {"id": "I_D2_002", "setID": "D2001", "rarity": "Common", "yieldType": "SC", "yield": 8, "cooldown": 90,
             "upgrades": [{"cost": 10, "quantity": 12}, {"cost": 25, "quantity": 18}],
             "decorYieldCategory": "Currency"},
            {"id": "I_D2_004", "setID": "D2001", "rarity": "Common", "yieldType": "SC", "yield": 12,
             "cooldown": 120, "decorYieldCategory": "Currency"}])";
        StartDecor();
    }

    static std::string Playing(const RigRenderer& rig) { return rig.CurrentName(); }
    // This is false with no current animation too, so a check that the rig moves goes with one of
    // its name.
    static bool Frozen(const RigRenderer& rig) { return rig.Current() && rig.Current()->speed == 0; }
};

TEST_F(DecorDrawingTest, ARigLoopsItsStagePlaysEachChangeAndHoldsStillWhileItsYieldWaits) {
    const auto reeds = Place("I_D2_002", "a").As<SkeletonDecorDisplay>();
    ASSERT_TRUE(reeds);
    const RigRenderer& rig = *reeds->Skeleton();
    EXPECT_EQ(Playing(rig), "Stage1");
    EXPECT_FALSE(Frozen(rig));

    reeds->ForceYieldReady();
    Step();
    EXPECT_TRUE(Frozen(rig));
    reeds->CollectYield();
    EXPECT_EQ(Playing(rig), "Stage1");
    EXPECT_FALSE(Frozen(rig));

    // The change plays once, its sound comes 620 ms in, and the next stage loops after it.
    sounds->played.clear();
    const Task<> upgrade = decorManager->UpgradeToNextLevelAsync(reeds);
    EXPECT_EQ(Playing(rig), "Stage1toStage2");
    // 500 ms fall short of the sound, and the 200 after them make 700, just past it.
    RunFor(0.5);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_upgrade"), 0);
    RunFor(0.2);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_upgrade"), 1);
    Await(upgrade);
    EXPECT_EQ(Playing(rig), "Stage2");

    // A change that the rig lacks is a jump, and still sounds.
    reeds->DecorData()->upgradeCount = 5;
    // The count of 5 is past the two upgrades listed. Clearing drops the sound of the upgrade
    // before, so the count below is of this one alone.
    sounds->played.clear();
    Await(reeds->PlayUpgradeAnimationAsync());
    reeds->PlayIdleAnimation();
    EXPECT_EQ(Playing(rig), "Stage2");
    // The awaited change may end before its sound is due, so time is run past the delay before
    // counting.
    RunFor(0.7);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_upgrade"), 1);
}

TEST_F(DecorDrawingTest, ARigThatGoesBeforeItsUpgradeSoundsIsSilent) {
    const auto reeds = Place("I_D2_002", "a").As<SkeletonDecorDisplay>();
    sounds->played.clear();
    // Nothing awaits this upgrade. Its display goes at 0.3 s, before the sound is due, and the run
    // goes on to 1.3 s, well after.
    decorManager->UpgradeToNextLevelAsync(reeds).Forget();
    RunFor(0.3);
    Slot("a")->DestroyAndReleaseDecorDisplayChild();
    RunFor(1);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_upgrade"), 0);
}

TEST_F(DecorDrawingTest, SwayingWeedStandsStillWhileItsYieldWaitsAndUnderTheFinger) {
    const auto weed = Place("I_D2_004", "a").As<ShaderSpriteDecorDisplay>();
    ASSERT_TRUE(weed);
    const Ref<SpriteRenderer> drawing = weed->GetNode().Find("Drawing")->Get<SpriteRenderer>();
    EXPECT_EQ(drawing->GetMaterial(), Material::Sway);

    weed->ForceYieldReady();
    Step();
    EXPECT_EQ(drawing->GetMaterial(), Material::Default);
    weed->CollectYield();
    EXPECT_EQ(drawing->GetMaterial(), Material::Sway);

    // Moved to another slot while ready, it stays still there.
    weed->ForceYieldReady();
    // No frame runs before the check, so the still material has to be in place when this returns.
    weed->ActivateInWorldMode(Slot("b"), false);
    EXPECT_EQ(drawing->GetMaterial(), Material::Default);
}

} // namespace
} // namespace game
