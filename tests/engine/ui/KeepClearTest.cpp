#include "engine/ui/KeepClear.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shade.h"
#include "support/UiTest.h"

using namespace engine;

namespace {

using KeepClearTest = UiTest;

bool SharesInside(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
           std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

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

/// The shift that `KeepClear::ShiftClear` chooses, found the plain way: at each place tried, a sum over every
/// area.
Vec2 ShiftClearSummingAll(const Rect& rect, std::span<const Rect> areas, const Rect& bounds) {
    const auto covered = [](const Rect& one, const Rect& other) {
        const Vec2 size = glm::max(glm::min(one.max, other.max) - glm::max(one.min, other.min), Vec2{});
        return size.x * size.y;
    };
    const auto coveredAt = [&](Vec2 shift) {
        float sum = 0;
        for (const Rect& area : areas)
            sum += covered({rect.min + shift, rect.max + shift}, area);
        return sum;
    };
    Vec2 inside{};
    for (int axis = 0; axis < 2; ++axis) {
        if (rect.min[axis] < bounds.min[axis])
            inside[axis] = bounds.min[axis] - rect.min[axis];
        else if (rect.max[axis] > bounds.max[axis])
            inside[axis] = std::max(bounds.max[axis] - rect.max[axis], bounds.min[axis] - rect.min[axis]);
    }
    if (coveredAt(inside) <= 0)
        return inside;
    std::optional<Vec2> best;
    float bestCovered = std::numeric_limits<float>::max();
    const auto search = [&](float reach) {
        const Rect near = rect.Expanded(rect.Size() * reach);
        std::vector<float> xs{inside.x};
        std::vector<float> ys{inside.y};
        for (const Rect& area : areas)
            if (covered(near, area) > 0) {
                xs.insert(xs.end(), {area.min.x - rect.max.x, area.max.x - rect.min.x});
                ys.insert(ys.end(), {area.min.y - rect.max.y, area.max.y - rect.min.y});
            }
        float bestDistance = std::numeric_limits<float>::max();
        for (const float x : xs)
            for (const float y : ys) {
                const Vec2 shift{x, y};
                if (rect.min.x + x < bounds.min.x - 0.5f || rect.max.x + x > bounds.max.x + 0.5f ||
                    rect.min.y + y < bounds.min.y - 0.5f || rect.max.y + y > bounds.max.y + 0.5f)
                    continue;
                const float sum = coveredAt(shift);
                const float distance = glm::length(shift);
                if (sum < bestCovered - 0.5f || (sum <= bestCovered + 0.5f && distance < bestDistance)) {
                    best = shift;
                    bestCovered = sum;
                    bestDistance = distance;
                }
            }
    };
    search(1);
    if (bestCovered > 0)
        search(3);
    return best.value_or(inside);
}

// Among many areas a place is chosen as a sum over every area at every place would choose it, to the bit,
// though the search gives up a place once it cannot win and sums each only over the areas that it overlaps.
TEST_F(KeepClearTest, APlaceAmongManyIsChosenAsASumOverEveryAreaWouldChooseIt) {
    const Rect screen{{8, 8}, {1912, 1072}};
    int moved = 0;
    int covered = 0;
    for (int round = 0; round < 300; ++round) {
        const Vec2 at{Random::Range(-100.0f, 1900.0f), Random::Range(-50.0f, 1050.0f)};
        const Rect rect{at, at + Vec2(Random::Range(60.0f, 250.0f), Random::Range(30.0f, 100.0f))};
        // Every other one is crowded close around, with little room to move.
        const float spread = round % 2 == 0 ? 400 : 150;
        const Rect bounds = round % 2 == 0 ? screen : rect.Expanded(rect.Size() * 0.75f);
        std::vector<Rect> areas;
        for (int i = Random::Range(3, 30); i > 0; --i) {
            const Vec2 corner =
                at + Vec2(Random::Range(-spread, spread), Random::Range(-spread, spread) / 1.6f);
            areas.push_back(
                {corner, corner + Vec2(Random::Range(20.0f, 300.0f), Random::Range(20.0f, 150.0f))});
        }
        bool clear = false;
        const Vec2 shift = KeepClear::ShiftClear(rect, areas, bounds, &clear);
        EXPECT_EQ(shift, ShiftClearSummingAll(rect, areas, bounds)) << round;
        moved += shift != Vec2{};
        EXPECT_EQ(clear, KeepClear::IsClearOf({rect.min + shift, rect.max + shift}, areas)) << round;
        covered += !clear;
    }
    EXPECT_GT(moved, 100);
    EXPECT_GT(covered, 10) << "some find no clear place, and take the least covered";
    // So too where more areas lie around it than one word of bits holds.
    for (int round = 0; round < 10; ++round) {
        const Vec2 at{Random::Range(200.0f, 1600.0f), Random::Range(200.0f, 800.0f)};
        const Rect rect{at, at + Vec2(Random::Range(60.0f, 250.0f), Random::Range(30.0f, 100.0f))};
        std::vector<Rect> areas;
        for (int i = Random::Range(65, 100); i > 0; --i) {
            const Vec2 corner = at + Vec2(Random::Range(-300.0f, 300.0f), Random::Range(-200.0f, 200.0f));
            areas.push_back(
                {corner, corner + Vec2(Random::Range(10.0f, 80.0f), Random::Range(10.0f, 50.0f))});
        }
        EXPECT_EQ(KeepClear::ShiftClear(rect, areas, screen), ShiftClearSummingAll(rect, areas, screen))
            << "among many, " << round;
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
// in the middle, as near to it as the screen allows, does not, nor does the card of a popup over the middle,
// with its dimmer, whose top comes close under the bar, as a discovery's does on a wide screen. Without a
// dimmer, as a banner below the guide's panel, what comes that close hangs from it all the same.
TEST_F(KeepClearTest, WhatHangsFromTheEdgeStandsWithIt) {
    Show(R"(<Node name="Bar" anchor="top" pos="0 -40" size="600 80"><KeepClear margin="0"/></Node>
            <Node name="Strip" anchor="top" pos="200 -125" size="200 80"><KeepClear margin="0"/></Node>
            <Node name="Timer" anchor="top" pos="200 -210" size="200 80"><KeepClear margin="0"/></Node>
            <Node name="Popup" size="400 300"><KeepClear margin="0"/></Node>
            <Node name="Card" size="600 540"><KeepClear margin="0"/></Node>
            <Node name="Dimmer" anchor="fill"><Shade/></Node>)");
    Step();
    const Rect screen{{}, Screen::Size()};
    ASSERT_FALSE(KeepClear::StandsAlongEdge(NodeNamed("Strip")->WorldRect(), screen)) << "off the edge";
    std::vector<Rect> areas = KeepClear::EdgeAreas(screen);
    const auto has = [&](std::string_view name) {
        const Rect rect = NodeNamed(std::string(name))->WorldRect();
        return std::ranges::any_of(areas, [&](const Rect& area) { return area == rect; });
    };
    EXPECT_TRUE(has("Bar"));
    EXPECT_TRUE(has("Strip")) << "below the bar";
    EXPECT_TRUE(has("Timer")) << "below the strip";
    EXPECT_FALSE(has("Popup"));
    EXPECT_FALSE(has("Card")) << "its top 10 pixels below the bar";
    EXPECT_EQ(areas.size(), 3u);
    NodeNamed("Dimmer")->SetActive(false);
    Step();
    areas = KeepClear::EdgeAreas(screen);
    EXPECT_TRUE(has("Card")) << "without its dimmer";
}

// What stands still over the screens counts with the pictures below it that reach out beyond it, as the clock
// of a timer does below its pill; not with a frame behind the whole of it, nor with a part that is an area of
// its own.
TEST_F(KeepClearTest, WhatStandsStillCountsWithWhatItDrawsBeyondItself) {
    Show(R"(<Node name="Timer" anchor="top-left" pos="100 -100" size="200 50"><KeepClear margin="0"/>
              <Node name="Shadow" size="220 70"><Image sprite="Kit/Well"/></Node>
              <Node name="Clock" anchor="left" size="80"><Image sprite="Kit/Well"/></Node>
              <Node name="Badge" anchor="right" size="40" pos="0 60"><Image sprite="Kit/Well"/>
                <KeepClear margin="0"/></Node>
            </Node>
            <Node name="Drifter" anchor="bottom" size="100"><KeepClear floats="true" margin="0"/></Node>)");
    Step();
    const Rect clock = NodeNamed("Clock")->WorldRect();
    const Rect badge = NodeNamed("Badge")->WorldRect();
    const Rect expected = NodeNamed("Timer")->WorldRect().Including(clock.min).Including(clock.max);
    const std::vector<Rect> fixed = KeepClear::FixedAreas();
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(fixed, [&](const Rect& area) { return area == expected; }))
        << "the timer with its clock, and no more";
    EXPECT_TRUE(std::ranges::any_of(fixed, [&](const Rect& area) { return area == badge; }))
        << "the badge on its own";
    EXPECT_EQ(NodeNamed("Drifter")->Get<KeepClear>()->Area(), NodeNamed("Drifter")->WorldRect())
        << "what floats is its own rectangle";
}

// What an area draws beyond itself is seen anew as the parts below it come, go, show, hide, move and become
// areas of their own, and as parts below those do.
TEST_F(KeepClearTest, WhatReachesOutIsSeenAnewAsThePartsBelowChange) {
    Show(R"(<Node name="Bar" size="200 50"><KeepClear margin="0"/>
              <Node name="Clock" size="80" pos="-120 0"><Image sprite="Kit/Well"/>
                <Node name="Hand" size="20 200"><Image sprite="Kit/Well"/></Node></Node>
            </Node>
            <Node name="Loose" size="60" pos="0 300"><Image sprite="Kit/Well"/></Node>)");
    Step();
    const Ref<KeepClear> bar = Get<KeepClear>("Bar");
    const auto with = [&](std::initializer_list<const char*> names) {
        Rect expected = NodeNamed("Bar")->WorldRect();
        for (const char* name : names) {
            const Rect drawn = NodeNamed(name)->WorldRect();
            expected = expected.Including(drawn.min).Including(drawn.max);
        }
        return expected;
    };
    EXPECT_EQ(bar->Area(), with({"Clock", "Hand"}));
    const struct {
        const char* what;
        std::function<void()> change;
        std::initializer_list<const char*> reached;
    } steps[] = {
        {"a picture put below it",
         [&] { NodeNamed("Loose")->SetParent(NodeNamed("Bar")); },
         {"Clock", "Hand", "Loose"}},
        {"a part hidden, with what lies below it", [&] { NodeNamed("Clock")->SetActive(false); }, {"Loose"}},
        {"shown again", [&] { NodeNamed("Clock")->SetActive(true); }, {"Clock", "Hand", "Loose"}},
        {"a part below a part hidden", [&] { NodeNamed("Hand")->SetActive(false); }, {"Clock", "Loose"}},
        {"a part moved",
         [&] { NodeNamed("Loose")->SetPosition(NodeNamed("Loose")->Position() + Vec2(0, 90)); },
         {"Clock", "Loose"}},
        {"a part that becomes an area of its own", [&] { NodeNamed("Clock")->Add<KeepClear>(); }, {"Loose"}},
        {"a part taken away", [&] { NodeNamed("Loose")->SetParent(Ref<Node>()); }, {}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(bar->Area(), with(step.reached)) << step.what;
        Step();
        EXPECT_EQ(bar->Area(), with(step.reached)) << step.what << ", a frame later";
    }
}

// Floating things make way for what is marked on the screens, shown, and for the floating things that were
// there before them; the older of two stays where it is.
// A picture below that is turned counts only where it stands upright, its turn summed over the nodes above it
// as the scene sums it: a mirrored node turns its children the other way.
TEST_F(KeepClearTest, APictureBelowCountsOnlyWhereItStandsUpright) {
    Show(R"(<Node name="Bar" size="200 50"><KeepClear margin="0"/>
              <Node name="Upright" size="80" pos="-120 0" rotation="90"><Image sprite="Kit/Well"/></Node>
              <Node name="Rays" size="80" pos="120 0" rotation="45"><Image sprite="Kit/Well"/></Node>
              <Node name="Turned" size="10" pos="0 100" rotation="30">
                <Node name="Square" size="60" rotation="60"><Image sprite="Kit/Well"/></Node></Node>
              <Node name="Mirrored" size="10" pos="0 -100" rotation="30" scale="-1 1">
                <Node name="Aslant" size="60" rotation="60"><Image sprite="Kit/Well"/></Node></Node>
            </Node>)");
    Step();
    Rect expected = NodeNamed("Bar")->WorldRect();
    for (const char* name : {"Upright", "Square"}) {
        const Rect drawn = NodeNamed(name)->WorldRect();
        expected = expected.Including(drawn.min).Including(drawn.max);
    }
    EXPECT_EQ(Get<KeepClear>("Bar")->Area(), expected) << "not the rays, nor what the mirror turns aslant";
}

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

// An area that comes into view, as a toast that slides in, is kept clear of in the frame in which it comes,
// though the areas of that frame were looked at before it came; and what floats is kept clear of with all
// that it draws, as the puffs of a thought bubble, which reach past its rectangle, but not sparkles that
// turn behind it without stretching with it.
TEST_F(KeepClearTest, WhatComesIntoViewAndAllThatFloatsDrawIsKeptClearOfAtOnce) {
    Show(R"(<Node name="Toast" size="200 100" pos="0 0" active="false"><KeepClear margin="0"/></Node>
            <Node name="Bubble" size="100" pos="-400 0"><KeepClear floats="true" margin="0"/>
              <Node name="Puffs" anchor="fill" margin="-10 -30 -10 -5"><Image sprite="Kit/Well"/></Node>
              <Node name="Sparkles" size="160"><Image sprite="Kit/Well"/></Node>
            </Node>
            <Node name="Drifter" size="100" pos="60 0"><KeepClear floats="true" margin="0"/></Node>)");
    Step();
    const Ref<Node> drifter = NodeNamed("Drifter");
    const Rect everywhere{{-10000, -10000}, {10000, 10000}};
    const auto shift = [&] { return KeepClear::FindPlace(drifter->WorldRect(), &*drifter, {}, everywhere); };
    EXPECT_EQ(shift(), Vec2{}) << "nothing in the way yet";
    NodeNamed("Toast")->SetActive(true);
    EXPECT_NEAR(glm::length(shift()), 90, 0.01f) << "past the toast's nearer edge, in the same frame";

    const Rect puffs = NodeNamed("Puffs")->WorldRect();
    EXPECT_EQ(Get<KeepClear>("Bubble")->Area(), puffs) << "the puffs, and not the sparkles";
}

// What leads, as an idle hint that tells the player what to do next, is made way for by the floating things
// that were there before it, and itself makes way only for what does not float.
TEST_F(KeepClearTest, TheOthersMakeWayForOneThatLeadsWhenEverItCame) {
    Show(R"(<Node name="Button" size="100" pos="-300 0"><KeepClear margin="0"/></Node>
            <Node name="Older" size="100" pos="0 0"><KeepClear floats="true" margin="0"/></Node>
            <Node name="Hint" size="100" pos="30 0"><KeepClear floats="true" leads="true" margin="0"/></Node>)");
    const Rect everywhere{{-10000, -10000}, {10000, 10000}};
    const auto placeOf = [&](const char* name, Vec2 offset = {}) {
        const Ref<Node> node = NodeNamed(name);
        const Rect rect = node->WorldRect();
        return KeepClear::FindPlace({rect.min + offset, rect.max + offset}, &*node, {}, everywhere);
    };
    EXPECT_NEAR(placeOf("Older").x, -70, 0.01f) << "the older makes way";
    EXPECT_NEAR(placeOf("Hint").x, 0, 0.01f) << "the one that leads does not";
    EXPECT_NEAR(placeOf("Hint", {-280, 0}).x, 50, 0.01f) << "but for the button";
}

// In a crowded screen a floating thing looks only at what lies around it and where it could go, and finds the
// same place, to the bit, as a search among every area that it keeps clear of.
TEST_F(KeepClearTest, ACrowdedScreenGivesTheSamePlacesAsASearchAmongEveryArea) {
    std::string nodes;
    for (int i = 0; i < 80; ++i)
        nodes +=
            fmt::format(R"(<Node name="Thing{}" size="{} {}" pos="{} {}"><KeepClear floats="{}"/></Node>)", i,
                        Random::Range(40, 300), Random::Range(30, 120), Random::Range(-900, 900),
                        Random::Range(-500, 500), i % 4 == 0 ? "false" : "true");
    Show(nodes);
    const Rect screen{{0, 0}, {1920, 1080}};
    const std::array<Rect, 4> alsoAvoid{Rect{{900, 500}, {1000, 560}}, Rect{{100, 100}, {300, 140}},
                                        Rect{{1500, 900}, {1700, 1000}}, Rect{{-400, 300}, {-200, 600}}};
    int moved = 0;
    for (int i = 0; i < 80; ++i) {
        const Ref<Node> node = NodeNamed(fmt::format("Thing{}", i));
        const Rect rect = node->WorldRect();
        std::vector<Rect> every = KeepClear::AreasToAvoid(&*node);
        every.insert(every.end(), alsoAvoid.begin(), alsoAvoid.end());
        bool found = false;
        const Vec2 shift = KeepClear::FindPlace(rect, &*node, alsoAvoid, screen, &found);
        EXPECT_EQ(shift, KeepClear::ShiftClear(rect, every, screen)) << i;
        EXPECT_EQ(found, KeepClear::IsClear({rect.min + shift, rect.max + shift}, &*node, alsoAvoid)) << i;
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

// The stamp by which a caller keeps what it was given changes with all that changes the areas shown, and
// with nothing else.
TEST_F(KeepClearTest, TheStampOfTheAreasShownChangesWithThem) {
    Show(R"(<Node name="Button" size="100" pos="-300 0"><KeepClear/></Node>
            <Node name="Panel" size="200" pos="300 0"><KeepClear/></Node>
            <Node name="Tip" size="80 40" pos="0 200"><KeepClear floats="true"/></Node>)");
    Step();
    struct Case {
        const char* change;
        std::function<void()> make;
        bool changes;
    };
    const std::vector<Case> cases{
        {"nothing", [] {}, false},
        {"a move within the frame", [&] { NodeNamed("Tip")->SetPosition({40, 200}); }, false},
        {"the next frame", [&] { Step(); }, true},
        {"one that comes to float", [&] { Get<KeepClear>("Panel")->SetFloats(true); }, true},
        {"and stops", [&] { Get<KeepClear>("Panel")->SetFloats(false); }, true},
        {"one that goes", [&] { NodeNamed("Button")->DestroyNow(); }, true},
    };
    for (const Case& one : cases) {
        const uint64_t before = KeepClear::ShownStamp();
        one.make();
        EXPECT_EQ(KeepClear::ShownStamp() != before, one.changes) << one.change;
    }
    EXPECT_EQ(KeepClear::FixedAreas().size(), 1u);
}

// A floating thing makes way for a newer one only when it has no floating area of its own, which it asks for
// several times as it searches and checks its place: what it finds follows its own area within the frame, as
// that stops floating, floats again, is taken elsewhere or ends.
TEST_F(KeepClearTest, WhatFloatsOfItsOwnIsFoundAnewAsItChangesWithinTheFrame) {
    Show(R"(<Node name="Aside" size="100" pos="2000 0"/>
            <Node name="Tip" size="100" pos="0 0"><Node name="Card" anchor="fill"><KeepClear floats="true" margin="0"/></Node></Node>
            <Node name="Newer" size="100" pos="30 0"><KeepClear floats="true" margin="0"/></Node>)");
    Step();
    const Ref<Node> tip = NodeNamed("Tip");
    const Rect everywhere{{-10000, -10000}, {10000, 10000}};
    const auto shift = [&] { return KeepClear::FindPlace(tip->WorldRect(), &*tip, {}, everywhere).x; };
    const auto clear = [&] { return KeepClear::IsClear(tip->WorldRect(), &*tip, {}); };
    struct Case {
        const char* change;
        std::function<void()> make;
        float shift;
    };
    const std::vector<Case> cases{
        {"its own card, older than the other", [] {}, 0},
        {"the card stops floating", [&] { Get<KeepClear>("Card")->SetFloats(false); }, -70},
        {"and floats again", [&] { Get<KeepClear>("Card")->SetFloats(true); }, 0},
        {"the card taken elsewhere", [&] { NodeNamed("Card")->SetParent(NodeNamed("Aside")); }, -70},
        {"and brought back", [&] { NodeNamed("Card")->SetParent(tip); }, 0},
        {"the card ended", [&] { NodeNamed("Card")->DestroyNow(); }, -70},
    };
    for (const Case& one : cases) {
        // Asked before the change, as the frame's earlier searches do, and again after it.
        shift();
        one.make();
        EXPECT_NEAR(shift(), one.shift, 0.01f) << one.change;
        EXPECT_EQ(clear(), one.shift == 0) << one.change;
    }
}

// Whether an area shows is the canvas above it, as the tree stands: one put under a hidden canvas, or that
// gets a hidden canvas of its own above it, stops showing at once, and shows again when taken out from under
// it; so too under a canvas that shows within a hidden one that stands outermost, until that one shows.
TEST_F(KeepClearTest, AnAreaShowsAsTheCanvasAboveItDoes) {
    Show(R"(<Node name="Aside" size="300"/>
            <Node name="Shelf" size="300"><Canvas order="2" enabled="false"/>
              <Node name="Inner" size="200"><Canvas order="3"/></Node></Node>
            <Node name="Holder" size="300"><Node name="Button" size="100"><KeepClear/></Node></Node>)");
    Step();
    const Ref<KeepClear> button = Get<KeepClear>("Button");
    struct Case {
        const char* change;
        std::function<void()> make;
        bool shows;
    };
    const std::vector<Case> cases{
        {"under the screen's canvas", [] {}, true},
        {"put under a hidden canvas", [&] { NodeNamed("Button")->SetParent(NodeNamed("Shelf")); }, false},
        {"taken out again", [&] { NodeNamed("Button")->SetParent(NodeNamed("Aside")); }, true},
        {"a hidden canvas added above it", [&] { NodeNamed("Aside")->Add<Canvas>()->SetEnabled(false); },
         false},
        {"that canvas ended", [&] { NodeNamed("Aside")->Get<Canvas>()->Destroy(); }, true},
        {"under a canvas that shows, within a hidden one that stands outermost",
         [&] {
             NodeNamed("Button")->SetParent(NodeNamed("Inner"));
             NodeNamed("Shelf")->SetParent(Ref<Node>());
         },
         false},
        {"the outermost shown", [&] { Get<Canvas>("Shelf")->SetEnabled(true); }, true},
    };
    for (const Case& one : cases) {
        one.make();
        EXPECT_EQ(button->IsShown(), one.shows) << one.change;
    }
}

// What floats may move in a frame, by itself or with what holds it, grown, turned or taken elsewhere: those
// that look after it in the same frame see it where it stands now, and what does not float where it stood
// when the frame began. So on a quiet screen, and on one crowded enough that the areas are laid on a grid.
class KeepClearMovesTest : public UiTest, public testing::WithParamInterface<int> {};

TEST_P(KeepClearMovesTest, WhatFloatsIsSeenWhereItStandsHoweverItMovedInTheFrame) {
    std::string crowd;
    for (int i = 0; i < GetParam(); ++i)
        crowd += fmt::format(R"(<Node name="Crowd{}" size="20" pos="{} {}"><KeepClear margin="0"/></Node>)",
                             i, 660 + 28 * (i % 10), -510 + 24 * (i / 10));
    Show(crowd + R"(<Node name="Button" size="200 80" pos="-600 300"><KeepClear/></Node>
            <Node name="Group" size="600 400" pos="0 0">
              <Node name="Held" size="120 60" pos="-100 0"><KeepClear floats="true"/></Node>
              <Node name="Grown" size="120 60" pos="150 0"><KeepClear floats="true"/></Node>
            </Node>
            <Node name="Turned" size="120 60" pos="300 -300"><KeepClear floats="true"/></Node>
            <Node name="Elsewhere" size="10" pos="-500 -300"/>
            <Node name="Looker" size="100" pos="-800 -450"><KeepClear floats="true"/></Node>)");
    Step();
    const Ref<Node> looker = NodeNamed("Looker");
    const auto sorted = [](std::vector<Rect> rects) {
        std::ranges::sort(rects, [](const Rect& a, const Rect& b) {
            return std::tie(a.min.x, a.min.y, a.max.x, a.max.y) <
                   std::tie(b.min.x, b.min.y, b.max.x, b.max.y);
        });
        return rects;
    };
    const Rect buttonAtFirst = Get<KeepClear>("Button")->Area();
    std::vector<Rect> still{buttonAtFirst};
    for (int i = 0; i < GetParam(); ++i)
        still.push_back(Get<KeepClear>(fmt::format("Crowd{}", i))->Area());
    const auto standing = [&] {
        std::vector<Rect> rects = still;
        for (const char* name : {"Held", "Grown", "Turned"})
            rects.push_back(Get<KeepClear>(name)->Area());
        return sorted(rects);
    };
    struct Move {
        const char* what;
        const char* moved;
        std::function<void()> move;
    };
    const std::vector<Move> moves{
        {"by itself", "Held",
         [&] { NodeNamed("Held")->SetPosition(NodeNamed("Held")->Position() + Vec2(-40, 90)); }},
        {"with what holds it", "Grown", [&] { NodeNamed("Group")->SetPosition({250, 200}); }},
        {"grown", "Grown", [&] { NodeNamed("Grown")->SetSize({320, 140}); }},
        {"turned and scaled", "Turned",
         [&] {
             NodeNamed("Turned")->SetLocalRotation(90);
             NodeNamed("Turned")->SetLocalScale(1.5f);
         }},
        {"twice", "Turned",
         [&] {
             NodeNamed("Turned")->SetPosition({500, -100});
             NodeNamed("Turned")->SetPosition({650, 0});
         }},
        {"taken elsewhere", "Held", [&] { NodeNamed("Held")->SetParent(NodeNamed("Elsewhere")); }},
        {"what does not float", "", [&] { NodeNamed("Button")->SetPosition({0, -450}); }},
    };
    // The frame's look at the areas is taken before any of them moves.
    EXPECT_EQ(sorted(KeepClear::AreasToAvoid(&*looker)), standing());
    for (const Move& one : moves) {
        const Rect before = one.moved[0] ? Get<KeepClear>(one.moved)->Area() : buttonAtFirst;
        one.move();
        const std::vector<Rect> now = standing();
        EXPECT_EQ(sorted(KeepClear::AreasToAvoid(&*looker)), now) << one.what;
        // A search about one part of the screen finds it where it is, and no longer where it was.
        const Rect after = one.moved[0] ? Get<KeepClear>(one.moved)->Area() : buttonAtFirst;
        for (const Rect& part : {before.Expanded(Vec2(-4)), after.Expanded(Vec2(-4))})
            EXPECT_EQ(KeepClear::IsClear(part, &*looker, {}),
                      std::ranges::none_of(now, [&](const Rect& area) { return SharesInside(part, area); }))
                << one.what;
    }
    // In the next frame, what does not float is seen where it stands now too.
    Step();
    EXPECT_TRUE(std::ranges::any_of(KeepClear::AreasToAvoid(&*looker), [&](const Rect& area) {
        return area == Get<KeepClear>("Button")->Area();
    }));
}

INSTANTIATE_TEST_SUITE_P(QuietAndCrowded, KeepClearMovesTest, testing::Values(0, 100));

} // namespace
