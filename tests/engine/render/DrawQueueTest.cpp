#include "engine/render/Sprites.h"
#include "engine/render/TexturePages.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};
constexpr Rect WHOLE{{0, 0}, {200, 200}};

class DrawQueueTest : public DrawingTest {
protected:
    void Fill(Sorting sorting, Color color, Rect rect = WHOLE) {
        queue.SetSorting(sorting);
        queue.AddRect({}, rect, color);
    }

    SpritePtr Art(std::string_view body, std::string_view attributes = "") {
        AddContent(
            "art/test/Test/Art.svg",
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" {}>{}</svg>)",
                        attributes, body));
        return Sprites::Get("Test/Art");
    }
};

TEST_F(DrawQueueTest, SortsByLayerThenSignedOrderThenArrival) {
    const Bitmap picture = Shoot([&] {
        Fill({SortingLayer::UI, -100}, GREEN, {{0, 0}, {50, 200}});
        Fill({SortingLayer::Default, 7}, RED, {{0, 0}, {150, 200}});
        Fill({SortingLayer::Default, 7}, BLUE, {{0, 0}, {100, 200}});
        Fill({SortingLayer::Default, -1}, Color::White());
    });
    EXPECT_EQ(ColourAt(picture, 25, 9), "#00FF00");
    EXPECT_EQ(ColourAt(picture, 75, 9), "#0000FF");
    EXPECT_EQ(ColourAt(picture, 125, 9), "#FF0000");
    EXPECT_EQ(ColourAt(picture, 175, 9), "#FFFFFF");
    // The white, large and opaque, goes without blending and the rest in one batch after it.
    EXPECT_EQ(queue.Batches().size(), 2u);
}

// A frame that comes in the order in which it is drawn keeps its vertices where they are; the next frame of
// the same queue may not.
TEST_F(DrawQueueTest, FramesInTheirOrderAndOutOfItAreDrawnAlike) {
    const auto frame = [&](bool inOrder) {
        return Shoot([&] {
            if (inOrder)
                Fill({SortingLayer::Default, 0}, Color::White());
            Fill({SortingLayer::Default, 1}, RED, {{0, 0}, {100, 200}});
            Fill({SortingLayer::Default, 2}, BLUE, {{0, 0}, {50, 200}});
            if (!inOrder)
                Fill({SortingLayer::Default, 0}, Color::White());
        });
    };
    for (const bool inOrder : {true, false, true}) {
        const Bitmap picture = frame(inOrder);
        EXPECT_EQ(ColourAt(picture, 25, 9), "#0000FF") << inOrder;
        EXPECT_EQ(ColourAt(picture, 75, 9), "#FF0000") << inOrder;
        EXPECT_EQ(ColourAt(picture, 150, 9), "#FFFFFF") << inOrder;
        EXPECT_EQ(queue.Vertices().size(), 12u);
        EXPECT_EQ(queue.Batches().size(), 2u) << "the white, large and opaque, is drawn apart";
    }
}

TEST_F(DrawQueueTest, AGroupTakesOnePlaceWhateverItHolds) {
    const Bitmap picture = Shoot([&] {
        Fill({SortingLayer::Default, 2}, GREEN, {{0, 0}, {50, 200}});
        queue.BeginGroup({SortingLayer::Default, 1});
        Fill({SortingLayer::Overlay, 0}, RED, {{0, 0}, {100, 200}});
        queue.BeginGroup({SortingLayer::Backdrop, 0});
        Fill({SortingLayer::Overlay, 9}, BLUE);
        queue.EndGroup();
        queue.EndGroup();
        Fill({SortingLayer::Default, 0}, Color::White());
    });
    EXPECT_EQ(ColourAt(picture, 25, 9), "#00FF00");
    EXPECT_EQ(ColourAt(picture, 75, 9), "#FF0000");
    EXPECT_EQ(ColourAt(picture, 125, 9), "#0000FF");
}

TEST_F(DrawQueueTest, ClipsNestAndWhatIsOutsideIsNeverPainted) {
    int paintings = 0;
    const Sprite counted("Counted", {}, [&](Vec2Int size) { return ++paintings, Bitmap(size); });
    const Bitmap picture = Shoot([&] {
        queue.AddSprite(counted, {}, {{300, 0}, {400, 100}});
        queue.PushClip({{0, 0}, {100, 60}});
        queue.PushClip({{50, 0}, {200, 200}});
        Fill({}, RED);
        queue.AddSprite(counted, {}, {{0, 0}, {40, 40}});
        queue.PopClip();
        queue.PopClip();
        Fill({}, GREEN, {{150, 150}, {200, 200}});
    });
    EXPECT_EQ(ColourAt(picture, 50, 59), "#FF0000");
    EXPECT_EQ(ColourAt(picture, 49, 59), "#000000");
    EXPECT_EQ(ColourAt(picture, 50, 60), "#000000");
    EXPECT_EQ(ColourAt(picture, 100, 0), "#000000");
    EXPECT_EQ(ColourAt(picture, 199, 199), "#00FF00");
    EXPECT_EQ(paintings, 0);
}

TEST_F(DrawQueueTest, EdgesShowNeitherAFringeNorANeighbour) {
    const SpritePtr disc = Art(R"(<circle cx="10" cy="10" r="7" fill="#fff"/>)");
    const SpritePtr black = Sprite::FromBitmap("Black", Bitmap({4, 4}, {0, 0, 0, 255}));
    const SpritePtr white = Sprite::FromBitmap("White", Bitmap({4, 4}, {255, 255, 255, 255}));
    const Bitmap picture = Shoot(
        [&] {
            queue.AddSprite(*black, {}, WHOLE);
            queue.AddSprite(*white, {}, WHOLE);
            queue.AddSprite(*disc, Affine::From({90.3f, 20.6f}, 33, {1, 1}), {{0, 0}, {97, 97}});
        },
        Color::White());
    const std::span pixels(picture.Data(), 200 * 200);
    EXPECT_GE(std::ranges::min(pixels, {}, &Pixel::r).r, 253);
}

TEST_F(DrawQueueTest, SlicesKeepTheirBorderAndTheirWayUp) {
    const SpritePtr frame =
        Art(R"(<path d="M0 0h20v20H0z" fill="#f00"/><path d="M4 2h14v10H4z" fill="#00f"/>)",
            R"(data-border="6 10 4 4")");
    const Bitmap picture = Shoot([&] { queue.AddSliced(*frame, {}, WHOLE, {}, 2); });
    for (const auto& [border, inside] : std::vector<std::pair<Vec2Int, Vec2Int>>{
             {{6, 99}, {9, 99}}, {{99, 14}, {99, 17}}, {{197, 99}, {194, 99}}, {{99, 197}, {99, 194}}}) {
        EXPECT_EQ(ColourAt(picture, border.x, border.y), "#FF0000") << border.x << "," << border.y;
        EXPECT_EQ(ColourAt(picture, inside.x, inside.y), "#0000FF") << inside.x << "," << inside.y;
    }
}

// Opaque art replaces what is below without blending, and must look just as it did blended.
TEST_F(DrawQueueTest, OnlyArtThatHidesWhatIsBelowIsDrawnWithoutBlending) {
    const SpritePtr solid = Sprite::FromBitmap("Solid", Bitmap({4, 4}, {0, 0, 255, 255}));
    const SpritePtr seeThrough = Sprite::FromBitmap("SeeThrough", Bitmap({4, 4}, {0, 0, 255, 128}));
    struct Case {
        const char* name;
        const Sprite& sprite;
        Paint paint;
        bool opaque;
        const char* colour;
    };
    for (const Case& test : {
             Case{"opaque", *solid, {.tint = Color::White()}, true, "#0000FF"},
             Case{"tinted", *solid, {.tint = Color::White().WithAlpha(0.5f)}, false, "#7F0080"},
             Case{"added", *solid, {.tint = Color::White(), .blend = Blend::Additive}, false, "#FF00FF"},
             Case{"see-through art", *seeThrough, {.tint = Color::White()}, false, "#7F0080"},
         }) {
        const Bitmap picture = Shoot([&] {
            Fill({}, RED);
            queue.AddSprite(test.sprite, {}, WHOLE, test.paint);
        });
        EXPECT_EQ(queue.Batches().back().opaque, test.opaque) << test.name;
        EXPECT_EQ(ColourAt(picture, 100, 100), test.colour) << test.name;
    }
}

// A large quad whose art is opaque only in its middle is drawn as that middle without blending and a
// blended frame around it, which must show the same as the whole quad blended: here against the same art
// at a tint that lets 1/255 through, and so is blended whole.
TEST_F(DrawQueueTest, AQuadCutAroundItsOpaqueMiddleLooksAsItDidWhole) {
    const SpritePtr framed = Art(R"(<rect x="3" y="2" width="15" height="16" rx="2" fill="#3a7"/>
        <circle cx="9" cy="9" r="4" fill="#fe2"/>)");
    struct Case {
        const char* name;
        Affine transform;
        Rect uv;
        const char* middle;
    };
    for (const Case& test : {
             Case{"upright", {}, DrawQueue::WHOLE_SPRITE, "#FFEE22"},
             Case{"mirrored", Affine::From({200, 0}, 0, {-1, 1}), DrawQueue::WHOLE_SPRITE, "#FFEE22"},
             Case{"part of it", {}, {{0.3f, 0}, {1, 0.8f}}, "#33AA77"},
         }) {
        const auto draw = [&](float alpha) {
            return Shoot([&] {
                Fill({}, BLUE);
                queue.AddSprite(*framed, test.transform, WHOLE, {.tint = Color::White().WithAlpha(alpha)},
                                test.uv);
            });
        };
        const Bitmap whole = draw(254.0f / 255);
        const Bitmap cut = draw(1);
        EXPECT_TRUE(std::ranges::any_of(queue.Batches(), &DrawQueue::Batch::opaque)) << test.name;
        int worst = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const Pixel a = whole.At(x, y), b = cut.At(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        EXPECT_LE(worst, 2) << test.name;
        EXPECT_EQ(ColourAt(cut, 100, 100), test.middle) << test.name;
    }
}

// Art that opaque art drawn later hides whole is left out, and a quad that it hides in part is drawn only
// where it shows, looking there just as it did whole.
TEST_F(DrawQueueTest, WhatOpaqueArtDrawnLaterHidesIsLeftOut) {
    const SpritePtr glass = Art(R"svg(<defs><linearGradient id="g" x2="1" y2="0.3">
        <stop offset="0" stop-color="#f80"/><stop offset="1" stop-color="#0cf"/></linearGradient></defs>
        <rect width="20" height="20" fill="url(#g)" opacity="0.6"/>)svg");
    const auto draw = [&](const std::function<void()>& over) {
        return Shoot(
            [&] {
                queue.AddSprite(*glass, {}, WHOLE);
                over();
            },
            BLUE);
    };
    const Bitmap alone = draw([] {});
    struct Case {
        const char* name;
        std::function<void()> over;
        /// From here rightwards the glass shows as it does alone.
        int showsFrom;
        size_t indices;
        /// At the bottom left, when the cover shows there alone.
        const char* corner;
    };
    for (const Case& test : {
             Case{"hidden whole", [&] { Fill({}, RED); }, 200, 6, "#FF0000"},
             Case{"hidden in part", [&] { Fill({}, RED, {{0, 0}, {96, 200}}); }, 96, 12, "#FF0000"},
             Case{"under see-through", [&] { Fill({}, RED.WithAlpha(0.5f), {{0, 0}, {96, 200}}); }, 96, 12,
                  nullptr},
             Case{"under a corner", [&] { Fill({}, RED, {{0, 0}, {100, 70}}); }, 100, 18, "#FF0000"},
         }) {
        const Bitmap picture = draw(test.over);
        EXPECT_EQ(queue.Indices().size(), test.indices) << test.name;
        int worst = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = test.showsFrom; x < 200; ++x) {
                const Pixel a = alone.At(x, y), b = picture.At(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        EXPECT_LE(worst, 1) << test.name;
        if (test.corner) {
            EXPECT_EQ(ColourAt(picture, 0, 0), test.corner) << test.name;
        }
    }
}

// A frame of more vertices than one batch draws from is drawn in batches of at most that many, each with
// its indices counted from its own first vertex, and looks as it would drawn in one: in the order added,
// sorted into another, and with some of it hidden by opaque art drawn later.
TEST_F(DrawQueueTest, AFrameOfMoreVerticesThanABatchHoldsLooksAsItWouldInOne) {
    // A see-through square on every pixel, of one of three colours, row by row from the bottom: 160,000
    // vertices.
    constexpr std::array<Color, 3> COLOURS{RED, GREEN, BLUE};
    const auto colourOf = [&](int x, int y) { return COLOURS[(x + 2 * y) % 3].WithAlpha(0.5f); };
    const auto squares = [&](bool sorted) {
        for (int y = 0; y < 200; ++y) {
            // Sorted, the rows are drawn top first, the other way round from how they were added.
            queue.SetSorting({SortingLayer::Default, sorted ? -y : 0});
            for (int x = 0; x < 200; ++x) {
                if (x + y == 0) {
                    // With a vertex more than it draws from, so that no run begins at a multiple of the most
                    // that a batch holds, where a count from the wrong first vertex would still come right.
                    constexpr std::array<MeshVertex, 5> CORNERS{
                        {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, {{0, 1}, {0, 1}}, {}}};
                    constexpr std::array<uint16_t, 6> TWO{0, 1, 2, 0, 2, 3};
                    queue.AddMesh(*Sprite::White(), {}, CORNERS, TWO, {.tint = colourOf(0, 0)});
                    continue;
                }
                queue.AddRect({}, {Vec2(x, y), Vec2(x + 1, y + 1)}, colourOf(x, y));
            }
        }
    };
    std::array<std::string, 3> alone;
    for (size_t i = 0; i < COLOURS.size(); ++i)
        alone[i] = ColourAt(Shoot([&] { queue.AddRect({}, WHOLE, COLOURS[i].WithAlpha(0.5f)); }), 0, 0);

    struct Case {
        const char* name;
        bool sorted;
        /// Opaque white drawn over them all, from the left edge to this many pixels in.
        int coveredTo;
    };
    for (const Case& test :
         {Case{"in order", false, 0}, Case{"sorted", true, 0}, Case{"under a cover", false, 96}}) {
        const Bitmap picture = Shoot([&] {
            squares(test.sorted);
            if (test.coveredTo > 0) {
                queue.SetSorting({SortingLayer::Default, 1});
                queue.AddRect({}, {{0, 0}, {float(test.coveredTo), 200}}, Color::White());
            }
        });
        ASSERT_GE(queue.Batches().size(), 3u) << test.name;
        for (const DrawQueue::Batch& batch : queue.Batches()) {
            EXPECT_LE(batch.vertexCount, DrawQueue::MOST_VERTICES) << test.name;
            const auto indices = queue.Indices().subspan(batch.firstIndex, batch.indexCount);
            EXPECT_LT(*std::ranges::max_element(indices), batch.vertexCount) << test.name;
        }
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const std::string expected = x < test.coveredTo ? "#FFFFFF" : alone[(x + 2 * y) % 3];
                wrong += ColourAt(picture, x, y) == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << test.name;
    }
}

TEST_F(DrawQueueTest, RepaintsOnlyWhenTheScaleHasReallyChanged) {
    std::vector<int> widths;
    const Sprite sprite("Zoomed", {.size = {500, 10}}, [&](Vec2Int size) {
        widths.push_back(size.x);
        return Bitmap(size);
    });
    for (const float scale : {1.0f, 0.9f, 1.1f, 2.0f, 1.0f}) {
        window.Pages().Place(sprite, scale, false);
    }
    EXPECT_THAT(widths, testing::ElementsAre(500, 1000));

    window.Pages().BeginFrame({});
    EXPECT_EQ(window.Pages().Place(sprite, 4, false)->density, 2) << "no time was left to repaint";
    window.Pages().Clear();
    window.Pages().Place(sprite, 1, false);
    EXPECT_THAT(widths, testing::ElementsAre(500, 1000, 500));
}

TEST_F(DrawQueueTest, ADrawingWithoutDetailIsPaintedNoFinerThanItAsks) {
    const SpritePtr gradient =
        Art(R"(<rect width="20" height="20" fill="#f00"/>)", R"(data-max-density="1.5")");
    EXPECT_EQ(window.Pages().Place(*gradient, 20, false)->density, 1.5f);
    EXPECT_EQ(window.Pages().Place(*Art(R"(<rect width="20" height="20" fill="#f00"/>)"), 20, false)->density,
              16);
}

TEST_F(DrawQueueTest, ArtNewToTheScreenWaitsForAFrameWithTimeToPaintIt) {
    int paintings = 0;
    const Sprite known("Known", {},
                       [&](Vec2Int size) { return ++paintings, Bitmap(size, {255, 0, 0, 255}); });
    const Sprite fresh("Fresh", {},
                       [&](Vec2Int size) { return ++paintings, Bitmap(size, {0, 0, 255, 255}); });
    const auto draw = [&](TexturePages::Duration paintBudget, bool withFresh) {
        return Shoot([&] {
            window.Pages().BeginFrame(TexturePages::Duration::max(), paintBudget);
            queue.AddSprite(known, {}, {{0, 0}, {100, 200}});
            if (withFresh)
                queue.AddSprite(fresh, {}, {{100, 0}, {200, 200}});
        });
    };
    draw(TexturePages::Duration::max(), false);
    ASSERT_EQ(paintings, 1);
    draw({}, false);

    Bitmap picture = draw({}, true);
    EXPECT_EQ(paintings, 1) << "the budget was spent before the frame began";
    EXPECT_EQ(ColourAt(picture, 50, 100), "#FF0000") << "what was painted before still shows";
    EXPECT_EQ(ColourAt(picture, 150, 100), "#000000") << "what has no painting yet is left out";

    picture = draw(std::chrono::seconds(1), true);
    EXPECT_EQ(paintings, 2);
    EXPECT_EQ(ColourAt(picture, 150, 100), "#0000FF");

    window.Pages().Clear();
    picture = draw({}, true);
    EXPECT_EQ(paintings, 4) << "after a clear, what shows is painted again at once";
    EXPECT_EQ(ColourAt(picture, 50, 100), "#FF0000");
    EXPECT_EQ(ColourAt(picture, 150, 100), "#0000FF");
}

} // namespace
