/*
 * Opens the item popup above a consumer that already listens for the back button, then closes it
 * by its button, by a back press or by cancellation. Each test starts the popup as a task, waits
 * for its view, closes it and waits for the task to end. The presses counted underneath tell
 * whether the popup kept the back button or gave it back.
 */
#include "game/hud/ItemInformation.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/hud/HudTest.h"

namespace game {
namespace {

/// Counts the back presses that reach it.
struct Underneath final : Object, IBackButtonConsumer {
    void HandleBackButtonPressed() override { ++presses; }
    int presses = 0;
};

class ItemInformationTest : public HudTest {
protected:
    ItemInformationTest() {
        craftingItems =
            R"([{"id": "I_R_R1", "itemName": "I_R_R1_NAME", "desc": "CRAFTING_ITEM_DESC", "rarity": "Rare"},
                            {"id": "I_R_C1", "itemName": "I_R_C1_NAME", "rarity": "Common"}])";
        Root().Bind<ItemInformationController>();
        StartFoundation();
        StartWorld();
        popup = Get<ItemInformationController>();
        // Registered before a popup opens, so an open popup comes first in line for a press.
        Get<BackButtonProvider>()->RegisterForBackbuttonCalls(underneath.get());
    }

    Ref<ItemInformationView> Shown() {
        // The view appears some time after the call that shows the popup, so this waits up to five
        // seconds for it.
        RunUntil([&] { return static_cast<bool>(popup->View()); }, 5);
        return popup->View();
    }
    std::string Shows(const std::string& name) {
        return Shown()->GetNode().FindDescendant(name)->Get<Label>()->Text();
    }
    int Heard(const std::string& sound) const {
        return static_cast<int>(std::ranges::count(sounds->played, sound));
    }
    void Back() { PressBack(); }

    std::shared_ptr<Underneath> underneath = std::make_shared<Underneath>();
    Ref<ItemInformationController> popup;
};

TEST_F(ItemInformationTest, AnIngredientSaysWhatItIsAndWhereToFindItAndClosesOnItsButton) {
    const Task<> shown = popup->ShowInfoForItemAsync(ItemInfo("I_R_R1"), {});
    EXPECT_EQ(Shows("Title"), "Swan mussel shell");
    const std::string body = Shows("Description");
    EXPECT_TRUE(body.ends_with("\n<br>Rarely found by releasing fish; dig on the golden board.")) << body;
    // The body must be longer than the hint it ends with, which shows that a description stands
    // before it.
    EXPECT_GT(body.size(),
              std::string("\n<br>Rarely found by releasing fish; dig on the golden board.").size());
    Shown()->GetNode().FindDescendant("Close")->Get<Button>()->OnClick.Raise();
    Await(shown, 5);
    EXPECT_FALSE(popup->IsLoaded());
    EXPECT_EQ(Heard("SFX/sfx_ui_button_off"), 1);
    Back();
    EXPECT_EQ(underneath->presses, 1);
}

TEST_F(ItemInformationTest, BackClosesItQuietlyAndOnlyIt) {
    const Task<> shown = popup->ShowInfoForItemAsync(ItemInfo("I_S_S001"), {});
    EXPECT_NE(Shows("Description").find("Village Pond"), std::string::npos);
    Back();
    Await(shown, 5);
    EXPECT_FALSE(popup->IsLoaded());
    // The popup uses up the press that closes it, and the button's sound is not played.
    EXPECT_EQ(underneath->presses, 0);
    EXPECT_EQ(Heard("SFX/sfx_ui_button_off"), 0);
}

TEST_F(ItemInformationTest, CancelledWhileOpenItStillGoesAndGivesBackTheBackButton) {
    CancellationSource tappedRow;
    const Task<> shown = popup->ShowInfoForItemAsync(ItemInfo("I_R_C1"), tappedRow.Token());
    Shown();
    tappedRow.Cancel();
    // Polls for the end so that the cancellation can be checked on Result, which throws it.
    RunUntil([&] { return shown.IsDone(); }, 5);
    EXPECT_THROW(shown.Result(), Cancelled);
    EXPECT_FALSE(popup->IsLoaded());
    Back();
    EXPECT_EQ(underneath->presses, 1);
}

} // namespace
} // namespace game
