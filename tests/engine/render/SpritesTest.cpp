/*
 * Checks how SVG art becomes sprites and bitmaps, from its shape and its faults to PNG decoding
 * and the cache on disk. Art is written as content under art/test and looked up by folder and
 * name, while the bitmap and cache tests use pictures made in memory.
 */
#include "engine/render/Sprites.h"

#include "engine/render/ArtCache.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

using SpritesTest = EngineTest;

TEST_F(SpritesTest, ReadsTheShapeFromTheRootAndPaintsAtAnySize) {
    AddContent("art/test/Weeds/Tall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 0 50 200"
        data-pivot="0.5 0"><path d="M-10 0h25v200h-25z" fill="#f00" opacity="0.5"/></svg>)");
    // At 100 pixels a unit the 50 by 200 box is 0.5 by 2 units, and the pivot at the middle of its
    // lower edge puts x from -0.25 to 0.25.
    const SpritePtr sprite = Sprites::Get("Weeds/Tall");
    EXPECT_EQ(sprite->Bounds(), (Rect{{-0.25f, 0}, {0.25f, 2}}));
    EXPECT_EQ(sprite->Name(), "Tall");
    // Ten columns share 50 units, so the 25 wide path covers columns 0 to 4 and leaves column 5
    // clear. Half opacity gives alpha 128 with the red undimmed.
    const Bitmap bitmap = sprite->Render({10, 10});
    EXPECT_EQ(bitmap.At(4, 9), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(bitmap.At(5, 0).a, 0);

    EXPECT_THAT(Sprites::Keys("Weeds"), testing::ElementsAre("Weeds/Tall"));
    EXPECT_FALSE(Sprites::HasAtlas("Weed"));
    EXPECT_FALSE(Sprites::Find("Weeds/../Weeds/Tall"));
}

TEST_F(SpritesTest, AFaultNamesItsFileAndLine) {
    for (const char* text :
         {"\n<svg width='1' height='1'><g></svg>", "\n<svg/>", "\n<html width='1' height='1'/>",
          "\n<svg width='10cm' height='1'/>", "\n<svg viewBox='0 0 9 9' data-pivot='1'/>",
          "\n<svg viewBox='0 0 9 9' data-border='5 0 5 0'/>",
          "\n<svg viewBox='0 0 9 9' data-max-density='0'/>"}) {
        AddContent("art/test/Broken/Art.svg", text);
        EXPECT_THAT([] { Sprites::Find("Broken/Art"); }, ThrowsMessage<ContentError>(HasSubstr("Art.svg:2")))
            << text;
    }
}

TEST_F(SpritesTest, OnlyWholePicturesDecode) {
    Bitmap bitmap({40, 30}, {1, 2, 3, 4});
    bitmap.At(39, 29) = {9, 8, 7, 255};
    const std::string png = bitmap.EncodePng();
    EXPECT_EQ(Bitmap::Decode(png).value().At(39, 29), (Pixel{9, 8, 7, 255}));
    // The last one is a whole PNG, refused for its width alone.
    for (const std::string& bytes : {std::string(), png.substr(0, png.size() / 2), std::string("<svg/>"),
                                     Bitmap({9000, 1}).EncodePng()}) {
        EXPECT_FALSE(Bitmap::Decode(bytes)) << bytes.size();
    }
}

TEST_F(SpritesTest, TheCacheRepaintsWhatChangedOrWasDamaged) {
    const std::filesystem::path folder = TempDir() / "cache";
    int paintings = 0;
    const auto fetch = [&](std::string_view source, int side) {
        const auto paint = [&] { return ++paintings, Bitmap(Vec2Int(side), {1, 2, 3, 255}); };
        // A new cache is made for every fetch, so a hit can only come from the folder.
        EXPECT_EQ(ArtCache(folder, {}).Fetch(source, Vec2Int(side), paint).At(side - 1, 0),
                  (Pixel{1, 2, 3, 255}));
        return paintings;
    };
    EXPECT_EQ(fetch("fish", 8), 1);
    EXPECT_EQ(fetch("fish", 8), 1);
    EXPECT_EQ(fetch("fish", 9), 2);
    EXPECT_EQ(fetch("frog", 8), 3);
    // Cut to 40 bytes, the files no longer hold a painting, so a known key must be painted again
    // instead of failing.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::resize_file(entry.path(), 40);
    }
    EXPECT_EQ(fetch("fish", 8), 4);
}

} // namespace
