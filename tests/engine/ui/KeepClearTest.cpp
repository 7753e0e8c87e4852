#include "engine/ui/KeepClear.h"

#include "engine/render/Screen.h"
#include "support/UiTest.h"

using namespace engine;

namespace {

using KeepClearTest = UiTest;

// A floating thing moves the shortest way that takes it clear of what is in its way, and stays on the screen;
// where nothing would clear it, it goes where the least of it is covered.
TEST_F(KeepClearTest, AFloatingThingTakesTheNearestPlaceClearOfWhatIsInItsWay) {
    struct Case {
        const char* what;
        Rect rect;
        std::vector<Rect> areas;
        Vec2 shift;
    };
    const Rect screen{{0, 0}, {1000, 600}};
    const Rect rect{{100, 100}, {200, 150}};
    const std::vector<Case> cases{
        {"nothing in the way", rect, {}, {0, 0}},
        {"over the top of the screen", {{100, 580}, {200, 630}}, {}, {0, -30}},
        {"touching is clear", rect, {{{200, 0}, {300, 600}}}, {0, 0}},
        {"to the nearer side", rect, {{{180, 50}, {400, 300}}}, {-20, 0}},
        {"the nearer side is off the screen", rect, {{{0, 50}, {190, 300}}}, {90, 0}},
        {"between two, past the farther", rect, {{{150, 0}, {400, 600}}, {{0, 0}, {120, 600}}}, {300, 0}},
        {"out of a corner, aslant", rect, {{{150, 0}, {1000, 160}}, {{0, 0}, {160, 130}}}, {-50, 30}},
        {"nowhere clear", rect, {{{0, 0}, {1000, 600}}}, {0, 0}},
    };
    for (const Case& one : cases) {
        const Vec2 shift = KeepClear::ShiftClear(one.rect, one.areas, screen);
        EXPECT_NEAR(shift.x, one.shift.x, 0.01f) << one.what;
        EXPECT_NEAR(shift.y, one.shift.y, 0.01f) << one.what;
    }
}

// What stands along the edges of the screen, as the HUD's rows do, is what stands over the pond; a popup in
// the middle is a screen of its own, and what floats makes way by itself.
TEST_F(KeepClearTest, OnlyWhatStandsAlongTheEdgesIsTheInterfaceOverThePond) {
    Show(R"(<Node name="Row" anchor="bottom" size="600 100"><KeepClear margin="0"/></Node>
            <Node name="Popup" size="400 300"><KeepClear margin="0"/></Node>
            <Node name="Drifter" anchor="top" size="100"><KeepClear floats="true" margin="0"/></Node>)");
    Step();
    const std::vector<Rect> areas = KeepClear::EdgeAreas({{}, Screen::Size()});
    ASSERT_EQ(areas.size(), 1u);
    const Rect row = NodeNamed("Row")->WorldRect();
    EXPECT_NEAR(areas[0].min.y, row.min.y, 0.01f);
    EXPECT_NEAR(areas[0].max.x, row.max.x, 0.01f);
    EXPECT_TRUE(KeepClear::StandsAlongEdge(row, {{}, Screen::Size()}));
    EXPECT_FALSE(KeepClear::StandsAlongEdge(NodeNamed("Popup")->WorldRect(), {{}, Screen::Size()}));
    EXPECT_FALSE(KeepClear::StandsAlongEdge({{}, Screen::Size()}, {{}, Screen::Size()}))
        << "the whole screen";
}

// A strip that hangs below a bar of the HUD, off the edge itself, stands over the pond with the bar; a popup
// in the middle, as near to it as the screen allows, does not.
TEST_F(KeepClearTest, WhatHangsFromTheEdgeStandsWithIt) {
    Show(R"(<Node name="Bar" anchor="top" pos="0 -40" size="600 80"><KeepClear margin="0"/></Node>
            <Node name="Strip" anchor="top" pos="200 -125" size="200 80"><KeepClear margin="0"/></Node>
            <Node name="Timer" anchor="top" pos="200 -210" size="200 80"><KeepClear margin="0"/></Node>
            <Node name="Popup" size="400 300"><KeepClear margin="0"/></Node>)");
    Step();
    const Rect screen{{}, Screen::Size()};
    ASSERT_FALSE(KeepClear::StandsAlongEdge(NodeNamed("Strip")->WorldRect(), screen)) << "off the edge";
    const std::vector<Rect> areas = KeepClear::EdgeAreas(screen);
    const auto has = [&](std::string_view name) {
        const Rect rect = NodeNamed(std::string(name))->WorldRect();
        return std::ranges::any_of(areas, [&](const Rect& area) { return area == rect; });
    };
    EXPECT_TRUE(has("Bar"));
    EXPECT_TRUE(has("Strip")) << "below the bar";
    EXPECT_TRUE(has("Timer")) << "below the strip";
    EXPECT_FALSE(has("Popup"));
    EXPECT_EQ(areas.size(), 3u);
}

// Floating things make way for what is marked on the screens, shown, and for the floating things that were
// there before them; the older of two stays where it is.
TEST_F(KeepClearTest, TheNewerOfTwoFloatingThingsMakesWay) {
    Show(R"(<Node name="Button" size="100" pos="-300 0"><KeepClear margin="0"/></Node>
            <Node name="Gone" size="100" pos="300 0" active="false"><KeepClear margin="0"/></Node>
            <Node name="Older" size="100" pos="0 0"><KeepClear floats="true" margin="0"/></Node>
            <Node name="Newer" size="100" pos="30 0"><KeepClear floats="true" margin="0"/></Node>)");
    const Rect everywhere{{-10000, -10000}, {10000, 10000}};
    const auto placeOf = [&](const char* name, Vec2 offset = {}) {
        const Ref<Node> node = NodeNamed(name);
        const Rect rect = node->WorldRect();
        return KeepClear::FindPlace({rect.min + offset, rect.max + offset}, &*node, {}, everywhere);
    };
    EXPECT_NEAR(placeOf("Newer").x, 70, 0.01f);
    EXPECT_NEAR(placeOf("Older").x, 0, 0.01f);
    EXPECT_NEAR(placeOf("Older", {-250, 0}).x, 50, 0.01f) << "past the button";
    EXPECT_NEAR(placeOf("Older", {300, 0}).x, 0, 0.01f) << "what is hidden takes no room";

    // One that has gone takes no room either, from the next frame.
    NodeNamed("Older")->Get<KeepClear>()->SetEnabled(false);
    Step();
    EXPECT_NEAR(placeOf("Newer").x, 0, 0.01f);
}

// In a crowded screen a floating thing looks only at what lies around it and where it could go, and finds the
// same place, to the bit, as a search among every area that it keeps clear of.
TEST_F(KeepClearTest, ACrowdedScreenGivesTheSamePlacesAsASearchAmongEveryArea) {
    std::string nodes;
    for (int i = 0; i < 60; ++i)
        nodes +=
            fmt::format(R"(<Node name="Thing{}" size="{} {}" pos="{} {}"><KeepClear floats="{}"/></Node>)", i,
                        Random::Range(40, 300), Random::Range(30, 120), Random::Range(-900, 900),
                        Random::Range(-500, 500), i % 4 == 0 ? "false" : "true");
    Show(nodes);
    const Rect screen{{0, 0}, {1920, 1080}};
    const std::array<Rect, 1> alsoAvoid{Rect{{900, 500}, {1000, 560}}};
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
        const Ref<Node> node = NodeNamed(fmt::format("Thing{}", i));
        const Rect rect = node->WorldRect();
        std::vector<Rect> every = KeepClear::AreasToAvoid(&*node);
        every.insert(every.end(), alsoAvoid.begin(), alsoAvoid.end());
        const Vec2 shift = KeepClear::FindPlace(rect, &*node, alsoAvoid, screen);
        EXPECT_EQ(shift, KeepClear::ShiftClear(rect, every, screen)) << i;
        moved += shift != Vec2{};
        const bool clear = std::ranges::none_of(KeepClear::AreasToAvoid(&*node), [&](const Rect& area) {
            return std::min(rect.max.x, area.max.x) > std::max(rect.min.x, area.min.x) &&
                   std::min(rect.max.y, area.max.y) > std::max(rect.min.y, area.min.y);
        });
        EXPECT_EQ(KeepClear::IsClear(rect, &*node, {}), clear) << i;
        // Each makes way before the next looks, as the floating things of a frame do.
        node->SetPosition(node->Position() + shift);
    }
    EXPECT_GT(moved, 10);
}

} // namespace
