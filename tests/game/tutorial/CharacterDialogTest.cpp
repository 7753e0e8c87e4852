#include "game/tutorial/CharacterDialog.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Factory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/tutorial/steps/StepGuidance.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"
#include "support/FoundationTest.h"
#include "support/PondCamera.h"

using namespace game;

namespace {

class CharacterDialogTest : public WithPondCamera<FoundationTest> {
protected:
    CharacterDialogTest() {
        StartFoundation();
        root = Root().CreateNode("Dialog");
        header = root->CreateChild("Line")->Add<Label>();
        catcher = root->CreateChild("Catcher")->Add<Button>();
        view = root->Add<CharacterDialogView>();
        *view->FieldAddress<Ref<Image>>("characterImage") = root->CreateChild("Portrait")->Add<Image>();
        *view->FieldAddress<Ref<Label>>("characterName") = root->CreateChild("Name")->Add<Label>();
        *view->FieldAddress<Ref<Label>>("header") = header;
        *view->FieldAddress<Ref<Button>>("blocker") = catcher;
        Await(view->Startup({}));
    }
    void Tap() { view->HandleTapAnywhere(); }

    /// A pond seen by its camera, with one room 40 by 20 units about the middle whose floor lies at -10, a
    /// row of buttons along the foot of the screen, and the words at its top. The fixture holds every part,
    /// as the camera and the spawner hold some of them only weakly.
    struct PondBelowTheWords {
        Ref<Node> pond;
        Ref<CameraController> camera;
        Ref<Node> room;
        PondRooms rooms;
        Ref<Node> row;
        Ref<Node> panel;
    };
    /// The row is `rowHeight` pixels high and the words `panelHeight`, on a screen 1280 by 720.
    PondBelowTheWords& SetUpPondBelowTheWords(float rowHeight, float panelHeight) {
        PondBelowTheWords& scene = _pondBelowTheWords.emplace();
        Root().Bind<GlobalEntitySpawner>();
        scene.pond = MakePondCamera(Root().CreateNode("Pond"));
        scene.camera = scene.pond->Get<CameraController>();
        scene.room = Root().CreateNode("Room");
        scene.room->Add<BoxCollider>()->SetSize({40, 20});
        scene.rooms = MakePondRooms({scene.room->Get<BoxCollider>()});
        AddContent("templates/TestHud.xml", fmt::format(R"(<Node><Canvas/>
                       <Node name="Row" anchor="fill-bottom" size="0 {}"><KeepClear margin="0"/></Node></Node>)",
                                                        rowHeight));
        scene.row = Instantiate("TestHud", Root().CreateNode("Hud"))->FindDescendant("Row");
        scene.panel = root->CreateChild("Panel");
        scene.panel->SetSize({1280, panelHeight});
        scene.panel->SetPosition({640, 720 - panelHeight / 2});
        *view->FieldAddress<Ref<Node>>("panel") = scene.panel;
        root->SetActive(true);
        return scene;
    }

    Ref<Node> root;
    Ref<Label> header;
    Ref<Button> catcher;
    Ref<CharacterDialogView> view;

private:
    std::optional<PondBelowTheWords> _pondBelowTheWords;
};

TEST_F(CharacterDialogTest, ALineIsDismissedOnlyByATapAfterOneSecond) {
    const Task<> play = view->ShowDialogSequenceAsync({"APP_NAME"}, {}, "APP_NAME", "Turtle", {});
    EXPECT_TRUE(catcher->GetNode().IsActive());
    Tap();
    Step(2);
    EXPECT_FALSE(play.IsDone());
    RunFor(1.2);
    Tap();
    Step(2);
    EXPECT_TRUE(play.IsDone());
}

TEST_F(CharacterDialogTest, SeveralLinesRunTheirActionsAndTheLastOneAfterwards) {
    std::vector<std::string> ran;
    const Task<> play = view->ShowDialogSequenceAsync(
        {"SECOND", "SECONDS"}, {[&] { ran.push_back("one"); }, nullptr, [&] { ran.push_back("after"); }},
        "APP_NAME", "Otter", {});
    const std::string first = header->Text();
    EXPECT_EQ(ran, std::vector<std::string>{"one"});
    // A view that shows at once still has something to take the taps with.
    Step(2);
    EXPECT_TRUE(catcher->GetNode().IsActive());
    RunFor(1.2);
    Tap();
    Tap();
    Step(2);
    EXPECT_NE(header->Text(), first);
    RunFor(1.2);
    Tap();
    Step(2);
    EXPECT_TRUE(play.IsDone());
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "after"}));
}

// The camera looks at the one who speaks before the words come up: once they show, the camera brings the
// speaker clear of them, however long ago the look was, unless the player has moved the view since.
TEST_F(CharacterDialogTest, TheOneWhoSpeaksIsNotHiddenByTheirOwnWords) {
    Root().Bind<GlobalEntitySpawner>();
    const Ref<Node> pond = MakePondCamera(Root().CreateNode("Pond"));
    const Ref<CameraController> camera = pond->Get<CameraController>();
    // The words stand along the foot of the screen, 300 pixels high.
    const Ref<Node> panel = root->CreateChild("Panel");
    panel->SetSize({1280, 300});
    panel->SetPosition({640, 150});
    *view->FieldAddress<Ref<Node>>("panel") = panel;
    root->SetActive(true);
    const Vec2 speaker{0, -3};
    const auto clearance = [&] { return camera->WorldToScreenPoint(speaker).y - panel->WorldRect().max.y; };

    camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, speaker);
    RunFor(4);
    ASSERT_LT(clearance(), 0) << "the words would hide the speaker";
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(1.5);
    // Clear of the words' frame, which reaches past their rectangle, with room to spare: not on its edge,
    // the speaker's own half height of 54 pixels above it.
    EXPECT_GT(clearance(), 54 + 40);
    EXPECT_LT(clearance(), 54 + 90) << "no farther than it takes";
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);

    // A thing in view that raises its arrow to be pressed comes before the speaker: the words do not send it
    // out of view, as they would a festival chest near the top.
    camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, speaker);
    RunFor(4);
    const Ref<Node> chest = Root().CreateNode("Chest");
    chest->SetPosition({0, 10});
    chest->CreateChild("Arrow")->Add<RaisedArrow>();
    const Vec2 arrow{0, 10.4f};
    ASSERT_TRUE(camera->IsInView(arrow));
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(1.5);
    EXPECT_TRUE(camera->IsInView(arrow));
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);
    chest->SetActive(false);

    // A view that the player has moved is theirs.
    camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, speaker);
    RunFor(4);
    camera->PanByDelta({0, 0.5f}, true);
    camera->ReleaseFromMoving();
    RunFor(1);
    const float left = camera->Position().y;
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(1.5);
    EXPECT_NEAR(camera->Position().y, left, 0.01f);
}

// At the gift step on a 4:3 screen, a gift high in the room by the words at the top left was brought clear of
// them and of the top row, and the move took the eggs beside the pot down under the mission and book buttons:
// the floor that a look keeps clear below its subject ended at the pot, and nothing weighed the eggs past it.
// Each thing of the floor in view counts in a look as once following has ended, and where the screen has room
// for them with the gift, they end clear of the buttons. The scene is the game's, rebuilt from its trace.
TEST_F(CharacterDialogTest, ALookBesideTheWordsLeavesTheEggsOnTheFloorClearOfTheButtons) {
    Screen::Set({1024, 768});
    const struct ScreenBack {
        ~ScreenBack() { Screen::Set({1280, 720}); }
    } screenBack;
    Root().Bind<GlobalEntitySpawner>();
    const Ref<Node> pond = MakePondCamera(Root().CreateNode("Pond"));
    const Ref<CameraController> camera = pond->Get<CameraController>();
    const Ref<WorldBounds> bounds = Root().CreateNode("Bounds")->Add<WorldBounds>();
    bounds->ExpandToContainBounds(Rect{{-4.6f, -33.3f}, {67.3f, 2.5f}});
    camera->Setup(bounds, {36.4f, -16.95f}, 1, 8);
    // The room of the gift, whose floor lies at -18.1 and whose left wall at 25.7.
    const Ref<Node> room = Root().CreateNode("Room");
    room->Add<BoxCollider>()->SetSize({24.3f, 18.1f});
    room->SetPosition({37.85f, -9.05f});
    const PondRooms rooms = MakePondRooms({room->Get<BoxCollider>()});
    // The HUD, each area from the bottom left of the screen in pixels, and the words at the top left.
    const struct {
        const char* name;
        Rect area;
    } hud[] = {
        {"Coins", {{0, 680}, {302, 768}}},       {"Diamonds", {{316, 680}, {525, 768}}},
        {"Level", {{599, 683}, {881, 768}}},     {"Star", {{570, 670}, {661, 768}}},
        {"Settings", {{879, 629}, {1024, 768}}}, {"Camera", {{0, 142}, {145, 233}}},
        {"Friends", {{0, 0}, {145, 139}}},       {"Missions", {{602, 0}, {712, 156}}},
        {"Book", {{708, 0}, {813, 156}}},        {"Count", {{668, 0}, {834, 68}}},
    };
    const float unit = 1080.0f / 768;
    std::string nodes;
    for (const auto& [name, area] : hud)
        nodes += fmt::format(R"(<Node name="{}" anchor="bottom-left" pivot="0 0" pos="{} {}" size="{} {}">)"
                             R"(<KeepClear margin="0"/></Node>)",
                             name, area.min.x * unit, area.min.y * unit, area.Width() * unit,
                             area.Height() * unit);
    AddContent("templates/TestHud.xml", "<Node><Canvas/>" + nodes + "</Node>");
    const Ref<Node> shown = Instantiate("TestHud", Root().CreateNode("Hud"));
    const Ref<Node> panel = root->CreateChild("Panel");
    panel->SetSize({538.5f, 174.5f});
    panel->SetPosition({286.05f, 590.05f});
    *view->FieldAddress<Ref<Node>>("panel") = panel;
    root->SetActive(true);
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    const auto floorThing = [&](const Rect& area) {
        const Ref<Node> thing = Root().CreateNode("Thing");
        thing->Add<BoxCollider>()->SetSize(area.Size());
        thing->Add<SceneEntity>();
        thing->SetPosition(area.Centre());
        return thing;
    };
    const std::vector<Ref<Node>> eggs{floorThing({{32.35f, -17.41f}, {33.65f, -15.81f}}),
                                      floorThing({{34.05f, -17.64f}, {35.35f, -16.04f}}),
                                      floorThing({{35.75f, -17.75f}, {37.05f, -16.15f}})};
    floorThing({{29.4f, -17.61f}, {31.6f, -15.71f}});
    floorThing({{24.55f, -17.89f}, {26.75f, -15.69f}});
    floorThing({{37.5f, -17.89f}, {39.7f, -15.69f}});
    RunFor(0.1);
    const auto under = [&] {
        float sum = 0;
        for (const Ref<Node>& egg : eggs) {
            const Rect drawn = camera->MainCamera()->WorldToScreen().Bounds(egg->Get<Collider>()->Bounds());
            for (const auto& [name, area] : hud)
                if (const Rect r = drawn.Intersection(shown->FindDescendant(name)->WorldRect()); !r.IsEmpty())
                    sum += r.Width() * r.Height();
        }
        return sum;
    };
    ASSERT_LT(under(), 100) << "at first the eggs show clear";
    const Vec2 gift{26.4f, -10.5f};
    ASSERT_TRUE(camera->BringClear(gift));
    RunFor(2.5);
    EXPECT_LT(under(), 100) << "within the glide's last step";
    const Rect giftDrawn = camera->MainCamera()->WorldToScreen().Bounds(Rect::FromCentre(gift, {1.2f, 1.2f}));
    EXPECT_TRUE(giftDrawn.Intersection(panel->WorldRect()).IsEmpty()) << "the gift is clear of the words";
    for (const auto& [name, area] : hud)
        EXPECT_TRUE(giftDrawn.Intersection(shown->FindDescendant(name)->WorldRect()).IsEmpty())
            << "the gift is clear of " << name;
    EXPECT_TRUE(camera->IsAtRest(CameraController::AT_REST_PIXELS));
}

// Words along the foot of the screen leave the floor below what a look is about among the buttons there, to
// show the thing above them. Once the words have gone, the floor is brought clear of the buttons with the
// thing; words that come back at once, as between two lines, leave the view as it is.
TEST_F(CharacterDialogTest, OnceTheWordsHaveGoneTheFloorBelowWhatWasFramedComesClear) {
    // A row of buttons 240 pixels high along the foot, and the words at the top, 400 pixels high, which leave
    // the room between them too low for both the egg and its floor.
    const PondBelowTheWords& scene = SetUpPondBelowTheWords(240, 400);
    const Ref<CameraController> camera = scene.camera;
    const Ref<Node> row = scene.row;
    const Vec2 egg{0, -3.3f};
    // From the top of the row to the floor's foot, in pixels, where the room's outline is found in steps of a
    // fifth of a unit.
    const auto floorClearance = [&] {
        return camera->WorldToScreenPoint({0, -9.8f}).y - row->WorldRect().max.y;
    };
    const auto lookWithWords = [&] {
        camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, egg);
        RunFor(1);
        MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
        RunFor(3.5);
    };

    lookWithWords();
    ASSERT_LT(floorClearance(), 0) << "with the words shown, the floor lies among the buttons";
    // The words go and come back at once.
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);
    RunFor(0.2);
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    const Vec2 between = camera->Position();
    RunFor(3.5);
    EXPECT_NEAR(glm::distance(camera->Position(), between), 0, 0.01f);

    // They go for good.
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);
    RunFor(1.5);
    EXPECT_GT(floorClearance(), 0);
    EXPECT_LT(camera->WorldToScreenPoint(egg).y, 720 - 54) << "the egg stays in view";

    // Not where the player has moved the view since.
    lookWithWords();
    camera->PanByDelta({0, 0.5f}, true);
    camera->ReleaseFromMoving();
    RunFor(1);
    const Vec2 left = camera->Position();
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);
    RunFor(1.5);
    EXPECT_NEAR(glm::distance(camera->Position(), left), 0, 0.01f);
}

// Where the room that the words leave is too low for what a look is about and the floor below it, the look
// shows a little more of the pond, within the camera's limits, and the zoom back after it keeps that room.
// Without words, or where no zoom within those limits would do, the look keeps the zoom it was asked for.
TEST_F(CharacterDialogTest, ALookPastTheWordsWidensToShowTheFloorBelowWhatItIsAbout) {
    // A row of buttons 100 pixels high along the foot, and the words at the top, 200 pixels high.
    const PondBelowTheWords& scene = SetUpPondBelowTheWords(100, 200);
    const Ref<Node> pond = scene.pond;
    const Ref<CameraController> camera = scene.camera;
    const Ref<Node> row = scene.row;
    const Ref<Node> panel = scene.panel;

    struct Case {
        const char* name;
        float eggHeight;
        bool words;
        bool widens;
    };
    for (const Case& c : {Case{"an egg ten units above the floor", -1, true, true},
                          Case{"the same without words", -1, false, false},
                          Case{"an egg too high for any zoom within the limits", 6, true, false}}) {
        SCOPED_TRACE(c.name);
        camera->Setup(pond->Get<WorldBounds>(), {0, 0}, 1, 8);
        if (c.words)
            MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
        const Vec2 egg{0, c.eggHeight};
        camera->AutoPanZoomSequence(egg, 1, 0.5f, true, true, egg, true);
        RunFor(1);
        camera->ResetPanAndZoomCamera(1, 0.5f, false, false);
        RunFor(1);
        if (!c.widens) {
            EXPECT_NEAR(camera->CurrentZoom(), 1, 0.001f);
        } else {
            EXPECT_GT(camera->CurrentZoom(), 1.05f);
            EXPECT_LE(camera->CurrentZoom(), 1.4f) << "no more than it takes";
            // The top of what the look keeps clear about the egg stays below the words, and the floor's
            // foot above the row.
            EXPECT_LT(camera->WorldToScreenPoint(egg + Vec2(0, 1.2f)).y, panel->WorldRect().min.y);
            EXPECT_GT(camera->WorldToScreenPoint({0, -9.8f}).y, row->WorldRect().max.y);
        }
        MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);
        RunFor(1);
    }
}

// While words show, what the tutorial's pointer is on and which lies a third or more under the HUD beside
// them, as a gift behind a counter below her panel, is brought into the open: pointed at there, the tap on it
// reached the counter's button, which opened the shop.
TEST_F(CharacterDialogTest, WhatThePointerIsOnUnderTheHudBesideTheWordsIsBroughtIntoTheOpen) {
    Root().Bind<guidance::GuidanceTargetRegistry>();
    Root().Bind<guidance::GuidanceTargetController>(Template<guidance::GuidanceTargetView>{"GuidanceView"});
    const PondBelowTheWords& scene = SetUpPondBelowTheWords(240, 200);
    const Ref<CameraController> camera = scene.camera;
    const Rect row = scene.row->WorldRect();
    const Ref<Node> thing = Root().CreateNode("Thing");
    thing->SetPosition({0, -5});
    guidance::GuidanceTargetInScene::Create(thing, "thing");
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({::Tap("thing")});
    RunFor(0.5);
    ASSERT_TRUE(row.Contains(camera->WorldToScreenPoint(thing->Position())))
        << "at first it lies under the row";
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(2);
    const Vec2 at = camera->WorldToScreenPoint(thing->Position());
    // Up the screen, the row at its foot and the words at its top.
    EXPECT_GT(at.y - row.max.y, 54) << "the thing, with its size, stands clear of the row";
    EXPECT_LT(at.y, scene.panel->WorldRect().min.y - 54) << "and below the words";
}

} // namespace
