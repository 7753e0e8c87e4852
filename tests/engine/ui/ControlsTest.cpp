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
    const float released = list->NormalisedPosition().y;
    RunFor(2);
    EXPECT_LT(released, 0.95f);
    EXPECT_LT(list->NormalisedPosition().y, released - 0.05f) << "a throw glides on";

    Wheel(-100);
    RunFor(1);
    EXPECT_NEAR(list->NormalisedPosition().y, 0, 0.001f);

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
    const auto aboveTop = [&] {
        return list->Content()->WorldRect().max.y - NodeNamed("Window")->WorldRect().max.y;
    };
    const float left = aboveTop();
    row->SetSize({row->Size().x, 4000});
    Step(2);
    EXPECT_NEAR(aboveTop(), left, 0.1f);
}

TEST_F(ControlsTest, ADropdownReportsOnlyChangesAndItsListShieldsTheScreen) {
    Show(R"(<Node from="Dropdown" anchor="bottom"><Dropdown options="Rudd Tench Pike"/></Node>
            <Node name="Other" from="Toggle" pos="600 0"/>)");
    const Ref<Dropdown> dropdown = Get<Dropdown>("Dropdown");
    std::vector<int> changes;
    const auto listening = dropdown->OnValueChanged.Subscribe([&](int index) { changes.push_back(index); });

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
    Type("Möwé\n");
    Key({SDLK_LEFT});
    Key({SDLK_LEFT});
    Key({SDLK_BACKSPACE});
    Type("<b>ü123");
    EXPECT_EQ(Get<TextInput>("Name")->Text(), "M<b>ü1wé");

    Key({SDLK_TAB});
    Type("pö");
    Tap(Vec2{10, 10});
    Type("lost");
    EXPECT_EQ(Get<TextInput>("Secret")->Text(), "pö");
    EXPECT_EQ(NodeNamed("Secret")->FindDescendant("Label")->Get<Label>()->PlainText(), "••");
}

} // namespace
