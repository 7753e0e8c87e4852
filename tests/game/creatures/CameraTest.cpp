#include "engine/render/Screen.h"
#include "engine/scene/Factory.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/TouchHandler.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class CameraTest : public EngineTest {
protected:
    ~CameraTest() override { Screen::Set({1280, 720}, 1); }
};

TEST_F(CameraTest, AScreenOfUnknownDensityStillTellsATapFromADrag) {
    Screen::Set({1280, 720}, 0);
    ASSERT_EQ(Screen::DotsPerInch(), 0);
    const struct {
        Vec2 moved;
        bool significant;
    } cases[] = {{{0, 0}, false}, {{49, 0}, false}, {{30, 39}, false}, {{50, 0}, true}, {{-40, -40}, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("{} {}", expected.moved.x, expected.moved.y));
        PointerEvent event;
        event.pressPosition = {300, 200};
        event.position = event.pressPosition + expected.moved;
        EXPECT_EQ(TouchHandler::IsTapMoveSignificant(event), expected.significant);
    }
}

} // namespace

namespace game {
namespace {

/// The camera of the pond, over a pond of 100 by 60 units.
class FollowingCameraTest : public EngineTest {
protected:
    FollowingCameraTest() {
        Root().Bind<GlobalEntitySpawner>();
        AddContent("templates/TestCamera.xml",
                   R"(<Node><Camera size="8"/><CameraInputHandler/><CameraController camera="#" input="#"/>
                          <WorldBounds size="100 60"/></Node>)");
        const Ref<Node> node =
            Instantiate("TestCamera", Root().CreateNode("Pond"), Root(), [this](Node& made) {
                for (const std::shared_ptr<Component>& component : made.ComponentSpan())
                    if (auto controller = std::dynamic_pointer_cast<CameraController>(component))
                        Root().BindInstance(controller);
            });
        camera = node->Get<CameraController>();
        camera->Setup(node->Get<WorldBounds>(), {0, 0}, 1, 8);
    }

    Ref<CameraController> camera;
};

TEST_F(FollowingCameraTest, ANewFishThatIsFollowedStaysClearOfADialoguePanel) {
    const Ref<Node> fish = Root().CreateNode("Fish");
    fish->SetPosition({6, 4});
    const Ref<Node> panel = Root().CreateNode("Panel");
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, panel);

    // A fish in the player's hand is followed as it is.
    camera->FollowCamera(fish);
    RunFor(3);
    EXPECT_NEAR(camera->Position().x, 6, 0.01);
    EXPECT_NEAR(camera->Position().y, 4, 0.01);

    // While the guide speaks of a new one, the camera looks lower, so that the fish shows above her panel.
    camera->FollowCamera(fish, true);
    RunFor(3);
    EXPECT_NEAR(camera->Position().y, 4 - camera->InvertedOffsetWhenDialogPanelOnDisplay(), 0.01);
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, panel);
    RunFor(3);
    EXPECT_NEAR(camera->Position().y, 4, 0.01);
}

} // namespace
} // namespace game
