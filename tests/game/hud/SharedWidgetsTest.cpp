#include "game/hud/SharedWidgets.h"

#include "engine/ui/Label.h"
#include "foundation/localisation/LocalisedText.h"
#include "support/FoundationTest.h"

namespace game {
namespace {

class SharedWidgetsTest : public FoundationTest {
protected:
    SharedWidgetsTest() {
        AddTexts("Test_English", {{"EGG_PRICE", "An egg"}, {"FOOD_PRICE", "Some food"}});
        StartFoundation();
    }

    Ref<Node> Show(const std::string& components) {
        AddContent("templates/Shown.xml", "<Node>" + components + "</Node>");
        const Ref<Node> node = Instantiate("Shown", {}, Root());
        Step(3);
        return node;
    }
};

// The text of what cannot be had is coloured; it takes its key from the localised text beside it, unless it
// is given another, and then stays as it was written when the localised text would show its own again.
TEST_F(SharedWidgetsTest, ADepletableTextColoursTheTextOfItsLocalisedTextsKeyOrOfAnother) {
    const Ref<Node> node =
        Show(R"(<Label/><LocalisedText key="EGG_PRICE"/><DepletableLocalisedText text="#" colours="true"
                notValidColor="#E5675A"/>)");
    const Ref<DepletableLocalisedText> depletable = node->Get<DepletableLocalisedText>();
    const Ref<Label> label = node->Get<Label>();
    EXPECT_EQ(label->Text(), "An egg");
    depletable->UpdateLocalisedTextAndColor(false);
    EXPECT_EQ(label->Text(), "<color=#E5675A>An egg</color>");
    depletable->UpdateLocalisedTextAndColor(true, "FOOD_PRICE");
    EXPECT_EQ(label->Text(), "Some food");
    node->Get<foundation::LocalisedText>()->UpdateLabel();
    EXPECT_EQ(label->Text(), "Some food");
    depletable->UpdateLocalisedTextAndColor(true, "");
    EXPECT_TRUE(Logged("DepletableLocalisedText doesn't have a localisedStringKey to work with"));
    EXPECT_EQ(label->Text(), "Some food");
}

} // namespace
} // namespace game
