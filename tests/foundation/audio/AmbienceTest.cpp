#include "AudioFixture.h"
#include "foundation/audio/ICameraPosition.h"
#include "foundation/audio/ReedmereAmbienceController.h"

namespace foundation {
namespace {

struct Diver final : Object, ICameraPosition {
    Vec2 RelativePosition() const override { return {0, height}; }

    float height = 21;
};

class AmbienceTest : public AudioFixture {
protected:
    AmbienceTest() {
        Root().BindInstance(diver).As<ICameraPosition>();
        Root().BindInstance(audio).As<IAudioController>();
        RunFor(3);
        ambience = Root().CreateNode("Map")->Add<ReedmereAmbienceController>();
        Step(2);
    }

    float Upper() const { return Sources("PondSide").at(0)->Volume(); }
    float Lower() const { return Sources("Underwater").at(0)->Volume(); }

    std::shared_ptr<Diver> diver = std::make_shared<Diver>();
    Ref<ReedmereAmbienceController> ambience;
};

TEST_F(AmbienceTest, FollowsTheHeightOfTheCamera) {
    const struct {
        // At -11 the filter is halfway between its ends: (1000 + 22000) / 2 = 11500. Heights of
        // -40 and 40 lie past the ends, where the values stay at their limits.
        float height, upper, lower, cutOff;
    } cases[] = {{21, 0.05f, 9.0f / 35, 22000}, {-11, 0, 1, 11500}, {-40, 0, 1, 1000}, {40, 0.1f, 0, 22000}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.height);
        diver->height = expected.height;
        Step();
        EXPECT_NEAR(Upper(), expected.upper, 1e-5);
        EXPECT_NEAR(Lower(), expected.lower, 1e-5);
        EXPECT_NEAR(Parameter("MusicLowPassFrequency"), expected.cutOff, 0.1);
    }
    // A range from 5 to 5 has no width to divide by, so it is refused.
    EXPECT_THROW(ReedmereAmbienceController::MapCameraPosition(0, false, 5, 5), std::invalid_argument);
}

TEST_F(AmbienceTest, TheInteriorSurvivesDoubleTaps) {
    const float lower = Lower();
    for (int visit = 0; visit < 2; ++visit) {
        // The second tap must neither start another Gacha source nor take the silenced volume of 0
        // as the one to restore later. The outer loop repeats the visit to show that nothing is
        // left over from the first.
        for (int tap = 0; tap < 2; ++tap) {
            ambience->ForceAboveWater();
            RunFor(1);
        }
        EXPECT_THAT(Sources("Gacha"), testing::SizeIs(1));
        EXPECT_EQ(Lower(), 0);

        for (int tap = 0; tap < 2; ++tap) {
            ambience->BackBelowWater();
            RunFor(2.1);
        }
        EXPECT_THAT(Sources("Gacha"), testing::IsEmpty());
        EXPECT_EQ(Lower(), lower);
    }
}

TEST_F(AmbienceTest, LeavesOnlyTheWaterBehindWhenTheMapEnds) {
    ambience->ForceAboveWater();
    RunFor(1);
    ambience->GetNode().Destroy();
    // The water was silent in the interior, so ending the map has to bring its volume back as well
    // as remove the map's own sounds.
    RunFor(2.1);
    EXPECT_THAT(Sources(""), testing::SizeIs(1));
    EXPECT_GT(Lower(), 0);
}

} // namespace
} // namespace foundation
