#include "game/hud/hubs/HubPanel.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/UiTest.h"

using namespace game;

namespace {

class Stone final : public Component, public IHudTarget {
public:
    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
};

class StoneTip final : public BackButtonPanel {
public:
    static void Describe(Fields<StoneTip>& fields) { fields.Include<BackButtonPanel>(); }
};

class StoneHub final : public BaseHudView {
public:
    static void Describe(Fields<StoneHub>& fields) { fields.Include<BaseHudView>(); }
};

const RegisterComponent<StoneTip> TIP("StoneTip");
const RegisterComponent<StoneHub> HUB("StoneHub");

using HubPanelTest = UiTest;

// Tips of things beyond the same edge of the view are each brought onto the screen there, and then make
// way for each other and for an open panel at that edge, rather than standing all at one spot under it.
TEST_F(HubPanelTest, TipsOfThingsBeyondAnEdgeStandApartOnTheScreen) {
    Root().CreateNode("Camera")->Add<Camera>();
    std::string tips;
    for (const char* name : {"TipA", "TipB", "TipC"})
        tips +=
            fmt::format(R"(<Node name="{0}" size="0"><StoneTip card="#{0}Card" screenMargin="24 24 24 24"/>
                                 <Node name="{0}Card" size="320 80"><KeepClear floats="true"/></Node></Node>)",
                        name);
    Show(R"(<Node name="Hub" anchor="fill"><StoneHub blocker="#Blocker"/>
              <Node name="Blocker" anchor="fill" active="false"><Button/></Node>)" +
         tips + R"(</Node>
            <Node name="Open" from="Panel" size="600 200" anchor="left" pos="20 0"/>)");
    const char* names[] = {"TipA", "TipB", "TipC"};
    for (int index = 0; index < 3; ++index) {
        // Far to the left of the view, a little apart from each other.
        const Ref<Node> stone = Root().CreateNode(fmt::format("Stone{}", index));
        stone->SetPosition({-40, 0.2f * static_cast<float>(index)});
        Get<StoneTip>(names[index])->FollowEntity(stone->Add<Stone>());
    }
    Step(4);

    const Rect screen = Screen::Bounds();
    const Rect open = NodeNamed("Open")->WorldRect();
    std::vector<Rect> cards;
    for (const char* name : names) {
        const Rect card = NodeNamed(fmt::format("{}Card", name))->WorldRect();
        EXPECT_TRUE(screen.Contains(card.min) && screen.Contains(card.max)) << name;
        EXPECT_FALSE(card.Overlaps(open)) << name;
        for (const Rect& other : cards)
            EXPECT_FALSE(card.Overlaps(other)) << name;
        cards.push_back(card);
    }
}

} // namespace
