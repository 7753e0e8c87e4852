/*
 * Checks the small layout and motion helpers of the hubs on nodes made for the purpose, without
 * the game's world. The tests of the cards add sized cards, run a layout pass and read back places
 * and sizes; a change only marks the layout dirty, and UpdateLayout does the work. The slide and
 * the timer come from templates written in the tests and move on as the engine is stepped.
 */
#include "engine/animation/Tweens.h"
#include "engine/scene/Factory.h"
#include "engine/ui/Label.h"
#include "foundation/TimeManager.h"
#include "game/hud/hubs/CardLayout.h"
#include "game/hud/hubs/FitRotatedRectToParent.h"
#include "game/hud/hubs/SlideUIAnimation.h"
#include "game/hud/hubs/TimerView.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class LayoutUtilitiesTest : public EngineTest {
protected:
    Ref<CardLayout> MakeLayout() {
        const Ref<Node> node = Root().CreateNode("Set");
        return node->Add<CardLayout>();
    }

    Ref<CardLayoutElement> AddCard(const Ref<CardLayout>& layout, const std::string& name, int w, int h) {
        const Ref<CardLayoutElement> card = Root().CreateNode(name)->Add<CardLayoutElement>();
        card->SetCardSize(w, h);
        layout->AddCard(card);
        return card;
    }
};

// Cells are 100 by 100 in four columns, with y falling from 0 at the top. In the third case the 2
// by 2 card and two single ones fill the four columns; the last card starts at -200, under the
// tall one, and the height becomes 300. In the fourth case a card of 5 columns makes the layout
// 500 wide.
TEST_F(LayoutUtilitiesTest, CardsFillRowsFromTheTopLeft) {
    struct Case {
        std::vector<Vec2Int> cards;
        std::vector<Vec2> places;
        Vec2 size;
    };
    for (const Case& test : {
             Case{{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {400, 100}},
             Case{{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
                  {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, -100}},
                  {400, 200}},
             // The row after a tall card starts below it.
             Case{{{2, 2}, {1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {200, 0}, {300, 0}, {0, -200}}, {400, 300}},
             // A card wider than the grid goes alone on a new row.
             Case{{{1, 1}, {5, 1}}, {{0, 0}, {0, -100}}, {500, 200}},
         }) {
        const Ref<CardLayout> layout = MakeLayout();
        std::vector<Ref<CardLayoutElement>> cards;
        for (const Vec2Int size : test.cards)
            cards.push_back(AddCard(layout, "Card" + std::to_string(cards.size()), size.x, size.y));
        EXPECT_TRUE(layout->IsDirty());
        layout->UpdateLayout();
        EXPECT_FALSE(layout->IsDirty());
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->Rectangle()->AnchoredPosition(), test.places[i])
                << test.cards.size() << " " << i;
            EXPECT_EQ(cards[i]->Rectangle()->Parent(), layout->Rectangle());
        }
        EXPECT_EQ(cards[0]->Rectangle()->Size(), Vec2(test.cards[0]) * 100.0f);
        EXPECT_EQ(layout->Rectangle()->Size(), test.size) << test.cards.size();
    }
}

TEST_F(LayoutUtilitiesTest, PaddingAndMarginsWidenTheLayout) {
    const Ref<CardLayout> layout = MakeLayout();
    *layout->FieldAddress<Vec2>("padding") = {10, 20};
    layout->Left = 5;
    layout->Top = 7;
    layout->Right = 3;
    layout->Bottom = 2;
    const Ref<CardLayoutElement> wide = AddCard(layout, "Wide", 2, 1);
    const Ref<CardLayoutElement> next = AddCard(layout, "Next", 1, 2);
    layout->UpdateLayout();
    // Wide spans two cells and the padding between them: 2 * 100 + 10 = 210. Next starts at 5 +
    // 210 + 10 = 225 and is 2 * 100 + 20 = 220 high. The whole is 5 + 210 + 10 + 100 + 3 = 328
    // wide and 7 + 220 + 2 = 229 high.
    EXPECT_EQ(wide->Rectangle()->Size(), Vec2(210, 100));
    EXPECT_EQ(next->Rectangle()->AnchoredPosition(), Vec2(225, -7));
    EXPECT_EQ(next->Rectangle()->Size(), Vec2(100, 220));
    EXPECT_EQ(layout->Rectangle()->Size(), Vec2(328, 229));
}

TEST_F(LayoutUtilitiesTest, TooManyCardsFailNamingTheSetAndTheCard) {
    const Ref<CardLayout> layout = MakeLayout();
    layout->StoreSetName("SET_REEF");
    // Sixteen single cards fill the grid of 4 by 4, so the seventeenth, Card16, is the one that
    // fails.
    for (int i = 0; i < 17; ++i)
        AddCard(layout, "Card" + std::to_string(i), 1, 1);
    try {
        layout->UpdateLayout();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("(4, 4)"));
        EXPECT_THAT(error.what(), testing::HasSubstr("Set:SET_REEF/Card16"));
    }
    EXPECT_TRUE(Logged("CardsList: Card0(1, 1), Card1(1, 1)"));
}

TEST_F(LayoutUtilitiesTest, CardsLeaveTheLayoutWhenRemovedOrDestroyed) {
    const Ref<CardLayout> layout = MakeLayout();
    const Ref<CardLayoutElement> first = AddCard(layout, "First", 1, 1);
    const Ref<CardLayoutElement> second = AddCard(layout, "Second", 1, 1);
    layout->UpdateLayout();
    second->GetNode().Destroy();
    // The layout has dropped the destroyed card by the end of this frame.
    Step();
    ASSERT_EQ(layout->Cards().size(), 1u);
    layout->RemoveCard(first);
    // Removing a card that is already out does nothing.
    layout->RemoveCard(first);
    EXPECT_TRUE(layout->Cards().empty());
    // A card that has left no longer marks the layout.
    layout->UpdateLayout();
    first->SetCardSize(2, 1);
    EXPECT_FALSE(layout->IsDirty());
    EXPECT_EQ(layout->Rectangle()->Size(), Vec2(0, 0));
}

// The badge stands at a height above the card's middle; once a layout has taken the card, which it turns on
// its top left corner, a new size still leaves the badge on the card and not above it.
TEST_F(LayoutUtilitiesTest, TheBadgeFollowsTheCardsWidth) {
    AddContent("templates/Card.xml", R"(<Node size="196 240"><CardLayoutElement attentionIcon="#Badge"/>
        <Node name="Badge" pos="12 0"/></Node>)");
    const Ref<Node> made = Instantiate("Card", Root().CreateNode("Page"));
    const Ref<CardLayoutElement> card = made->Get<CardLayoutElement>();
    const Ref<Node> badge = made->Find("Badge");
    // The template's x of 12 is kept while y follows the card: 76 at 2 by 1 and 58 at 1 by 2.
    card->SetCardSize(2, 1);
    EXPECT_EQ(badge->LocalPosition(), Vec2(12, 76));
    card->SetCardSize(1, 2);
    EXPECT_EQ(badge->LocalPosition(), Vec2(12, 58));

    // Measured from the card's lower left corner, so the offset does not depend on where the
    // layout puts the card. The cell size below is the template's 196 by 240, which gives a card
    // of one cell the template's own size and makes the two offsets comparable.
    const Vec2 onCard = badge->Position() - made->WorldRect().min;
    const Ref<CardLayout> layout = MakeLayout();
    *layout->FieldAddress<Vec2>("cellSize") = {196, 240};
    layout->AddCard(card);
    layout->UpdateLayout();
    card->SetCardSize(1, 1);
    layout->UpdateLayout();
    EXPECT_EQ(badge->Position() - made->WorldRect().min, onCard);
    EXPECT_LT(badge->Position().y, made->WorldRect().max.y) << "below the card's top edge";
}

TEST_F(LayoutUtilitiesTest, ARotatedRectangleCoversItsParent) {
    const Ref<Node> parent = Root().CreateNode("Parent");
    parent->SetSize({200, 100});
    const Ref<Node> child = parent->CreateChild("Turned");
    child->Add<FitRotatedRectToParent>();
    // Turned a quarter, the child needs the parent's sides swapped: 100 of 200 is half the width,
    // from 0.25 to 0.75, and 200 of 100 is twice the height, from -0.5 to 1.5. Adding the
    // component is enough; no frame has to pass.
    EXPECT_EQ(child->AnchorMin(), Vec2(0.25f, -0.5f));
    EXPECT_EQ(child->AnchorMax(), Vec2(0.75f, 1.5f));
    EXPECT_EQ(child->Size(), Vec2(100, 200));
    // Without a size of its own, the parent leaves the child alone.
    const Ref<Node> thing = Root().CreateNode("Thing");
    const Ref<Node> loose = thing->CreateChild("Loose");
    loose->SetAnchors({0.1f, 0.1f}, {0.2f, 0.2f});
    loose->Add<FitRotatedRectToParent>();
    EXPECT_EQ(loose->AnchorMin(), Vec2(0.1f, 0.1f));
}

TEST_F(LayoutUtilitiesTest, ASlideJumpsToItsStartAndEndsAtItsTarget) {
    AddContent(
        "templates/Slide.xml",
        R"(<Node><SlideUIAnimation xStartPosition="-300" xTargetPosition="40" duration="0.5"/></Node>)");
    const Ref<Node> panel = Instantiate("Slide", Root().CreateNode("Screen"));
    const Ref<SlideUIAnimation> slide = panel->Get<SlideUIAnimation>();
    const Task<> played = slide->PlayAsync({});
    // Read before a frame has passed: the call itself puts the panel at its start.
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, -300);
    Await(played);
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 40);

    const CancellationSource stop;
    const Task<> stopped = slide->PlayAsync(stop.Token());
    RunFor(0.2);
    stop.Cancel();
    RunUntil([&] { return stopped.IsDone(); });
    EXPECT_THROW(stopped.Result(), Cancelled);
    const float x = panel->LocalPosition().x;
    EXPECT_GT(x, -300);
    EXPECT_LT(x, 40);
    // Longer than what was left of the slide, so a tween still running would have moved the panel.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, x);
}

class TimerViewTest : public EngineTest {
protected:
    TimerViewTest() {
        Root().Bind<TimeManager>();
        Root().Resolve<TimeManager>()->SetEpoch(START_TIME);
        AddContent("templates/Timer.xml",
                   R"(<Node><TimerView timeTxt="#Time"/><Node name="Time"><Label/></Node></Node>)");
        const Ref<Node> made = Instantiate("Timer", Root().CreateNode("Wheel"));
        timer = made->Get<TimerView>();
        text = made->Find("Time")->Get<Label>();
        subscription = timer->OnTimeResetRequest.Subscribe([this] { ++resets; });
    }

    Ref<TimerView> timer;
    Ref<Label> text;
    int resets = 0;
    Subscription subscription;
};

TEST_F(TimerViewTest, TheTextCountsDownInShortForm) {
    struct Case {
        int64_t ahead;
        std::string shown;
    };
    // 3725 s are 1 h, 2 min and 5 s; 90061 s are a day, an hour, a minute and a second. Days and
    // hours are left out when there are none, but minutes stay, as 00:59 shows.
    for (const Case& test : {Case{3725, "01:02:05"}, Case{90061, "01:01:01:01"}, Case{59, "00:59"}}) {
        timer->StartTimer(Root().Resolve<TimeManager>()->GetCurrentTimestamp() + test.ahead);
        EXPECT_EQ(text->Text(), "");
        // The text is written at a refresh and not by StartTimer; seven frames are enough for one.
        Step(7);
        EXPECT_EQ(text->Text(), test.shown) << test.ahead;
    }
    EXPECT_EQ(resets, 0);
}

TEST_F(TimerViewTest, TheEndClearsTheTextAndAsksForAResetOnce) {
    timer->StartTimer(Root().Resolve<TimeManager>()->GetCurrentTimestamp() + 2);
    Step(7);
    EXPECT_EQ(text->Text(), "00:02");
    RunFor(3);
    EXPECT_EQ(text->Text(), "");
    EXPECT_FALSE(timer->IsTimerActive());
    // A further second shows that later refreshes do not ask again.
    RunFor(1);
    EXPECT_EQ(resets, 1);
    // An end already past ends at the first refresh.
    timer->StartTimer(Root().Resolve<TimeManager>()->GetCurrentTimestamp() - 10);
    Step(7);
    EXPECT_EQ(resets, 2);
    // A reset by hand raises the same request, without a timer running out.
    timer->ResetTimer();
    EXPECT_EQ(resets, 3);
}

} // namespace
