/*
 * Plays taps, drags, wheel turns and keys to the UI controls and checks the state they end in.
 * Each test lays out a small scene from markup with Show, finds its parts by node name, and lets
 * time pass with Step or RunFor where a glide or a settling has to finish. Screen y grows upwards,
 * and a vertical scroll position runs from 1 at the top of a list to 0 at its bottom.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "support/UiTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using ControlsTest = UiTest;

// Three taps give one click: the second falls while the group is off, the third while the group is
// on again but the button itself is off.
TEST_F(ControlsTest, AButtonClicksOnlyWhileItAndItsGroupsAllow) {
    Show(R"(<Node name="Group"><CanvasGroup/><Node name="Go" from="ConfirmButton"/></Node>)");
    int clicks = 0;
    const auto listening = Get<Button>("Go")->OnClick.Subscribe([&] { ++clicks; });

    Tap("Go");
    Get<CanvasGroup>("Group")->SetInteractable(false);
    Tap("Go");
    Get<CanvasGroup>("Group")->SetInteractable(true);
    Get<Button>("Go")->SetInteractable(false);
    Tap("Go");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, OneTabStaysOn) {
    Show(R"(<Node from="Row"><Node name="A" from="Tab" on="true"/><Node name="B" from="Tab"/></Node>)");
    Tap("B");
    // This tap falls on the tab that is already on and must not turn it off, or none would be left
    // on.
    Tap("B");
    EXPECT_FALSE(Get<Toggle>("A")->IsOn());
    EXPECT_TRUE(Get<Toggle>("B")->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerToItsLimitAndABarDoesNot) {
    Show(R"(<Node from="Slider"/><Node from="Bar" pos="0 200" value="0.1"/>)");
    Tap("Slider");
    EXPECT_NEAR(Get<Slider>("Slider")->Value(), 0.5f, 0.01f);
    Drag(CentreOf("Handle"), {1900, 100});
    EXPECT_EQ(Get<Slider>("Slider")->Value(), 1);
    Tap("Bar");
    EXPECT_EQ(Get<Slider>("Bar")->Value(), 0.1f);
}

TEST_F(ControlsTest, AListScrollsByDragAndWheelWithoutClickingItsRows) {
    Show(R"(<Node from="ScrollList"><Node name="Tall" from="PlainButton" size="0 3000"/></Node>)");
    const Ref<ScrollView> list = Get<ScrollView>("ScrollList");
    const auto listening = Get<Button>("Tall")->OnClick.Subscribe([] { ADD_FAILURE() << "clicked"; });
    EXPECT_EQ(list->NormalisedPosition().y, 1);

    Drag({960, 400}, {960, 600});
    // Read at the moment of release, so that the glide afterwards can be told apart from the drag
    // itself.
    const float released = list->NormalisedPosition().y;
    RunFor(2);
    EXPECT_LT(released, 0.95f);
    EXPECT_LT(list->NormalisedPosition().y, released - 0.05f) << "a throw glides on";

    Wheel(-100);
    RunFor(1);
    EXPECT_NEAR(list->NormalisedPosition().y, 0, 0.001f);

    // 7 lies far outside the range of 0 to 1, and the drag then pulls the content downwards. At
    // rest the content's top edge must meet the window's again.
    list->SetVerticalPosition(7);
    Drag({960, 700}, {960, 400});
    RunFor(2);
    EXPECT_NEAR(list->Content()->WorldRect().max.y, NodeNamed("Window")->WorldRect().max.y, 0.1f);
}

// A list that the game scrolls to a place before its rows have come, as a track of rewards is, shows
// that place once they have; once the player moves it, it stays where they left it.
TEST_F(ControlsTest, AListsPositionHoldsWhileItFillsUntilThePlayerMovesIt) {
    Show(R"(<Node from="ScrollList"><Node name="Row" from="PlainButton" size="0 100"/></Node>)");
    const Ref<ScrollView> list = Get<ScrollView>("ScrollList");
    list->SetVerticalPosition(0);
    const Ref<Node> row = NodeNamed("Row");
    row->SetSize({row->Size().x, 3000});
    Step(2);
    EXPECT_NEAR(list->NormalisedPosition().y, 0, 0.001f);
    EXPECT_NEAR(list->Content()->WorldRect().min.y, NodeNamed("Window")->WorldRect().min.y, 0.1f);

    Drag({960, 400}, {960, 200});
    RunFor(2);
    EXPECT_GT(list->NormalisedPosition().y, 0.05f);
    // Measured in pixels, since the normalised position changes with the content's height even
    // when the view stands still.
    const auto aboveTop = [&] {
        return list->Content()->WorldRect().max.y - NodeNamed("Window")->WorldRect().max.y;
    };
    const float left = aboveTop();
    row->SetSize({row->Size().x, 4000});
    Step(2);
    EXPECT_NEAR(aboveTop(), left, 0.1f);
}

// A row of cards comes to rest with no card cut at either edge: its window narrows about its middle to a
// whole number of cards, and wherever the game scrolls it, or the player drags, throws or turns the wheel, it
// comes to rest where it shows them whole.
TEST_F(ControlsTest, ARowThatRestsOnWholeCardsCutsNoneAtItsEdges) {
    std::string cards;
    for (int card = 1; card <= 6; ++card)
        cards += fmt::format(R"(<Node name="Card{}" size="300 300"/>)", card);
    // A card takes 320 with its spacing, and the content is 6 * 300 + 5 * 20 + 2 * 10 = 1920 wide.
    // Of the 1000 offered, three cards and their margins fill 960; a fourth would need 1280.
    Show(fmt::format(R"(<Node from="ScrollRow" size="1000 360"><ScrollView wholeCards="true"/>
                            <In path="Content"><RowLayout spacing="20" padding="10"/></In>{}</Node>)",
                     cards));
    const Ref<ScrollView> row = Get<ScrollView>("ScrollRow");
    const Rect window = NodeNamed("Window")->WorldRect();
    EXPECT_NEAR(window.Size().x, 3 * 320 - 20 + 2 * 10, 0.5f) << "three cards and their margins";
    EXPECT_NEAR(window.Centre().x, NodeNamed("ScrollRow")->WorldRect().Centre().x, 0.5f);
    const auto cut = [&] {
        std::vector<std::string> cut;
        for (int card = 1; card <= 6; ++card) {
            const Rect rect = NodeNamed(fmt::format("Card{}", card))->WorldRect();
            const bool inside = rect.min.x >= window.min.x - 0.5f && rect.max.x <= window.max.x + 0.5f;
            const bool outside = rect.max.x <= window.min.x + 0.5f || rect.min.x >= window.max.x - 0.5f;
            if (!inside && !outside)
                cut.push_back(fmt::format("Card{}", card));
        }
        return cut;
    };
    // The content can scroll by 1920 - 960 = 960 pixels, so the places of rest are 0, 320, 640 and
    // 960.
    const float range = 1920 - window.Size().x;
    for (const float asked : {0.0f, 0.1f, 0.3f, 0.45f, 0.77f, 0.9f, 1.0f}) {
        SCOPED_TRACE(asked);
        const float rest = row->WholeCardsPosition(asked);
        // Those places are 320 apart, so the nearest is at most 160 away: 0.45 asks for 432, and
        // 320 is 112 off.
        EXPECT_LE(std::abs(rest - asked) * range, 160.5f)
            << "no further than half a card from where it was asked";
        row->SetHorizontalPosition(rest);
        Step(2);
        EXPECT_THAT(cut(), ElementsAre());
    }

    // A slow drag of a third of a card, a slow one of two thirds, a throw, a drag caught by a press while it
    // glides, and the wheel: each leaves the row at rest with every card whole, and the throw and the wheel
    // move it on.
    const auto scrolled = [&] { return row->NormalisedPosition().x * range; };
    row->SetHorizontalPosition(0);
    // Twenty small moves with three frames after each are too slow for a throw. A positive
    // distance moves the pointer left, which scrolls the row on.
    const auto slowly = [&](float by) {
        Press({960, 540});
        for (int step = 1; step <= 20; ++step) {
            MoveTo({960 - by * static_cast<float>(step) / 20, 540});
            Step(3);
        }
        Release({960 - by, 540});
    };
    slowly(100);
    EXPECT_FALSE(row->IsAtRest());
    RunFor(2);
    EXPECT_TRUE(row->IsAtRest());
    EXPECT_THAT(cut(), ElementsAre()) << "a third of a card back";
    EXPECT_NEAR(scrolled(), 0, 0.5f);
    slowly(220);
    RunFor(2);
    EXPECT_THAT(cut(), ElementsAre()) << "two thirds of a card on";
    EXPECT_NEAR(scrolled(), 320, 0.5f);
    // From 320 this drag reaches 420, which a slow release would take back to 320; its speed
    // carries the row to 640.
    Drag({960, 540}, {860, 540});
    RunFor(2);
    EXPECT_THAT(cut(), ElementsAre()) << "a throw";
    EXPECT_NEAR(scrolled(), 640, 0.5f) << "let go at a third of the way on, and thrown a card beyond";
    // The drag back reaches 640 - 260 = 380, and the tap interrupts the glide. Whole cards away
    // from both ends mean 320 or 640, which leaves the wheel room for one card more.
    Drag({700, 540}, {960, 540});
    Step(2);
    Tap({960, 540});
    RunFor(2);
    EXPECT_THAT(cut(), ElementsAre()) << "a throw caught";
    const float caught = scrolled();
    EXPECT_LT(caught, range - 0.5f);
    EXPECT_GT(caught, 0.5f) << "caught on its way";
    MoveTo(window.Centre());
    Wheel(-1);
    RunFor(2);
    EXPECT_THAT(cut(), ElementsAre()) << "the wheel";
    EXPECT_NEAR(scrolled(), caught + 320, 0.5f) << "a card a notch";
    EXPECT_TRUE(row->IsAtRest());
}

TEST_F(ControlsTest, ADropdownReportsOnlyChangesAndItsListShieldsTheScreen) {
    Show(R"(<Node from="Dropdown" anchor="bottom"><Dropdown options="Rudd Tench Pike"/></Node>
            <Node name="Other" from="Toggle" pos="600 0"/>)");
    const Ref<Dropdown> dropdown = Get<Dropdown>("Dropdown");
    std::vector<int> changes;
    const auto listening = dropdown->OnValueChanged.Subscribe([&](int index) { changes.push_back(index); });

    // The third option is chosen twice, and the second time reports nothing. The last tap, on the
    // toggle, only closes the open list.
    for (const char* name : {"Dropdown", "Option2", "Dropdown", "Option2", "Dropdown", "Other"}) {
        Tap(name);
    }
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_FALSE(Get<Toggle>("Other")->IsOn());
    EXPECT_EQ(dropdown->Caption()->Text(), "Pike");
    dropdown->SetValue(9);
    dropdown->SetValue(1);
    EXPECT_THAT(changes, ElementsAre(2, 1));
}

TEST_F(ControlsTest, ATextFieldEditsWholeCharacters) {
    Show(R"(<Node name="Name" from="TextField"><TextInput maxLength="8"/></Node>
            <Node name="Secret" from="TextField" masked="true" pos="0 -200"/>)");
    Tap("Name");
    // The line break does not enter the text. Two steps left put the caret after the ö, which one
    // backspace removes whole, though it is two bytes in UTF-8.
    Type("Möwé\n");
    Key({SDLK_LEFT});
    Key({SDLK_LEFT});
    Key({SDLK_BACKSPACE});
    // Three characters remain, so five of these seven fit the limit of 8, counted in characters
    // and not bytes. The tag is kept as plain text.
    Type("<b>ü123");
    EXPECT_EQ(Get<TextInput>("Name")->Text(), "M<b>ü1wé");

    // Tab moves the focus to the second field, and the tap on the empty screen takes it away, so
    // what is typed next does not reach it.
    Key({SDLK_TAB});
    Type("pö");
    Tap(Vec2{10, 10});
    Type("lost");
    EXPECT_EQ(Get<TextInput>("Secret")->Text(), "pö");
    EXPECT_EQ(NodeNamed("Secret")->FindDescendant("Label")->Get<Label>()->PlainText(), "••");
}

} // namespace
