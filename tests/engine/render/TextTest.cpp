/*
 * Checks the way from markup to shown text: parsing into plain text and format spans, then layout
 * in a box, and last the drawn pixels. The layout tests share one text object, which takes text,
 * style and box in separate calls and can be asked for its measurements after any change. Expected
 * sizes are mostly taken from the layout's own measurements, so that the tests do not hang on the
 * exact widths of a font.
 */
#include "engine/render/text/RichText.h"
#include "engine/render/text/TextLayout.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

TEST(RichTextTest, KeepsWhatIsNotATagAsItIsWritten) {
    // Only a complete, valid tag is taken out. In "<<b>>" the first bracket opens nothing, <b>
    // goes, and the last bracket stays, which leaves "<>".
    const std::pair<std::string, std::string> cases[] = {
        {"a<br>b", "a\nb"},
        {"<b>1 < 2</b> > 0", "1 < 2 > 0"},
        {"<color=nonsense>a</color>", "<color=nonsense>a</color>"},
        {"<size=-4><size=nan><blink>a<", "<size=-4><size=nan><blink>a<"},
        {"<<b>>", "<>"},
        {"<noparse><b>", "<b>"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    for (const auto& [markup, plain] : cases) {
        EXPECT_EQ(RichText::Parse(markup).plain, plain);
    }
    // The <br> added after the escaped text must still break the line: an escape that left its own
    // noparse open, or let the text close it early, would fail here.
    for (const char* hostile : {"<b>x", "</noparse><size=999>", "<noparse>", "<<br>"}) {
        EXPECT_EQ(RichText::Parse(RichText::Escape(hostile) + "<br>").plain, hostile + std::string("\n"));
    }
}

TEST(RichTextTest, TagsCloseInAnyOrder) {
    // The spans are a, b, c and d. Each closing tag ends the innermost colour, even with a size
    // opened after it, so c is red again and d has none. Size 16 against the base of 32 is a scale
    // of 0.5, and it holds to the end because nothing closes it.
    const RichText text =
        RichText::Parse("<color=#FF0000><s>a<color=#00FF00><size=16>b</color>c</color>d", 32);
    ASSERT_EQ(text.spans.size(), 4u);
    EXPECT_EQ(text.spans[1].format.color, (Color{0, 1, 0}));
    EXPECT_EQ(text.spans[2].format.color, (Color{1, 0, 0}));
    EXPECT_EQ(text.spans[3].format.color, std::nullopt);
    EXPECT_EQ(text.spans[3].format.scale, 0.5f);
    EXPECT_TRUE(text.spans[3].format.strike);
}

class TextLayoutTest : public DrawingTest {
protected:
    TextLayout text;
};

TEST_F(TextLayoutTest, FitsOnOneLineInTheSizeThatItAsksFor) {
    text.SetText("Feed the little fish");
    for (const float size : {13.0f, 26.0f, 37.5f, 90.0f}) {
        // The low minimum leaves room to shrink, so a box even slightly too small for the measured
        // text would show as a smaller fitted size.
        text.SetStyle({.size = size, .minSize = 1});
        const Vec2 wanted = text.PreferredSize();
        text.SetBox({{0, 0}, wanted});
        EXPECT_EQ(text.FittedSize(), size);
        EXPECT_FALSE(text.Overflows());
        // At 70% of its width the text needs a second line, so about twice the height; 1.9 leaves
        // some slack.
        EXPECT_GT(text.PreferredSize(wanted.x * 0.7f).y, wanted.y * 1.9f);
        EXPECT_EQ(text.Bounds().Height(), wanted.y) << "measuring must not leave the text wrapped";
    }
}

TEST_F(TextLayoutTest, ShrinksBeforeItBreaksAWordAndOwnsUpWhenThatIsNotEnough) {
    text.SetText("Congratulations");
    text.SetStyle({.size = 40, .minSize = 10});
    text.SetBox({{0, 0}, {200, 200}});
    EXPECT_NEAR(text.Bounds().Width(), 197, 4);
    // Less than 40 high means a single line: the box had height for more, yet the word was made
    // smaller and not broken.
    EXPECT_LT(text.Bounds().Height(), 40);
    EXPECT_FALSE(text.Overflows());

    text.SetBox({{0, 0}, {30, 12}});
    EXPECT_EQ(text.FittedSize(), 10);
    EXPECT_TRUE(text.Overflows());
}

TEST_F(TextLayoutTest, KeepsAHyphenedWordWholeAndEndsAParagraphOnTwoWords) {
    struct Case {
        std::string text;
        /// What would fit on the first line, were the line broken wherever it may be.
        std::string head;
        /// Two letters that are to stand on one line.
        size_t first, second;
    };
    // In the first text 15 is the t of "thank-" and 21 the y of "you"; in the second 17 starts the
    // last "the" and 21 starts "pot". Filling the first line greedily would part both pairs.
    const Case cases[] = {
        {"Leave a little thank-you", "Leave a little thank-", 15, 21},
        {"Drop the food in the pot", "Drop the food in the", 17, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With the minimum equal to the size the text cannot shrink, so it has to wrap.
        text.SetStyle({.size = 30, .minSize = 30});
        text.SetText(c.head);
        const float width = text.PreferredSize().x + 1;
        text.SetText(c.text);
        text.SetBox({{0, 0}, {width, 500}});
        EXPECT_NE(text.CaretAt(0).min.y, text.CaretAt(c.second).min.y) << "the text is on one line";
        EXPECT_EQ(text.CaretAt(c.first).min.y, text.CaretAt(c.second).min.y);
    }
}

TEST_F(TextLayoutTest, FindsLinksAndCaretsWhereTheyAreShown) {
    // Offsets count bytes of the plain text: é takes two and the break one, so "terms" starts at 9
    // and the text ends at 18.
    text.SetText("Sée the<br><link=\"terms\">terms</link> now");
    text.SetStyle({.size = 20, .align = TextAlign::Right, .verticalAlign = VerticalAlign::Bottom});
    text.SetBox({{100, 50}, {400, 300}});
    EXPECT_NEAR(text.Bounds().max.x, 400, 0.01);
    EXPECT_NEAR(text.Bounds().min.y, 50, 0.01);
    EXPECT_EQ(text.LinkAt(text.CaretAt(11).Centre()), "terms");
    EXPECT_EQ(text.LinkAt(text.CaretAt(4).Centre()), std::nullopt);
    EXPECT_EQ(text.LinkAt(text.CaretAt(9).Centre() - Vec2(20, 0)), std::nullopt) << "beside the line";
    // Offset 2 is left out because it falls inside the é; 18 is the caret behind the last letter.
    for (const size_t offset : {0, 1, 3, 12, 18}) {
        EXPECT_EQ(text.OffsetAt(text.CaretAt(offset).Centre()), offset);
    }
}

TEST_F(TextLayoutTest, DrawsLettersOutlineAndPicturesInOneBatchWithinItsBounds) {
    AddContent(
        "art/test/Icons/Dot.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9"><path d="M0 0h9v9H0z" fill="#00f"/></svg>)");
    text.SetText(R"(H<color=#FF0000>H</color><sprite name="Dot">)");
    text.SetStyle({.size = 60, .color = {0, 1, 0}, .outlineWidth = 3, .outlineColor = Color::White()});
    text.SetBox({{0, 0}, {200, 200}});
    const Bitmap picture = Shoot([&] { text.Draw(queue, {}); });

    // Columns are scanned from the left and try_emplace keeps the first entry, so each colour maps
    // to its leftmost column. The order is then outline, green H, red H, blue picture.
    std::map<std::string, int> firstColumn;
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            const std::string colour = ColourAt(picture, x, y);
            firstColumn.try_emplace(colour, x);
            // The outline is drawn outside the letters, so the bounds are widened by its width of
            // 3.
            ASSERT_TRUE(colour == "#000000" || text.Bounds().Expanded({3, 3}).Contains({x, y}));
        }
    }
    EXPECT_LT(firstColumn.at("#FFFFFF"), firstColumn.at("#00FF00"));
    EXPECT_LT(firstColumn.at("#00FF00"), firstColumn.at("#FF0000"));
    EXPECT_LT(firstColumn.at("#FF0000"), firstColumn.at("#0000FF"));
    EXPECT_EQ(queue.Batches().size(), 1u);
}

} // namespace
