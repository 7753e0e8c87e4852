/*
 * Puts a theme over a map and checks that the map's pictures, lights and hidden things change and
 * come back as they were. The map's themable parts are looked up by ObjectID through the shared
 * ThemeController, and a ThemeScene, loaded as a child of the map, drives them by the swaps it
 * lists. Changes run either at once or as an animation of about five seconds, and the two ways
 * leave the renderers in different states, so both are followed through to the undo. The last
 * tests drive the same theme through ThemeEventStrategy, from a calendar entry's resume to its
 * cleanup.
 */
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/events/themes/ThemeEventStrategy.h"
#include "game/events/themes/ThemeScene.h"
#include "game/shell/map/MapView.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

// The picture can be blank because the tests tell sprites apart by name alone.
constexpr char PICTURE[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";

/// A map with a light, two pictures (one that blends, one that fades) and a thing to hide, and a theme
/// that changes them all and brings a prop of its own.
class ThemesTest : public EngineTest {
protected:
    ThemesTest() {
        for (const char* name : {"Pond/Sky", "Pond/Pad", "Theme/NightSky", "Theme/Pumpkin", "Theme/Moon"})
            AddContent(std::string("art/test/") + name + ".svg", PICTURE);
        // The starting values are chosen so that a wrong undo shows. Pad is partly transparent (CC
        // is 204 of 255, or 0.8) and Shafts has scale 1.5, so resetting either to a plain 1 would
        // fail. Sky's SwappableSprite material is what lets it blend; Pad has none and must fade.
        AddContent("scenes/Map.xml", R"(<Scene context="map"><Node name="Scenery"><ThemeObjectController/>
            <Node name="Sun"><Light2D color="#FFFFFF" intensity="1"/><ThemableLight ObjectID="Sun"/></Node>
            <Node name="Sky"><SpriteRenderer sprite="Pond/Sky" material="SwappableSprite"/>
              <ThemableSprite ObjectID="Sky"/></Node>
            <Node name="Pad" scale="2"><SpriteRenderer sprite="Pond/Pad" color="#FFFFFFCC"/>
              <ThemableSprite ObjectID="Pad"/></Node>
            <Node name="Shafts" scale="1.5"><ThemableObject ObjectID="Shafts"/></Node>
          </Node></Scene>)");
        // Some swaps are meant to miss: Nowhere and Missing are not in the map, and Shafts is
        // there but is no light. The rest must be applied all the same.
        AddContent("scenes/Theme.xml", R"(<Scene parent="map"><Node name="Theme">
            <ThemeScene disableSprites="Shafts Missing">
              <spriteSwaps ObjectID="Sky" Sprite="Theme/NightSky"/>
              <spriteSwaps ObjectID="Pad" Sprite="Theme/Pumpkin"/>
              <spriteSwaps ObjectID="Nowhere" Sprite="Theme/Pumpkin"/>
              <lightSwaps ObjectID="Sun" Color="#8090C0" Intensity="0.5"/>
              <lightSwaps ObjectID="Shafts" Color="#000000" Intensity="0"/>
            </ThemeScene>
            <Node name="Moon"><SimpleFadeInObject/><SpriteRenderer sprite="Theme/Moon"/></Node>
          </Node></Scene>)");
        // The controller must be bound before the map loads, since the map's ThemeObjectController
        // registers with it.
        Root().BindInstance(themes);
        map = stage->Load("Map");
    }

    // The node is used without a check, so the name must be one that the map holds.
    template <class T>
    Ref<T> On(const char* name) const {
        return map->FindNode(name)->Get<T>();
    }

    Ref<SpriteRenderer> Renderer(const char* name) const { return On<SpriteRenderer>(name); }

    // Member initialisers run before the constructor's body, so the controller already exists when
    // it is bound there.
    std::shared_ptr<ThemeController> themes = std::make_shared<ThemeController>();
    Ref<Scene> map;
};

TEST_F(ThemesTest, ATheme_AppliedAtOnce_UndoesToThePondAsItBegan) {
    const Ref<Scene> scene = stage->Load("Theme");
    const Ref<ThemeScene> theme = scene->Find<ThemeScene>(Inactive::Include);
    EXPECT_FALSE(scene->FindNode("Moon")->IsActive()) << "the theme's own things wait for it";

    Await(theme->EnableThemeAsync(true));
    // Applied at once, the theme's picture replaces the one on the renderer itself; the animated
    // way blends it over instead.
    EXPECT_EQ(Renderer("Sky")->GetSprite()->Name(), "NightSky");
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pumpkin");
    EXPECT_FALSE(map->FindNode("Shafts")->IsActive());
    EXPECT_EQ(On<Light2D>("Sun")->GetColor(), Color::Parse("#8090C0"));
    EXPECT_FLOAT_EQ(On<Light2D>("Sun")->Intensity(), 0.5f);
    EXPECT_TRUE(scene->FindNode("Moon")->IsActive());
    // What the map lacks is named, and the rest goes ahead.
    EXPECT_TRUE(Logged("Could not find ThemableObject with ID Nowhere"));
    // A sprite swap with an unknown id logs twice: once for the failed lookup and once because
    // what came back is no sprite.
    EXPECT_TRUE(Logged("ThemableObject with ID Nowhere is not a ThemableSprite"));
    EXPECT_TRUE(Logged("Could not find ThemableObject with ID Missing"));

    Await(theme->DisableThemeAsync(true));
    EXPECT_EQ(Renderer("Sky")->GetSprite()->Name(), "Sky");
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
    EXPECT_FLOAT_EQ(Renderer("Sky")->SwapPercent(), 0);
    EXPECT_TRUE(map->FindNode("Shafts")->IsActive());
    EXPECT_EQ(map->FindNode("Shafts")->LocalScale(), Vec2(1.5f));
    EXPECT_EQ(On<Light2D>("Sun")->GetColor(), Color::White());
    EXPECT_FLOAT_EQ(On<Light2D>("Sun")->Intensity(), 1);
}

TEST_F(ThemesTest, ATheme_FadedInAndOut_EndsWhereItBegan) {
    const Ref<ThemeScene> theme = stage->Load("Theme")->Find<ThemeScene>(Inactive::Include);
    const Task<> in = theme->EnableThemeAsync(false);
    // Half-way through, the blend should be near 0.5; the wide bounds leave room for easing and
    // frame steps.
    RunFor(ThemableObject::FADE_DURATION / 2);
    EXPECT_FALSE(in.IsDone());
    EXPECT_GT(Renderer("Sky")->SwapPercent(), 0.3f);
    EXPECT_LT(Renderer("Sky")->SwapPercent(), 0.7f);
    EXPECT_LT(map->FindNode("Shafts")->LocalScale().x, 1.5f);
    Await(in, 3);
    // The blend brings the theme's picture over the map's own, which stays on the renderer.
    EXPECT_EQ(Renderer("Sky")->GetSprite()->Name(), "Sky");
    EXPECT_EQ(Renderer("Sky")->SwappedSprite()->Name(), "NightSky");
    EXPECT_NEAR(Renderer("Sky")->SwapPercent(), 1, 0.01);
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pumpkin");
    // Pad faded out and in again, and must return to its own alpha of 0.8 rather than to full.
    EXPECT_EQ(Renderer("Pad")->GetColor(), Color::Parse("#FFFFFFCC"));
    EXPECT_FALSE(map->FindNode("Shafts")->IsActive());
    EXPECT_EQ(On<Light2D>("Sun")->GetColor(), Color::Parse("#8090C0"));

    Await(theme->DisableThemeAsync(false), ThemableObject::FADE_DURATION + 1);
    EXPECT_NEAR(Renderer("Sky")->SwapPercent(), 0, 0.01);
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
    EXPECT_TRUE(map->FindNode("Shafts")->IsActive());
    EXPECT_EQ(map->FindNode("Shafts")->LocalScale(), Vec2(1.5f));
    EXPECT_EQ(On<Light2D>("Sun")->GetColor(), Color::White());
}

TEST_F(ThemesTest, UndoingAtOnce_AfterAFade_LeavesNoBlendAndNoShrunkThing) {
    // As when the game stops while a theme that began in this run is showing.
    const Ref<ThemeScene> theme = stage->Load("Theme")->Find<ThemeScene>(Inactive::Include);
    Await(theme->EnableThemeAsync(false), ThemableObject::FADE_DURATION + 1);
    // The fade left Sky blended over at 1 and Shafts inactive at scale 0. Undoing at once must
    // clear the blend and bring back the scale as well as the active state, or Shafts would be
    // active but invisible.
    Await(theme->DisableThemeAsync(true));
    EXPECT_FLOAT_EQ(Renderer("Sky")->SwapPercent(), 0);
    EXPECT_EQ(Renderer("Sky")->GetSprite()->Name(), "Sky");
    EXPECT_TRUE(map->FindNode("Shafts")->IsActive());
    EXPECT_EQ(map->FindNode("Shafts")->LocalScale(), Vec2(1.5f));
}

TEST_F(ThemesTest, AnAnimatedHide_ShrinksToNothingAndThenDeactivates) {
    const Ref<ThemableObject> shafts = On<ThemableObject>("Shafts");
    Node& node = map->FindNode("Shafts").operator*();
    const Task<> hide = shafts->SetEnabled(false, false, {});
    // 2.5 seconds is half of the animation, so the scale has gone from 1.5 to 0.75. The node stays
    // active until the end, or the shrinking could not be seen.
    RunFor(2.5);
    EXPECT_NEAR(node.LocalScale().x, 0.75f, 0.05f);
    EXPECT_TRUE(node.IsActive());
    Await(hide, 3);
    EXPECT_FALSE(node.IsActive());
    EXPECT_EQ(node.LocalScale(), Vec2(0));

    // An animated show is whole at once, and still takes its time.
    const Task<> show = shafts->ResetEnabled(false, {});
    Step();
    EXPECT_TRUE(node.IsActive());
    EXPECT_EQ(node.LocalScale(), Vec2(1.5f));
    RunFor(4);
    EXPECT_FALSE(show.IsDone());
    Await(show, 2);

    // At once, only the active state changes.
    node.SetLocalScale(0.5f);
    Await(shafts->SetEnabled(false, true, {}));
    EXPECT_FALSE(node.IsActive());
    Await(shafts->SetEnabled(true, true, {}));
    EXPECT_EQ(node.LocalScale(), Vec2(0.5f));
}

TEST_F(ThemesTest, AFadeSwap_HalvesItsTimeBetweenOutAndIn) {
    const Ref<ThemableSprite> pad = On<ThemableSprite>("Pad");
    // Without the swappable shader there is nothing to blend with, so the sprite fades out,
    // changes its picture and fades in.
    EXPECT_FALSE(pad->IsSwappableShader());
    const SpritePtr themed = Sprites::Get("Theme/Pumpkin");
    const Task<> swap = pad->SetSprite(themed, false, {});
    // The picture changes at about 2.5 seconds, when it is all but transparent. 2.4 falls just
    // before that and the next 0.2 lead just past it, so the change itself is never seen.
    RunFor(2.4);
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
    EXPECT_LT(Renderer("Pad")->GetColor().a, 0.1f);
    RunFor(0.2);
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pumpkin");
    Await(swap, 3);
    EXPECT_EQ(Renderer("Pad")->GetColor(), Color::Parse("#FFFFFFCC"));

    // Back to the first picture, whatever shows now; a missing picture only warns.
    Renderer("Pad")->SetSprite(Sprites::Get("Theme/Moon"));
    Await(pad->ResetSprite(false, {}), 6);
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
    Await(pad->SetSprite(nullptr, false, {}), 6);
    EXPECT_TRUE(Logged("Target sprite was null when trying to change. Fade might look odd."));
    // A null target leaves the old picture in place, and the task still ends.
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
}

TEST_F(ThemesTest, AnAnimatedLight_EndsExactlyOnItsTarget) {
    const Ref<ThemableLight> sun = On<ThemableLight>("Sun");
    // The parsed colour is dereferenced without a check, so the text must be a valid colour.
    const LightSwap dusk{.Color = *Color::Parse("#336699"), .Intensity = 0.3f};
    const Task<> change = sun->SetLight(false, dusk, {});
    RunFor(2.5);
    // Half of the way from 1 to 0.3 is 1 - 0.35 = 0.65.
    EXPECT_NEAR(On<Light2D>("Sun")->Intensity(), 0.65f, 0.02f);
    Await(change, 3);
    EXPECT_EQ(On<Light2D>("Sun")->GetColor(), dusk.Color);
    EXPECT_FLOAT_EQ(On<Light2D>("Sun")->Intensity(), 0.3f);
}

TEST_F(ThemesTest, TheRegistry_LeavesOnlyWhenItIsTheOneRegistered) {
    EXPECT_TRUE(themes->GetObject("Sun"));
    // A second map's registry takes over, and the first one's end does not clear it.
    AddContent("scenes/Map2.xml", R"(<Scene parent="application" context="map"><Node><ThemeObjectController/>
        <Node><ThemableObject ObjectID="Other"/><ThemableObject ObjectID="Other"/></Node></Node></Scene>)");
    const Ref<Scene> second = stage->Load("Map2");
    EXPECT_TRUE(Logged("ThemableObject ID Other is used twice in the map"));
    map->Destroy();
    // The destroyed map needs a step to be gone before the registry is asked again.
    Step();
    EXPECT_TRUE(themes->GetObject("Other"));
    second->Destroy();
    Step();
    // Without a map, nothing is found, silently.
    log.clear();
    EXPECT_FALSE(themes->GetSprite("Sky"));
    EXPECT_FALSE(Logged("Could not find"));
}

TEST_F(ThemesTest, UnloadingTheTheme_StopsItsChangesWhereTheyAre) {
    const Ref<Scene> scene = stage->Load("Theme");
    const Task<> in = scene->Find<ThemeScene>(Inactive::Include)->EnableThemeAsync(false);
    RunFor(1);
    scene->Destroy();
    RunFor(1);
    // The task must end with its scene, or whoever awaits it would wait forever. Unloading is not
    // an undo: the map's own Sky keeps the part of the blend it had reached.
    EXPECT_TRUE(in.IsDone());
    const float percent = Renderer("Sky")->SwapPercent();
    EXPECT_GT(percent, 0);
    RunFor(1);
    EXPECT_FLOAT_EQ(Renderer("Sky")->SwapPercent(), percent);
}

/// The strategy of a calendar entry of the kind "theme", over the same map.
class ThemeStrategyTest : public ThemesTest {
protected:
    ThemeStrategyTest() {
        // Only the start asks for these, and these tests begin past it.
        Root().BindInstance(std::shared_ptr<PlayerEventStartRequirements>());
        Root().BindInstance(std::shared_ptr<MapViewController>());
    }

    // The id serves both the event and its calendar entry, and configData names the theme's scene.
    // Each call makes a new strategy, so a test must keep the one it started in order to stop it.
    std::shared_ptr<ThemeEventStrategy> Entry(const std::string& id, const std::string& configData) {
        auto config = std::make_shared<PlayerEventConfig>();
        config->eventID = id;
        auto entry = std::make_shared<CalendarItem>();
        entry->id = id;
        entry->type = "theme";
        entry->configData = configData;
        config->SetCalendarConfig(entry);
        return Root().Create<ThemeEventStrategy>(config);
    }
};

TEST_F(ThemeStrategyTest, AnEntryThatBeginsInPlay_FadesInAndAtItsEndLeavesThePondAsItWas) {
    const auto theme = Entry("WINTER_1", "Theme");
    Await(theme->StartupEvent({}));
    // StartupEvent came first, so this resume counts as a beginning in play and fades. After
    // PreloadEvent the same call applies the theme at once.
    const Task<> resume = theme->ResumeEvent({});
    RunFor(1);
    EXPECT_FALSE(resume.IsDone()) << "it fades in";
    Await(resume, ThemableObject::FADE_DURATION);
    EXPECT_FALSE(map->FindNode("Shafts")->IsActive());
    ASSERT_TRUE(stage->FindScene("Theme"));

    const Task<> stop = theme->StopEvent({});
    RunFor(1);
    EXPECT_FALSE(stop.IsDone()) << "and out";
    Await(stop, ThemableObject::FADE_DURATION);
    // StopEvent only fades the theme out; after the cleanup and a further step its scene must be
    // gone too.
    Await(theme->CleanupEvent({}));
    Step();
    EXPECT_FALSE(stage->FindScene("Theme"));
    EXPECT_EQ(Renderer("Sky")->GetSprite()->Name(), "Sky");
    EXPECT_FLOAT_EQ(Renderer("Sky")->SwapPercent(), 0);
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
    EXPECT_TRUE(map->FindNode("Shafts")->IsActive());
    EXPECT_EQ(map->FindNode("Shafts")->LocalScale(), Vec2(1.5f));
    EXPECT_EQ(On<Light2D>("Sun")->GetColor(), Color::White());
}

TEST_F(ThemeStrategyTest, AnEntryRunningAtTheStart_IsAppliedAtOnceUnderItsIdWhenItNamesNoScene) {
    const auto theme = Entry("Theme", "");
    Await(theme->PreloadEvent({}));
    // Half a second is far shorter than the fade, so this passes only if the theme is applied at
    // once.
    Await(theme->ResumeEvent({}), 0.5);
    EXPECT_EQ(theme->SceneName(), "Theme");
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pumpkin");
    // The loop stopping undoes it at once.
    Await(theme->CleanupEvent({}));
    EXPECT_EQ(Renderer("Pad")->GetSprite()->Name(), "Pad");
}

// One case names a scene that does not exist, the other a scene whose ThemeScene sits on a child
// node, where it is not looked for. Both must let the resume finish and mark the scene invalid, so
// that stopping has nothing to wait for.
TEST_F(ThemeStrategyTest, AThemeThatCannotBeShown_IsLoggedAndTheEntryRunsWithoutIt) {
    AddContent("scenes/Deep.xml",
               R"(<Scene parent="map"><Node name="Deep"><Node><ThemeScene/></Node></Node></Scene>)");
    struct Case {
        std::string configData;
        std::string logged;
    };
    for (const Case& test :
         {Case{"Nowhere", "Failed to load scene Theme Scene 'Nowhere' for Calendar ID BAD_1"},
          Case{"Deep", "Theme Scene Deep does not have a ThemeScene component"}}) {
        const auto theme = Entry("BAD_1", test.configData);
        Await(theme->ResumeEvent({}));
        EXPECT_TRUE(theme->IsInvalidScene()) << test.configData;
        EXPECT_TRUE(Logged(test.logged)) << test.configData;
        const Task<> stop = theme->StopEvent({});
        EXPECT_TRUE(stop.IsDone()) << "nothing to undo";
        Await(theme->CleanupEvent({}));
        // This matters for Deep, which did load: a scene without a usable theme must not stay
        // behind.
        EXPECT_FALSE(stage->FindScene(test.configData));
    }
    EXPECT_EQ(Renderer("Sky")->GetSprite()->Name(), "Sky");
}

} // namespace
