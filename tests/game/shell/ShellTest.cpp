/*
 * Builds the program's services from a scene written as text and signs in a guest through a login
 * graph that asks nothing. Tests derived from it begin with the services running and the game not
 * started.
 */
#include "ShellTest.h"

#include "engine/scene/NodeBuilder.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

/// The first scene, without the component that starts the game.
constexpr std::string_view SERVICES = R"(<Scene>
  <Node name="Foundation"><GildryGlobalInstaller/></Node>
  <Node name="Audio" from="AudioController"/>
  <Node name="Platform"><MailSystemInstaller/><AttributionInstaller/></Node>
  <Node name="Login"><KeswinGlobalInstaller/></Node>
  <Node name="Game">
    <SerovaConcreteInstaller/>
    <PeloraSharedGlobalInstaller/>
    <BrennockGlobalInstaller audioController="#Audio"/>
  </Node>
</Scene>)";

/// A new guest, who has consented already.
constexpr std::string_view UNATTENDED_LOGIN = R"(<Graph>
  <Variable name="_accountType" value="0"/>
  <Sequence>
    <GetSettings/><CheckVersion/><NewGame/><SetAccountType/><Login/><GetUser/><SaveUser/><LoadAssets/>
  </Sequence>
</Graph>)";

} // namespace

// The order matters: both texts must be in place before anything reads them, and the nodes are
// built before they are started. StartFoundation comes last, when the installers have made their
// bindings.
ShellTest::ShellTest() {
    AddContent("scenes/ServicesUnderTest.xml", SERVICES);
    AddContent("graphs/LoginFlow.xml", UNATTENDED_LOGIN);
    ConnectToServer();
    NodeBuilder builder(Root());
    builder.Build(Content::Require("scenes", "ServicesUnderTest", ".xml"), {});
    builder.Start(Root());
    StartFoundation();
}

// Goes through the button's own click event. A failed ASSERT leaves only this function, so the
// test that called it carries on.
void ShellTest::Press(const std::string& scene, const std::string& button) {
    const Ref<Scene> shown = stage->FindScene(scene);
    ASSERT_TRUE(shown) << scene;
    const Ref<Node> node = shown->FindNode(button);
    ASSERT_TRUE(node) << button;
    node->Get<Button>()->OnClick.Raise();
}
