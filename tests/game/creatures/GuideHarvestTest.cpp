#include "engine/input/PointerEvent.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/progression/decor/DecorTest.h"
#include "game/world/decor/DecorDisplay.h"

namespace game {
namespace {

/// The guide over three ready decorations: coins on the left, food in the middle and an ability on the right.
class GuideHarvestTest : public DecorTest {
protected:
    GuideHarvestTest() {
        Root().BindInstance(std::make_shared<FishConfigs>());
        StartDecor();
        coins = Place("I_D2_004", "a");
        food = Place("I_D2_003", "b");
        ability = Place("I_D2_005", "c");
        for (const Ref<DecorDisplay>& display : {coins, food, ability})
            display->ForceYieldReady();
        guide = Template<TutorialCharacterEntity>{"TurtleGuide"}.Instantiate(Root().CreateNode("Pond"));
        guide->OnCharacterCreated();
    }

    /// Where the guide is carried to, and one step of the drag there.
    void CarryTo(Vec2 position) {
        guide->GetNode().SetPosition(position);
        guide->OnDrag(touch);
    }

    PointerEventPtr touch = std::make_shared<PointerEvent>();
    Ref<DecorDisplay> coins, food, ability;
    Ref<TutorialCharacterEntity> guide;
};

TEST_F(GuideHarvestTest, CarriedPastDecorationsItGathersTheirCoinsAndFoodButLeavesAbilities) {
    guide->OnBeginDrag(touch);
    CarryTo(ability->YieldWorldPosition());
    EXPECT_TRUE(ability->HasYieldToCollect()) << "an ability waits for the player";
    EXPECT_TRUE(coins->HasYieldToCollect());

    CarryTo(coins->YieldWorldPosition() + Vec2{0, 5.05f});
    EXPECT_TRUE(coins->HasYieldToCollect()) << "just out of reach";
    CarryTo(coins->YieldWorldPosition() + Vec2{0, 4.95f});
    EXPECT_FALSE(coins->HasYieldToCollect());
    EXPECT_TRUE(food->HasYieldToCollect());

    CarryTo(food->YieldWorldPosition());
    EXPECT_FALSE(food->HasYieldToCollect());
    guide->OnEndDrag(touch);

    // Once let go, it gathers nothing more.
    coins->ForceYieldReady();
    CarryTo(coins->YieldWorldPosition());
    EXPECT_TRUE(coins->HasYieldToCollect());
}

} // namespace
} // namespace game
