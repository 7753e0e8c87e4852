#include "engine/input/Input.h"

#include "engine/input/FingertipArea.h"
#include "engine/input/KeyAction.h"
#include "engine/input/PointerRouter.h"
#include "engine/input/PointerTrigger.h"
#include "engine/input/PressThrough.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "support/UiTest.h"

#include <SDL_events.h>

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr Vec2 MIDDLE{960, 540};

class UnitDisc final : public Component, public IHitShape {
public:
    bool Contains(Vec2 point) const override { return glm::distance(point, GetNode().Position()) < 1; }
};

/// Takes in all of the world.
class Everywhere final : public Component, public IHitShape {
public:
    bool Contains(Vec2) const override { return true; }
};

class Clickable final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventPtr&) override {}
};

class Pressable final : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventPtr&) override {}
};

class Picture final : public Renderer {
public:
    void Draw(DrawQueue&) override {}
};

/// Answers no tap while it is busy, nor a drag unless it is draggable.
class Busy final : public Component, public IPressThrough {
public:
    bool LetsPressesThrough() const override { return busy && !draggable; }
    bool LetsTapsThrough() const override { return busy; }

    bool busy = true;
    bool draggable = false;
};

/// Takes presses first while it is pointed at.
class Pointed final : public Component, public IPressFirst {
public:
    bool TakesPressesFirst() const override { return pointed; }

    bool pointed = true;
};

/// Follows the pointer while it is dragged, and goes back once it is let go, as a key carried to its lock.
class Carrier final : public Component, public IDragHandler {
public:
    void OnBeginDrag(const PointerEventPtr& event) override {
        event->carried = &GetNode();
        rest = GetNode().Position();
    }
    void OnDrag(const PointerEventPtr& event) override { GetNode().SetPosition(event->position); }
    void OnEndDrag(const PointerEventPtr&) override { GetNode().SetPosition(rest); }

    Vec2 rest{};
};

class InputTest : public UiTest {
protected:
    /// Notes the pointer events of a node, leaving out repeats.
    void Listen(const Ref<Node>& node) {
        const Ref<PointerTrigger> trigger = node->Add<PointerTrigger>();
        for (const PointerEventType type : EnumValues<PointerEventType>()) {
            trigger->On(type).Add(&*trigger, [this, type](const PointerEventPtr& event) {
                last = event;
                if (heard.empty() || heard.back() != EnumName(type)) {
                    heard.push_back(EnumName(type));
                }
            });
        }
    }

    void Finger(uint32_t type, SDL_FingerID finger, float x) {
        Input::Handle({.tfinger = {.type = type, .touchId = 1, .fingerId = finger, .x = x, .y = 0.5f}});
        Step();
    }

    /// A thing of the world that takes presses: a disc drawn among the actors at `order`, under `parent` or
    /// at the root.
    Ref<Node> PlaceInWorld(const std::string& name, int order, const Ref<Node>& parent = {}) {
        const Ref<Node> owner = parent ? parent->CreateChild(name) : Root().CreateNode(name);
        owner->Add<Pressable>();
        owner->CreateChild("Shape")->Add<UnitDisc>();
        owner->CreateChild("Look")->Add<Picture>()->SetSorting({SortingLayer::Actors, order});
        return owner;
    }

    std::vector<std::string> heard;
    PointerEventPtr last;
};

TEST_F(InputTest, EventsBubbleAndFollowThePressedNode) {
    Show(R"(<Node name="Parent"><Node size="200"><Solid/></Node></Node>)");
    Listen(NodeNamed("Parent"));

    Press(MIDDLE);
    Release(MIDDLE);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("Down", "Up", "Click"));
    // A drag that the node takes is no tap on it, even let go over it.
    Drag(MIDDLE, MIDDLE + Vec2{40, 0});
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("Down", "BeginDrag", "Drag", "Up", "EndDrag"));

    Press(MIDDLE);
    const PointerEventPtr kept = last;
    MoveTo({100, 100});
    EXPECT_NEAR(kept->position.x, 100, 1);
    Release({100, 100});
    EXPECT_THAT(heard, ElementsAre("Down", "BeginDrag", "Drag", "Up", "EndDrag"));
}

TEST_F(InputTest, APressEndsWithoutAClickWhenTheFocusOrTheNodeGoes) {
    Show(R"(<Node name="Area" size="200"><Solid/></Node>)");
    Listen(NodeNamed("Area"));

    Press(MIDDLE);
    Input::Handle({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Step();
    EXPECT_FALSE(Input::IsPointerHeld());
    Release(MIDDLE);
    Press(MIDDLE);
    NodeNamed("Area")->Destroy();
    MoveTo({0, 0});
    Release(MIDDLE);
    EXPECT_THAT(heard, ElementsAre("Down", "Up", "Down"));
}

TEST_F(InputTest, TheTopmostThingIsHit) {
    Show(R"(<Node name="Catcher" anchor="fill"><Canvas layer="Backdrop"/><Solid/></Node>
            <Node name="Raised" size="100"><Canvas order="1"/><Solid/></Node>
            <Node name="Earlier" size="100"><Solid/></Node>
            <Node name="Later" size="100"><Solid/></Node>
            <Node size="10" pos="30 0"><Mask/><Node size="400"><Solid/></Node></Node>
            <Node><CanvasGroup blocks="false"/><Node size="400"><Solid/></Node></Node>)");
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> pebble = Root().CreateNode("Pebble");
    pebble->Add<UnitDisc>();
    Listen(pebble);
    Root().CreateNode("Scenery")->Add<UnitDisc>();

    for (const char* name : {"Raised", "Later", "Earlier", "Pebble", "Catcher"}) {
        const Ref<Node> hit = PointerRouter::HitAt(MIDDLE);
        ASSERT_EQ(hit->Name(), name);
        hit->SetActive(false);
    }
    EXPECT_FALSE(PointerRouter::HitAt(MIDDLE));
}

// What is drawn in front is pressed first, whether it answers presses or only clicks, and wherever its shape
// and its picture hang below it. The room behind them is pressed where nothing stands in front of it, and
// the water that shows no picture only where nothing else is.
TEST_F(InputTest, TheWorldIsPressedInTheOrderInWhichItIsDrawn) {
    Root().CreateNode("Camera")->Add<Camera>();
    std::map<std::string, Ref<Node>> world;
    const auto place = [&](const std::string& name, bool clicksOnly, SortingLayer layer, int order) {
        const Ref<Node> owner = world[name] = Root().CreateNode(name);
        if (clicksOnly)
            owner->Add<Clickable>();
        else
            owner->Add<Pressable>();
        owner->CreateChild("Pivot")->CreateChild("Shape")->Add<UnitDisc>();
        owner->CreateChild("Look")->CreateChild("Stage")->Add<Picture>()->SetSorting({layer, order});
    };
    world["Water"] = Root().CreateNode("Water");
    world["Water"]->Add<Everywhere>();
    world["Water"]->Add<Pressable>();
    place("Room", true, SortingLayer::Background, 0);
    world["Room"]->FindDescendant("Shape")->Add<Everywhere>();
    place("Fish", true, SortingLayer::Actors, 100);
    place("Pot", false, SortingLayer::Actors, 0);
    place("Weed", true, SortingLayer::Actors, -5);

    for (const char* name : {"Fish", "Pot", "Weed", "Room", "Water"}) {
        const Ref<Node> hit = PointerRouter::HitAt(MIDDLE);
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->IsWithin(*world[name])) << hit->Path() << " in place of " << name;
        world[name]->SetActive(false);
    }

    // A fish that swims behind the pot is pressed after it.
    world["Fish"]->SetActive(true);
    world["Pot"]->SetActive(true);
    world["Fish"]->FindDescendant("Stage")->Get<Picture>()->SetOrder(-1);
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*world["Pot"]));
}

// Something in front that answers no press for now gives it to what is drawn behind it; over nothing but
// the water behind the world, it keeps it. One that answers no tap but can be dragged gives a tap to what
// is behind it and keeps a drag that begins on it.
TEST_F(InputTest, WhatAnswersNoPressLetsItThroughToWhatIsDrawnBehind) {
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> water = Root().CreateNode("Water");
    water->Add<Everywhere>();
    water->Add<Pressable>();
    const Ref<Node> chest = PlaceInWorld("Chest", 0);
    const Ref<Node> guide = PlaceInWorld("Guide", 300);
    const Ref<Busy> busy = guide->Add<Busy>();

    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*chest));
    busy->busy = false;
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*guide));
    busy->busy = true;
    chest->SetActive(false);
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*guide));

    chest->SetActive(true);
    busy->draggable = true;
    Listen(guide);
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*chest));
    Tap(MIDDLE);
    EXPECT_TRUE(heard.empty()) << "the guide heard the tap: " << heard.front();
    Drag(MIDDLE, MIDDLE + Vec2{40, 0});
    EXPECT_THAT(heard, ElementsAre("BeginDrag", "Drag", "EndDrag"));
}

// What a hint points at takes the press though a fish swims in front of it, but not what merely holds it,
// such as the water around it; a screen over it still comes first.
TEST_F(InputTest, WhatIsPointedAtTakesThePressBeforeWhatSwimsInFrontOfIt) {
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> water = Root().CreateNode("Water");
    water->Add<Everywhere>();
    water->Add<Pressable>();
    const Ref<Node> decoration = PlaceInWorld("Decoration", 0, water);
    const Ref<Pointed> pointed = decoration->CreateChild("Target")->Add<Pointed>();
    const Ref<Node> fish = PlaceInWorld("Fish", 300, Root().CreateNode("Fishes"));

    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*decoration));
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE + Vec2{0, 300})->IsWithin(*water)) << "beside it";
    pointed->pointed = false;
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*fish));

    pointed->pointed = true;
    Show(R"(<Node name="Over" size="400"><Image/><Button/></Node>)");
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*NodeNamed("Over")));
}

// A screen drawn among the sprites of the world, as a pointer drawn just above the lock it shows the way to,
// lies behind what the world draws above it: a fish that swims in front of it takes the press there, and a
// chest drawn behind it, or the water, does not.
TEST_F(InputTest, AScreenAmongTheSpritesOfTheWorldLiesBehindWhatIsDrawnAboveIt) {
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> water = Root().CreateNode("Water");
    water->Add<Everywhere>();
    water->Add<Pressable>();
    PlaceInWorld("Chest", 0);
    const Ref<Node> fish = PlaceInWorld("Fish", 100);
    Show(R"(<Node name="Marker" size="400"><Image/><Button/></Node>)");
    const Ref<Canvas> screen = NodeNamed("Marker")->Parent()->Get<Canvas>();

    screen->SetSorting({SortingLayer::Actors, 6});
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*fish));
    fish->SetActive(false);
    EXPECT_EQ(PointerRouter::HitAt(MIDDLE)->Name(), "Marker");
    fish->SetActive(true);
    screen->SetSorting({SortingLayer::UI, 0});
    EXPECT_EQ(PointerRouter::HitAt(MIDDLE)->Name(), "Marker") << "over the world";
}

// What a drag carries hides nothing on its way: a press where it is, or its drop, lands on what lies beneath
// it. A drop let go over a screen that came up over the drag's own, as a popup does, is let go over that
// screen and reaches nothing beneath it; one let go over the world, or over the drag's own screen, does.
TEST_F(InputTest, WhatADragCarriesHidesNothingAndADropOverAPopupReachesNothingBeneath) {
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> chest = Root().CreateNode("Chest");
    chest->Add<Pressable>();
    chest->CreateChild("Shape")->Add<UnitDisc>();
    chest->CreateChild("Look")->Add<Picture>()->SetSorting({SortingLayer::Actors, 0});
    Show(
        R"(<Node name="Panel" size="300" pos="-500 0"><Image/><Node name="Key" size="100"><Image/></Node></Node>)");
    NodeNamed("Key")->Add<Carrier>();
    Listen(NodeNamed("Key"));
    const Vec2 key = CentreOf("Key");
    const auto carryTo = [&](Vec2 point) {
        Press(key);
        MoveTo(key + Vec2{40, 0});
        MoveTo(point);
    };

    carryTo(MIDDLE);
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*chest)) << "under the key";
    Release(MIDDLE);
    EXPECT_FALSE(last->releasedOverScreen);
    EXPECT_TRUE(PointerRouter::HitAt(MIDDLE)->IsWithin(*chest)) << "once it is let go";

    carryTo(CentreOf("Panel") + Vec2{100, 0});
    Release(CentreOf("Panel") + Vec2{100, 0});
    EXPECT_FALSE(last->releasedOverScreen) << "over its own panel";

    carryTo(MIDDLE);
    Show(R"(<Node name="Popup" anchor="fill"><Solid/></Node>)");
    NodeNamed("Popup")->Parent()->Get<Canvas>()->SetSorting({SortingLayer::UI, 45});
    Release(MIDDLE);
    EXPECT_TRUE(last->releasedOverScreen);
}

// A thing of the world drawn smaller than a fingertip is pressed anywhere within a fingertip's box about it:
// 72 pixels at 1920x1080 and 48 at 1280x720. One drawn larger is pressed only where it is.
TEST_F(InputTest, ASmallThingOfTheWorldIsPressedWithinAFingertipOfIt) {
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->Add<Clickable>();
    const Ref<BoxCollider> body = fish->CreateChild("Body")->Add<BoxCollider>();
    body->GetNode().Add<FingertipArea>();
    const auto pressedAt = [&](float pixelsAside) {
        const Ref<Node> hit = PointerRouter::HitAt(camera->WorldToScreenPoint({}) + Vec2{pixelsAside, 0});
        return hit && hit->IsWithin(*fish);
    };
    const auto sizeInPixels = [&](float pixels) {
        const float unit = camera->WorldToScreenPoint({1, 0}).x - camera->WorldToScreenPoint({}).x;
        body->SetSize(Vec2(pixels / unit));
    };

    sizeInPixels(10);
    EXPECT_TRUE(pressedAt(34));
    EXPECT_FALSE(pressedAt(38));
    Screen::Set({1280, 720});
    EXPECT_TRUE(pressedAt(22));
    EXPECT_FALSE(pressedAt(26));
    sizeInPixels(200);
    EXPECT_TRUE(pressedAt(98));
    EXPECT_FALSE(pressedAt(103));
    // A fish that cannot be pressed just now has no fingertip's box either.
    sizeInPixels(10);
    body->SetEnabled(false);
    EXPECT_FALSE(pressedAt(0));
}

// Between shapes drawn alike, the one that comes later in the trees is pressed, whatever order they were made
// or enabled in; at one node the node's own shape comes before those below it.
TEST_F(InputTest, OfShapesAlikeTheLaterInTheTreesIsPressed) {
    Root().CreateNode("Camera")->Add<Camera>();
    const auto place = [&](const Ref<Node>& node) {
        node->Add<Pressable>();
        node->Add<UnitDisc>();
        return node;
    };
    const Ref<Node> first = place(Root().CreateNode("First"));
    const Ref<Node> inner = Root().CreateNode("Outer")->CreateChild("Inner");
    place(inner);
    const Ref<Node> outer = place(inner->Parent());
    const Ref<Node> second = place(Root().CreateNode("Second"));
    const auto hit = [] { return PointerRouter::HitAt(MIDDLE)->Name(); };

    EXPECT_EQ(hit(), "Second");
    second->SetAsFirstSibling();
    EXPECT_EQ(hit(), "Inner");
    first->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(hit(), "Inner");
    first->SetAsLastSibling();
    EXPECT_EQ(hit(), "First");
    first->SetParent(outer);
    first->SetAsFirstSibling();
    EXPECT_EQ(hit(), "Inner");
    inner->SetActive(false);
    EXPECT_EQ(hit(), "First");
    first->SetActive(false);
    EXPECT_EQ(hit(), "Outer");
}

// A fish that swims on while it is tapped leaves the pointer over the water, and the tap is still its own. A
// release over something else that clicks, over a screen that came up meanwhile, or at the end of a drag
// clicks nothing.
TEST_F(InputTest, WhatMovesFromUnderAStillPointerIsStillTapped) {
    Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> water = Root().CreateNode("Water");
    water->Add<Everywhere>();
    water->Add<Pressable>();
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->Add<UnitDisc>();
    Listen(fish);
    const Ref<Node> pot = Root().CreateNode("Pot");
    pot->Add<Clickable>();
    pot->Add<UnitDisc>()->SetEnabled(false);
    const auto tapWhileItSwims = [&](const std::function<void()>& meanwhile) {
        fish->SetPosition({0, 0});
        heard.clear();
        Press(MIDDLE);
        fish->SetPosition({5, 0});
        meanwhile();
        Release(MIDDLE);
        return std::ranges::count(heard, "Click") > 0;
    };

    EXPECT_TRUE(tapWhileItSwims([] {}));
    EXPECT_FALSE(tapWhileItSwims([&] { pot->Get<UnitDisc>()->SetEnabled(true); }));
    pot->Get<UnitDisc>()->SetEnabled(false);
    EXPECT_FALSE(tapWhileItSwims([&] { Show(R"(<Node name="Popup" anchor="fill"><Solid/></Node>)"); }));
    NodeNamed("Popup")->Destroy();
    Step();
    EXPECT_FALSE(tapWhileItSwims([&] { MoveTo(MIDDLE + Vec2{200, 0}); }));
}

// The same holds between screens drawn alike.
TEST_F(InputTest, OfScreensAlikeTheLaterInTheTreesIsPressed) {
    const auto screen = [&](const std::string& name) {
        const Ref<Node> node = Root().CreateNode(name);
        node->Add<Canvas>();
        const Ref<Node> face = node->CreateChild(name + "Face");
        face->SetSize({200, 200});
        face->Add<Solid>();
        return node;
    };
    const Ref<Node> first = screen("First");
    const Ref<Node> second = screen("Second");
    Step();
    EXPECT_EQ(PointerRouter::HitAt(MIDDLE)->Name(), "SecondFace");
    second->SetAsFirstSibling();
    EXPECT_EQ(PointerRouter::HitAt(MIDDLE)->Name(), "FirstFace");
    first->CreateChild("Inner")->Add<Canvas>();
    first->SetActive(false);
    EXPECT_EQ(PointerRouter::HitAt(MIDDLE)->Name(), "SecondFace");
}

TEST_F(InputTest, FingersTakeTheLowestFreeNumber) {
    Show(R"(<Node name="Area" anchor="fill"><Solid/></Node>)");
    Listen(NodeNamed("Area"));

    Finger(SDL_FINGERDOWN, 70, 0.25f);
    Finger(SDL_FINGERDOWN, 71, 0.75f);
    EXPECT_EQ(last->pointerId, 1);
    EXPECT_EQ(last->position, Vec2(1440, 540));
    Finger(SDL_FINGERUP, 70, 0.25f);
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Ended);
    Finger(SDL_FINGERDOWN, 72, 0.5f);
    EXPECT_EQ(last->pointerId, 0);
    EXPECT_EQ(Input::Touches().size(), 2);
}

TEST_F(InputTest, AnActionNeedsItsModifiersAndYieldsToATextField) {
    Show(R"(<Node from="TextField"/>)");
    const auto back = std::make_shared<KeyAction>("Back", BACK_KEY);
    const auto menu = std::make_shared<KeyAction>("Menu", KeyChord{SDLK_d, true});
    for (const auto& action : {back, menu}) {
        action->Enable();
        action->Performed.Add(action.get(), [this, name = action->Name()] { heard.push_back(name); });
    }

    Key({SDLK_d});
    Key({SDLK_d, true});
    Tap("TextField");
    Key(BACK_KEY);
    EXPECT_THAT(heard, ElementsAre("Menu"));
    Key(BACK_KEY);
    back->Disable();
    Key(BACK_KEY);
    EXPECT_THAT(heard, ElementsAre("Menu", "Back"));
}

} // namespace
