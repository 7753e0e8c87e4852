/*
 * Puts two fish in the pond, sends one on its way out, and only then starts a release step, to
 * check that releasing the other is enough to complete it. The fixture supplies the bindings, and
 * Run builds the step and the list that drives it, so a test sets up its fish before calling Run.
 */
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/LocalisationConfiguration.h"
#include "foundation/localisation/LocalisationProvider.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/creatures/CreatureFixture.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/MapView.h"
#include "game/tutorial/StepList.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/framework/TutorialControllerBase.h"
#include "game/tutorial/steps/FishAndEggSteps.h"

namespace game {
namespace {

/// The release step among real fish, on a list of its own and without a panel to speak through.
class ReleaseStepTest : public CreatureFixture {
protected:
    ReleaseStepTest() {
        Root().BindInstance(Content::LoadConfig<LocalisationConfiguration>());
        Root().Bind<FoundationUserData>();
        Root().Bind<PassthroughLocalisationProvider>().As<ILocalisationProvider>();
        Root().Bind<SceneLoader>().As<ISceneLoader>();
        // Typed null pointers: both controllers are bound, but with no object behind them.
        Root().BindInstance(std::shared_ptr<TutorialViewController>());
        Root().BindInstance(std::shared_ptr<MapViewController>());
    }
    // The listeners are static to MessagePost and would otherwise outlast this test's step and
    // list.
    ~ReleaseStepTest() override { MessagePost::ClearAllListens(); }

    void Run() {
        AddContent("templates/ReleaseStep.xml",
                   R"(<Node><TutorialReleaseFish tutorialID="release"/></Node>)");
        const Ref<TutorialNodeBase> step =
            Instantiate("ReleaseStep", Root().CreateNode("Steps"), Root())->Get<TutorialReleaseFish>();
        list = Root().CreateNode("List")->Add<StepList>();
        list->SetNodes({step});
        list->InitTutorialList({});
        // Frames for the list to start the step before a test reads its state.
        Step(3);
    }

    Ref<StepList> list;
};

TEST_F(ReleaseStepTest, AFishAlreadySwimmingOutIsNotWaitedFor) {
    const Ref<FishEntity> leaving = MakeFish(Species(), 3, {-4, -8}, 1000);
    const Ref<FishEntity> staying = MakeFish(Species(), 3, {4, -8}, 1000);
    leaving->AI()->BeReleased();
    ASSERT_EQ(leaving->Data()->FishState(), FishStates::Releasing);
    // Releasing, yet still there: a fish already gone would not test the case.
    ASSERT_TRUE(leaving);

    Run();
    ASSERT_EQ(list->StateOf("release"), TutorialStates::Started);
    // No frame is stepped after this, so the step must complete within the release itself.
    staying->AI()->BeReleased();
    EXPECT_EQ(list->StateOf("release"), TutorialStates::Completed);
}

} // namespace
} // namespace game
