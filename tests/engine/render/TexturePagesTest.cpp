#include "engine/render/TexturePages.h"

#include "support/DrawingTest.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr Pixel RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255};

/// Holds paintings back until the test lets them go.
class Gate {
public:
    void Pass() {
        std::unique_lock lock(_mutex);
        ++_waiting;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
    }
    void AwaitWaiting(int count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _waiting >= count; });
    }
    void Open() {
        const std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _waiting = 0;
};

/// What the painters of a test were asked, and on which threads.
struct Paintings {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<std::string> keys;

    size_t Count() {
        const std::lock_guard lock(mutex);
        return keys.size();
    }
};

class TexturePagesTest : public DrawingTest {
protected:
    TexturePagesTest() {
        pages.PaintInBackground(1);
        // The frame after a clear paints everything at once, as any first frame does.
        pages.BeginFrame();
    }
    ~TexturePagesTest() override {
        // The painters use this fixture, which goes before the window does.
        gate.Open();
        pages.AwaitPaintings();
    }

    /// A sprite of one colour, or of the second colour when painted at least `finerFrom` pixels wide.
    /// While `gated`, each painting waits at the gate.
    SpritePtr Solid(const std::string& key, Vec2 size,
                    Sprite::PaintsOn paintsOn = Sprite::PaintsOn::AnyThread, int finerFrom = 1 << 30) {
        return std::make_shared<Sprite>(
            key, Sprite::Shape{.size = size},
            [this, key, finerFrom](Vec2Int pixels) {
                {
                    const std::lock_guard lock(paintings.mutex);
                    paintings.threads.push_back(std::this_thread::get_id());
                    paintings.keys.push_back(key);
                }
                if (gated) {
                    gate.Pass();
                }
                return Bitmap(pixels, pixels.x >= finerFrom ? BLUE : RED);
            },
            paintsOn);
    }

    /// Waits for the background, and takes all it has painted onto the pages.
    void Settle() {
        pages.AwaitPaintings();
        pages.BeginFrame();
    }

    /// A frame as a player's window has it, with budgets, showing the sprite over the whole window.
    Bitmap Frame(const Sprite& sprite, Rect rect = {{0, 0}, {200, 200}}) {
        return Shoot([&] {
            pages.BeginFrame(4ms, 12ms);
            queue.AddSprite(sprite, {}, rect);
        });
    }

    TexturePages& pages = window.Pages();
    std::atomic<bool> gated = false;
    Gate gate;
    Paintings paintings;
};

TEST_F(TexturePagesTest, OnlyArtThatMayBePaintedAnywhereWaitsForTheBackground) {
    struct Case {
        const char* key;
        Vec2 size;
        Sprite::PaintsOn paintsOn;
        bool waits;
    };
    for (const Case& test : {
             Case{"Large", {400, 400}, Sprite::PaintsOn::AnyThread, true},
             Case{"Small", {10, 10}, Sprite::PaintsOn::AnyThread, true},
             Case{"Lettering", {400, 400}, Sprite::PaintsOn::MainThread, false},
         }) {
        const SpritePtr sprite = Solid(test.key, test.size, test.paintsOn);
        pages.BeginFrame(4ms, 12ms);
        EXPECT_EQ(pages.Place(*sprite, 1, false).has_value(), !test.waits) << test.key;
        Settle();
        EXPECT_TRUE(pages.Place(*sprite, 1, false).has_value()) << test.key;
        ASSERT_EQ(paintings.threads.size(), 1u) << test.key;
        EXPECT_EQ(paintings.threads[0] != std::this_thread::get_id(), test.waits) << test.key;
        paintings.threads.clear();
        paintings.keys.clear();
    }
}

// Where a painting is opaque is found as it is painted, on whichever thread paints it.
TEST_F(TexturePagesTest, APaintingKnowsWhereItIsOpaque) {
    // Framed, it is clear for a tenth of its width on each side.
    const auto art = [](const std::string& key, Pixel fill, bool framed) {
        return std::make_shared<Sprite>(
            key, Sprite::Shape{.size = {400, 200}},
            [fill, framed](Vec2Int size) {
                const int margin = framed ? size.x / 10 : 0;
                Bitmap bitmap(size);
                for (int y = margin; y < size.y - margin; ++y) {
                    for (int x = margin; x < size.x - margin; ++x) {
                        bitmap.At(x, y) = fill;
                    }
                }
                return bitmap;
            },
            Sprite::PaintsOn::AnyThread);
    };
    struct Case {
        const char* name;
        SpritePtr sprite;
        bool whole, some;
    };
    for (const Case& test : {
             Case{"solid", art("Solid", RED, false), true, true},
             Case{"framed", art("Framed", RED, true), false, true},
             Case{"see-through", art("SeeThrough", {255, 0, 0, 254}, false), false, false},
             Case{"clear", art("Clear", {}, false), false, false},
         }) {
        for (const bool background : {false, true}) {
            pages.Clear();
            pages.BeginFrame();
            if (background) {
                pages.BeginFrame(4ms, 12ms);
                EXPECT_FALSE(pages.Place(*test.sprite, 1, false)) << test.name;
                Settle();
            }
            const std::optional<Sprite::Placement> placed = pages.Place(*test.sprite, 1, false);
            ASSERT_TRUE(placed) << test.name;
            const Rect& opaque = placed->opaque;
            EXPECT_EQ(opaque == DrawQueue::WHOLE_SPRITE, test.whole) << test.name << background;
            EXPECT_EQ(!opaque.IsEmpty(), test.some) << test.name << background;
            if (test.some && !test.whole) {
                // Within the paint, and most of it.
                const Rect paint{{0.1f, 0.2f}, {0.9f, 0.8f}};
                EXPECT_EQ(opaque.Intersection(paint), opaque) << test.name << background;
                EXPECT_GT(opaque.Width() * opaque.Height(), 0.8f * paint.Width() * paint.Height())
                    << test.name;
            }
        }
    }
}

TEST_F(TexturePagesTest, TheCoarserPaintingShowsUntilTheFinerIsDone) {
    // Drawn at half its size it is painted under 400 pixels wide, in red; at its size, in blue.
    const SpritePtr sprite = Solid("Zoomed", {400, 400}, Sprite::PaintsOn::AnyThread, 400);
    Frame(*sprite);
    Settle();
    EXPECT_EQ(ColourAt(Frame(*sprite), 100, 100), "#FF0000");

    gated = true;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(ColourAt(Frame(*sprite, {{0, 0}, {400, 400}}), 100, 100), "#FF0000") << "frame " << frame;
    }
    gate.AwaitWaiting(1);
    EXPECT_EQ(paintings.Count(), 2u) << "one finer painting is asked for, however many frames wait for it";

    gate.Open();
    Settle();
    EXPECT_EQ(ColourAt(Frame(*sprite, {{0, 0}, {400, 400}}), 100, 100), "#0000FF");
}

TEST_F(TexturePagesTest, APaintingFinishedAfterAClearGoesOntoTheNewPages) {
    const SpritePtr sprite = Solid("Slow", {400, 400});
    gated = true;
    EXPECT_EQ(ColourAt(Frame(*sprite), 100, 100), "#000000") << "nothing shows until it is painted";
    gate.AwaitWaiting(1);

    pages.Clear();
    pages.BeginFrame();
    gate.Open();
    Settle();
    EXPECT_EQ(ColourAt(Frame(*sprite), 100, 100), "#FF0000");
    EXPECT_EQ(paintings.Count(), 1u) << "the finished painting was used, not made again";
}

TEST_F(TexturePagesTest, WorkForSpritesThatAreGoneIsDropped) {
    gated = true;
    SpritePtr painting = Solid("Painting", {400, 400});
    SpritePtr queued = Solid("Queued", {400, 400});
    const SpritePtr kept = Solid("Kept", {400, 400});
    pages.BeginFrame(4ms, 12ms);
    // At the scale at which a frame shows them.
    pages.Place(*painting, 0.5f, false);
    pages.Place(*queued, 0.5f, false);
    pages.Place(*kept, 0.5f, false);
    gate.AwaitWaiting(1);

    painting.reset();
    queued.reset();
    gate.Open();
    Settle();
    EXPECT_EQ(ColourAt(Frame(*kept), 100, 100), "#FF0000");
    EXPECT_THAT(paintings.keys, testing::ElementsAre("Painting", "Kept"));
}

TEST_F(TexturePagesTest, ABrokenPaintingIsReportedOnceAndLeftBlank) {
    int attempts = 0;
    const auto broken = std::make_shared<Sprite>(
        "Broken", Sprite::Shape{.size = {400, 400}},
        [&](Vec2Int) -> Bitmap {
            ++attempts;
            throw std::runtime_error("no such gradient");
        },
        Sprite::PaintsOn::AnyThread);
    Frame(*broken);
    Settle();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(ColourAt(Frame(*broken), 100, 100), "#000000");
    }
    EXPECT_TRUE(Logged("Sprite \"Broken\" cannot be painted: no such gradient"));
    EXPECT_EQ(attempts, 1);
}

TEST_F(TexturePagesTest, AReleaseLetsGoOfWhatNothingDrewSinceTheLastAndUsesTheRoomAgain) {
    // A large sprite has a page to itself; small ones of other heights share a page, on other shelves.
    const SpritePtr old = Solid("Old", {1500, 1200});
    const SpritePtr kept = Solid("Kept", {10, 10});
    const SpritePtr stale = Solid("Stale", {10, 60});
    const SpritePtr newer = Solid("Newer", {1400, 1100}, Sprite::PaintsOn::AnyThread, 1);
    const SpritePtr fresh = Solid("Fresh", {10, 60}, Sprite::PaintsOn::AnyThread, 1);
    pages.BeginFrame();
    const Sprite::Placement oldPlace = pages.Place(*old, 1, false).value();
    const Sprite::Placement keptPlace = pages.Place(*kept, 1, false).value();
    const Sprite::Placement stalePlace = pages.Place(*stale, 1, false).value();
    ASSERT_EQ(stalePlace.page, keptPlace.page);
    ASSERT_NE(stalePlace.shelf, keptPlace.shelf);

    pages.ReleaseIdlePages();
    pages.BeginFrame();
    pages.Place(*kept, 1, false);
    pages.ReleaseIdlePages();
    pages.BeginFrame();
    EXPECT_EQ(pages.Place(*kept, 1, false)->uvOrigin, keptPlace.uvOrigin) << "what is drawn stays";
    EXPECT_EQ(pages.Place(*newer, 1, false)->page, oldPlace.page) << "a page let go of is used again";
    EXPECT_EQ(pages.Place(*fresh, 1, false)->uvOrigin, stalePlace.uvOrigin) << "and so is a shelf";

    // Each at the scale it was painted at, where the old paintings would still do.
    const Bitmap picture = Shoot([&] {
        pages.BeginFrame();
        queue.AddSprite(*old, {}, {{0, 0}, {1500, 1200}});
        queue.AddSprite(*stale, {}, {{150, 0}, {160, 60}});
    });
    EXPECT_EQ(ColourAt(picture, 50, 100), "#FF0000") << "not what now lies where its painting was";
    EXPECT_EQ(ColourAt(picture, 155, 30), "#FF0000");
    EXPECT_THAT(paintings.keys,
                testing::ElementsAre("Old", "Kept", "Stale", "Newer", "Fresh", "Old", "Stale"));
}

TEST_F(TexturePagesTest, LargeArtLetGoOfThatComesBackBeforeItsRoomIsWantedIsNotPaintedAgain) {
    // One game's scenery and a pebble, then a loading screen that draws neither, then the next game.
    const SpritePtr scenery = Solid("Scenery", {1500, 1200});
    const SpritePtr pebble = Solid("Pebble", {10, 10});
    pages.BeginFrame();
    const Sprite::Placement first = pages.Place(*scenery, 1, false).value();
    pages.Place(*pebble, 1, false);
    pages.ReleaseIdlePages();
    pages.BeginFrame();
    pages.ReleaseIdlePages();

    const Bitmap picture = Shoot([&] {
        pages.BeginFrame();
        EXPECT_EQ(pages.Place(*scenery, 1, false)->uvOrigin, first.uvOrigin);
        pages.Place(*pebble, 1, false);
        queue.AddSprite(*scenery, {}, {{0, 0}, {1500, 1200}});
    });
    EXPECT_EQ(ColourAt(picture, 100, 100), "#FF0000");
    // The page of small art was emptied: kept, all of it would stay for the pebble.
    EXPECT_THAT(paintings.keys, testing::ElementsAre("Scenery", "Pebble", "Pebble"));
    // Drawn again, the page is the scenery's once more, and other art that needs a page gets its own.
    const SpritePtr other = Solid("Other", {1400, 1100});
    EXPECT_NE(pages.Place(*other, 1, false)->page, first.page);
    pages.BeginFrame();
    pages.Place(*scenery, 1, false);
    EXPECT_THAT(paintings.keys, testing::ElementsAre("Scenery", "Pebble", "Pebble", "Other"));
}

TEST_F(TexturePagesTest, PastTheLimitWhatWasNotDrawnLatelyGoesAndWhatShowsIsNotPaintedAgain) {
    // Large sprites have textures of their own; the small one shares a page with whatever is small.
    const SpritePtr old = Solid("Old", {1500, 1200});
    const SpritePtr kept = Solid("Kept", {10, 10});
    const SpritePtr newer = Solid("Newer", {1400, 1100});
    const SpritePtr fresh = Solid("Fresh", {1400, 1100}, Sprite::PaintsOn::AnyThread, 1);
    // The limit is set by the first frames, which draw nothing here: between what the old and the kept
    // take, and that with the newer.
    const auto placed = [&](const Sprite& sprite) { return pages.Place(sprite, 1, false).value(); };
    pages.BeginFrame();
    const size_t shared = pages.Bytes() + sizeof(Pixel) * 4096 * 4096;
    pages.SetByteFloor(shared + sizeof(Pixel) * 1460 * 1460);
    for (int frame = 0; frame < 130; ++frame) {
        pages.BeginFrame();
    }
    const Sprite::Placement oldPlace = placed(*old);
    const Sprite::Placement keptPlace = placed(*kept);
    ASSERT_EQ(pages.Bytes(), shared + sizeof(Pixel) * 1502 * 1202) << "the pages are not as this test thinks";
    for (int frame = 0; frame < 40; ++frame) {
        pages.BeginFrame();
        placed(*kept);
    }
    placed(*newer);
    const size_t over = pages.Bytes();

    // Drawn before the limit was passed, the kept and the newer keep their paintings.
    pages.BeginFrame();
    EXPECT_LT(pages.Bytes(), over) << "the old one's texture is given back";
    EXPECT_EQ(placed(*kept).uvOrigin, keptPlace.uvOrigin);
    placed(*newer);
    EXPECT_THAT(paintings.keys, testing::ElementsAre("Old", "Kept", "Newer")) << "nothing is painted again";

    pages.BeginFrame();
    EXPECT_EQ(placed(*fresh).page, oldPlace.page) << "a new texture takes the old one's number";
    const Bitmap picture = Shoot([&] {
        pages.BeginFrame();
        queue.AddSprite(*old, {}, {{0, 0}, {200, 200}});
    });
    EXPECT_EQ(ColourAt(picture, 100, 100), "#FF0000") << "not what now lies where its painting was";
    EXPECT_THAT(paintings.keys, testing::ElementsAre("Old", "Kept", "Newer", "Fresh", "Old"));
}

TEST_F(TexturePagesTest, OnlyTheFirstPageOfSmallArtIsSquareSoThatMakingAnotherFitsInAFrame) {
    // Twenty-five of these fill a square page, five shelves of five.
    std::vector<SpritePtr> tiles;
    std::set<uint16_t> used;
    pages.BeginFrame();
    for (int i = 0; i < 30; ++i) {
        tiles.push_back(Solid("Tile" + std::to_string(i), {700, 700}));
        used.insert(pages.Place(*tiles.back(), 1, false).value().page);
    }
    ASSERT_EQ(used.size(), 2u);
    const auto sizeOf = [&](uint16_t page) {
        Vec2Int size;
        SDL_QueryTexture(pages.Texture(page), nullptr, nullptr, &size.x, &size.y);
        return size;
    };
    const Vec2Int first = sizeOf(*used.begin());
    EXPECT_EQ(first.x, first.y);
    EXPECT_EQ(sizeOf(*used.rbegin()), Vec2Int(first.x, first.y / 4));
}

TEST_F(TexturePagesTest, PagesThatCloseWaitForThePaintingUnderWay) {
    auto other = std::make_unique<Window>(WindowOptions{.size = {100, 100}, .offscreen = true});
    other->Pages().PaintInBackground(1);
    other->Pages().BeginFrame();
    std::atomic<bool> finished = false;
    const auto sprite = std::make_shared<Sprite>(
        "Closing", Sprite::Shape{.size = {400, 400}},
        [&](Vec2Int pixels) {
            gate.Pass();
            finished = true;
            return Bitmap(pixels, RED);
        },
        Sprite::PaintsOn::AnyThread);
    other->Pages().BeginFrame(4ms, 12ms);
    other->Pages().Place(*sprite, 1, false);
    gate.AwaitWaiting(1);

    std::jthread opener([&] {
        std::this_thread::sleep_for(20ms);
        gate.Open();
    });
    other.reset();
    EXPECT_TRUE(finished) << "the pages closed while their thread was still painting";
}

} // namespace
