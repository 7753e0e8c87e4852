/*
 * Draws small scenes and checks them by the colour of single pixels and by what a pointer would
 * hit. Scenes are written as markup, registered as content and loaded through the stage, so that
 * several can lie over each other by their canvas order. Where nothing is drawn the picture is
 * black. Fades need RunFor to finish before a picture is taken, except where the fade itself is
 * looked at.
 */
#include "engine/input/PointerRouter.h"
#include "engine/render/Screen.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Image.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

class GraphicsTest : public DrawingTest {
protected:
    // The sprite and the scene must be registered before Load asks for the scene by name. The run
    // afterwards lets an entrance finish before the test looks.
    Ref<Scene> Show(std::string_view components) {
        AddContent("art/Test/White.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
                                              <rect width="64" height="64" fill="#FFFFFF"/></svg>)");
        AddContent("scenes/Shown.xml", fmt::format(R"(<Node from="Screen">{}</Node>)", components));
        const Ref<Scene> scene = stage->Load("Shown");
        RunFor(0.5);
        return scene;
    }
};

// A fill of 0.375 is 135 degrees, clockwise from the top about a centre near (100, 100), with y
// growing upwards. The points lie at about 45, 114, 156 and 354 degrees, so the first two are
// filled and the others are not.
TEST_F(GraphicsTest, ARadialFillSweepsFromTheTop) {
    Show(R"(<Image sprite="Test/White" fillFrom="clockwise" fillAmount="0.375"/>)");
    const Bitmap picture = Shoot();
    EXPECT_EQ(ColourAt(picture, 190, 190), "#FFFFFF");
    EXPECT_EQ(ColourAt(picture, 190, 60), "#FFFFFF");
    EXPECT_EQ(ColourAt(picture, 140, 10), "#000000");
    EXPECT_EQ(ColourAt(picture, 90, 190), "#000000");
}

TEST_F(GraphicsTest, AMaskCutsScrolledTiles) {
    // The tiled picture reaches far beyond the mask, which covers the left half, so x 90 stays
    // white and x 110 is cut.
    Show(R"(<Node anchor="0 0 0.5 1"><Mask/>
              <Node size="4000"><Image sprite="Test/White" tiled="true" tileOffset="-0.3" artScale="8"/></Node>
            </Node>)");
    const Bitmap picture = Shoot();
    EXPECT_EQ(ColourAt(picture, 90, 100), "#FFFFFF");
    EXPECT_EQ(ColourAt(picture, 110, 100), "#000000");
}

TEST_F(GraphicsTest, AnUnloadedPopupIsGoneAtOnceButItsPictureFades) {
    Show("<Solid/><Entrance/>")->Destroy();
    Step(3);
    // The display list is already empty here, so the half-faded colour below does not come from
    // any item still in it.
    EXPECT_TRUE(DisplayList::OfStage().Items().empty());
    EXPECT_THAT(ColourAt(Shoot(), 100, 100), testing::Not(testing::AnyOf("#FFFFFF", "#000000")));
    RunFor(0.5);
    EXPECT_EQ(ColourAt(Shoot(), 100, 100), "#000000");
    EXPECT_TRUE(Root().Roots().empty());
}

TEST_F(GraphicsTest, ATitleStepsBackWhileAShadedScreenLiesAboveItsOwn) {
    // The screen's own shade and one on a screen beneath leave it alone; one above hides it until it goes.
    AddContent("scenes/Beneath.xml", R"(<Node from="Screen" order="1"><Shade/></Node>)");
    stage->Load("Beneath");
    Show(R"(<Canvas order="2"/><Shade/><Node anchor="0 0 0.5 1"><Solid/><StepsBackUnderShade/></Node>)");
    EXPECT_EQ(ColourAt(Shoot(), 50, 100), "#FFFFFF");
    AddContent("scenes/Above.xml", R"(<Node from="Screen" order="3"><Shade/></Node>)");
    const Ref<Scene> above = stage->Load("Above");
    RunFor(0.5);
    EXPECT_EQ(ColourAt(Shoot(), 50, 100), "#000000");
    above->Destroy();
    RunFor(0.5);
    EXPECT_EQ(ColourAt(Shoot(), 50, 100), "#FFFFFF");
}

TEST_F(GraphicsTest, WhatTellsOfTheWorldStepsBackWhileTheWorldIsDarkenedBeneathIt) {
    // A dimmer of the world, drawn below the tip, hides it while it darkens, and takes no press meanwhile; a
    // screen's shade beneath does not, and the dimmer faded out where it stands darkens nothing.
    Show(
        R"(<Canvas order="2"/><Node anchor="0 0 0.5 1"><Solid/><Button/><StepsBackUnderShade world="true"/></Node>
            <Node anchor="0.5 0 1 1"><Solid/><StepsBackUnderShade/></Node>)");
    // The dimmer starts fully transparent and so darkens nothing yet. Its image does not block the
    // pointer, so once the tip steps back nothing else at that point answers HitAt.
    AddContent("scenes/Dimmer.xml", R"(<Node from="Screen" order="1">
                                         <Node name="Dimmer" anchor="fill"><Shade world="true"/>
                                           <Image sprite="Test/White" color="#00000000" blocks="false"/></Node>
                                       </Node>)");
    const Ref<Scene> dimmer = stage->Load("Dimmer");
    const Ref<Image> shade = dimmer->Roots().front()->GetInChildren<Image>();
    RunFor(0.5);
    EXPECT_EQ(ColourAt(Shoot(), 50, 100), "#FFFFFF") << "faded out";
    EXPECT_TRUE(PointerRouter::HitAt({50, 100}));
    shade->SetAlpha(0.7f);
    RunFor(0.5);
    const Bitmap dimmed = Shoot();
    EXPECT_NE(ColourAt(dimmed, 50, 100), "#FFFFFF");
    EXPECT_EQ(ColourAt(dimmed, 150, 100), "#FFFFFF") << "a screen's title does not step back for it";
    EXPECT_FALSE(PointerRouter::HitAt({50, 100}));
    dimmer->Destroy();
    RunFor(0.5);
    EXPECT_EQ(ColourAt(Shoot(), 50, 100), "#FFFFFF");
}

TEST_F(GraphicsTest, TheTopItemOnTheStageIsTheOneTheWholeListFinds) {
    // Screens of different orders, overlapping parts with their own canvases, a mask, a group that lets the
    // pointer through and a graphic that does not block it.
    AddContent("scenes/Beneath.xml", R"(<Node from="Screen" order="1">
                                          <Node anchor="0.1 0.1 0.6 0.6"><Solid/></Node></Node>)");
    stage->Load("Beneath");
    Show(R"(<Canvas order="2"/>
            <Node anchor="0.3 0.2 0.9 0.7"><Solid/>
              <Node anchor="0.5 0 1.5 1"><Canvas order="-1"/><Solid/></Node>
              <Node anchor="0 0 0.5 0.5"><Mask/><Node size="4000"><Solid/></Node></Node>
            </Node>
            <Node anchor="0.2 0.5 0.5 0.95"><CanvasGroup blocks="false"/><Solid/></Node>
            <Node anchor="0.4 0.6 0.8 0.8"><Solid blocks="false"/></Node>
            <Node anchor="0.7 0.1 0.95 0.4"><Canvas order="5"/><Solid/></Node>)");
    const DisplayList list = DisplayList::OfStage();
    // Seven solids are laid out, the one beneath included, and all must be in the list for the
    // comparison to cover them.
    ASSERT_GT(list.Items().size(), 6u);
    const Vec2 screen = Screen::Size();
    const auto lowerHalf = [&](const DisplayItem& item) { return item.transform.Point({}).y > screen.y / 2; };
    int found = 0;
    for (float x = 0; x <= screen.x; x += screen.x / 24)
        for (float y = 0; y <= screen.y; y += screen.y / 24)
            for (const bool skipping : {false, true}) {
                // Each point is asked twice, the second time passing over items whose origin has a
                // y beyond half the screen's height, so that the search must go on to what lies
                // under them.
                const std::function<bool(const DisplayItem&)> skip =
                    skipping ? std::function<bool(const DisplayItem&)>(lowerHalf) : nullptr;
                // HitAt gives a pointer into the list, while TopOnStage hands back an item of its
                // own, so the node and the graphic are compared and not the addresses.
                const DisplayItem* expected = list.HitAt({x, y}, skip);
                const std::optional<DisplayItem> top = DisplayList::TopOnStage({x, y}, skip);
                ASSERT_EQ(top.has_value(), expected != nullptr) << x << ", " << y;
                if (expected) {
                    EXPECT_EQ(top->node, expected->node) << x << ", " << y;
                    EXPECT_EQ(top->graphic, expected->graphic) << x << ", " << y;
                    ++found;
                }
            }
    // Two searches that found nothing would agree as well, so enough points must have hit
    // something.
    EXPECT_GT(found, 100);
}

} // namespace
