/*
 * Puts small scenes in front of a camera, draws them and reads back single pixels as hex colours,
 * so what is tested is the finished picture. The fixture registers a two-coloured flag as art and
 * centres the view on it; scenes are written inline and loaded through the stage. Each look at the
 * left half takes a new picture, so a change to a renderer is checked by the shot that follows it.
 */
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

/// The camera shows the square from (9, -1) to (11, 1), which the flag fills: red left, green right.
class RenderersTest : public DrawingTest {
protected:
    RenderersTest() {
        AddContent("art/test/Test/Flag.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
            <path d="M0 0h100v200H0z" fill="#f00"/><path d="M100 0h100v200H100z" fill="#0f0"/></svg>)");
        camera->GetNode().SetPosition({10, 0});
        // Half the height of the view: 2 units over 200 pixels make 100 pixels a unit, so the
        // flag's 200 pixels fill it exactly.
        camera->SetOrthographicSize(1);
    }

    Ref<Scene> Load(std::string_view nodes) {
        AddContent("scenes/Test.xml", fmt::format("<Scene>{}</Scene>", nodes));
        return stage->Load("Test");
    }

    Ref<SpriteRenderer> LoadFlag() {
        return Load(R"(<Node name="Flag" pos="10 0"><SpriteRenderer sprite="Test/Flag"/></Node>)")
            ->Find<SpriteRenderer>();
    }

    // Pixel 50 of 200 is the middle of the red half, world x 9.5, well away from the seam between
    // the colours.
    std::string Left() { return ColourAt(Shoot(), 50, 100); }

    // Its initialiser runs before the constructor's body, which already moves this camera.
    Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
};

TEST_F(RenderersTest, TheNewestEnabledCameraIsTheMainOne) {
    // 10.5 lies 1.5 units right of the view's left edge at 9, hence 150; the top edge, y 1, gives
    // 200, as screen y grows upwards.
    EXPECT_EQ(camera->WorldToScreenPoint({10.5f, 1}), Vec2(150, 200));
    EXPECT_NEAR(camera->ViewportToWorldPoint({0, 0}).x, 9, 1e-4);
    const Ref<Camera> second = Root().CreateNode("Second")->Add<Camera>();
    EXPECT_EQ(Camera::Main(), second);
    second->GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(RenderersTest, FlipMaterialAndLightChangeWhatASpriteShows) {
    const Ref<SpriteRenderer> flag = LoadFlag();
    EXPECT_EQ(Left(), "#FF0000");
    flag->SetFlipX(true);
    EXPECT_EQ(Left(), "#00FF00");

    // The swap is stored but does not show yet: the flipped flag stays green until the material is
    // one that uses swaps.
    flag->SetSwap(Sprite::FromBitmap("Blue", Bitmap({200, 200}, {0, 0, 255, 255})), 1);
    EXPECT_EQ(Left(), "#00FF00");
    flag->SetMaterial(Material::SwappableSprite);
    EXPECT_EQ(Left(), "#0000FF");

    // Flat drops the art's colours for the renderer's own, white here, and the light then
    // multiplies it: white by (1, 0, 1) is magenta.
    flag->SetMaterial(Material::Flat);
    EXPECT_EQ(Left(), "#FFFFFF");
    Root().CreateNode("Sun")->Add<Light2D>()->SetColor({1, 0, 1});
    EXPECT_EQ(Left(), "#FF00FF");
    // The light does not reach the UI layer, so the plain white comes back.
    flag->SetLayer(SortingLayer::UI);
    EXPECT_EQ(Left(), "#FFFFFF");

    flag->Destroy();
    EXPECT_EQ(Left(), "#000000");
}

TEST_F(RenderersTest, ASwappedSpriteTakesThePlaceOfTheOwnOneWhateverItsSize) {
    const Ref<SpriteRenderer> flag = LoadFlag();
    flag->SetMaterial(Material::SwappableSprite);
    // Half the flag's size, with its pivot in a corner: drawn at its own place, it would cover a quarter of
    // the view.
    flag->SetSwap(Sprite::FromBitmap("Blue", Bitmap({100, 100}, {0, 0, 255, 255}), {0, 0}), 1);
    const Bitmap shot = Shoot();
    EXPECT_EQ(ColourAt(shot, 10, 10), "#0000FF");
    EXPECT_EQ(ColourAt(shot, 190, 190), "#0000FF");
}

TEST_F(RenderersTest, ASortingGroupHoldsItsChildrenBack) {
    const Ref<Scene> scene = Load(R"(
        <Node name="Group" pos="10 0">
          <SortingGroup order="-1"/>
          <Node name="Blue"><SpriteRenderer sprite="Test/Flag" material="Flat" color="#0000FF" layer="UI"/></Node>
        </Node>
        <Node name="Flag" pos="10 0"><SpriteRenderer sprite="Test/Flag"/></Node>)");
    EXPECT_EQ(Left(), "#FF0000");
    // Without its group the blue sprite is sorted by its own UI layer, which lies above the flag;
    // with it, the group's order of -1 decides.
    scene->Find<SortingGroup>()->SetEnabled(false);
    EXPECT_EQ(Left(), "#0000FF");
}

TEST_F(RenderersTest, AnUnknownSpriteIsAContentError) {
    EXPECT_THAT([&] { Load(R"(<Node name="A"><SpriteRenderer sprite="Test/Nope"/></Node>)"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("Test/Nope")));
}

TEST_F(RenderersTest, ARendererThatThrowsIsReportedOnceAndLeftOut) {
    struct Broken final : Renderer {
        void Draw(DrawQueue& queue) override {
            // The throw skips any matching pop, so the red flag below also shows that this clip
            // does not outlive the failed renderer.
            queue.PushClip({});
            throw std::runtime_error("broken");
        }
    };
    Root().CreateNode("Broken")->Add<Broken>();
    LoadFlag();
    Shoot();
    EXPECT_EQ(Left(), "#FF0000");
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

TEST_F(RenderersTest, ABurstAppearsWhereItWasMovedToAndRemovesItself) {
    const Ref<ParticleSystem> burst = Load(R"(<Node name="Burst"><ParticleSystem sprite="Test/Flag" burst="5"
        startSize="2" fadeIn="0" duration="0.1" loop="false" destroyWhenDone="true"/></Node>)")
                                          ->Find<ParticleSystem>();
    // Notes the first value of this seed and then rewinds. Reading the same value at the end
    // proves that the particles took nothing from the shared sequence.
    Random::Seed(1);
    const float untouched = Random::Value();
    Random::Seed(1);

    // Moved after loading but before the first step: particles placed at the origin would be
    // outside the view.
    burst->GetNode().SetPosition({10, 0});
    RunFor(0.5);
    EXPECT_EQ(burst->ParticleCount(), 5u);
    EXPECT_EQ(Left(), "#FF0000");
    RunFor(0.6);
    EXPECT_FALSE(burst);
    EXPECT_EQ(Random::Value(), untouched);
}

TEST_F(RenderersTest, AStoppedStreamRunsOut) {
    const Ref<ParticleSystem> stream =
        Load(
            R"(<Node name="A"><ParticleSystem sprite="Test/Flag" rate="10" lifetime="2" prewarm="true"/></Node>)")
            ->Find<ParticleSystem>();
    // Prewarmed, the stream starts full: 10 a second, each living 2 seconds, make 20, give or take
    // one at the edge of a step.
    Step();
    EXPECT_NEAR(static_cast<double>(stream->ParticleCount()), 20, 1);
    // Stopping ends only the emission. The youngest particles live on for up to 2 seconds, so it
    // still plays after 1 second and not after 2.1.
    stream->Stop();
    RunFor(1);
    EXPECT_TRUE(stream->IsPlaying());
    RunFor(1.1);
    EXPECT_FALSE(stream->IsPlaying());
}

} // namespace
