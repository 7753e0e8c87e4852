/*
 * Loads small XML scenes into a stage, runs frames with Step and checks what nodes, components,
 * templates and contexts did. Much of the evidence is a shared Diary: the fixture binds it at the
 * root, it is injected into each Probe, and the Probe writes a line from its life-cycle callbacks.
 * Take empties the diary, so an expectation covers only what happened since the previous Take, and
 * the order of Load, Step and Take within a test matters.
 */
#include "engine/math/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

struct Diary {
    std::vector<std::string> lines;

    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Hen;

class Rooster final : public Object {
public:
    void Inject(Injector& inject) override { inject(hen); }

    Ref<Hen> hen;
};

class Hen final : public Object, public ITickable {
public:
    void Inject(Injector& inject) override { inject(rooster); }
    // True only if the Rooster's reference back to this Hen is already filled in, so it shows that
    // both sides of the cycle are injected before OnCreated runs.
    void OnCreated() override { sawWholeCycle = rooster->hen == this; }
    void Tick() override { ++ticks; }

    Ref<Rooster> rooster;
    bool sawWholeCycle = false;
    int ticks = 0;
};

class Probe : public Component {
public:
    // The word must be given, here or by a template, and the other two may be left out. The list's
    // field is named "point" because each point element adds one entry.
    static void Describe(Fields<Probe>& fields) {
        fields.Add("word", &Probe::word);
        fields.Optional("friends", &Probe::friends);
        fields.Optional("point", &Probe::points);
    }

    // Takes the argument passed to the pool's CreateUnder, and has run by the time of OnCreated:
    // "guest" gives the line "guest created".
    void Construct(std::string given) { word = std::move(given); }

    std::string word;
    std::vector<Ref<Node>> friends;
    std::vector<Vec2> points;

private:
    // Uses the word as it stands at the call. A Probe added in code gets its word only after Add
    // returns, so its "created" and "enabled" lines begin with an empty one.
    void Write(const char* what) { _diary->lines.push_back(word + " " + what); }

    void Inject(Injector& inject) override { inject(_diary); }
    void OnCreated() override { Write("created"); }
    void OnEnable() override { Write("enabled"); }
    void Start() override { Write("started"); }
    void Update() override { Write("updated"); }
    void OnDisable() override { Write("disabled"); }
    void OnDestroy() override { Write("destroyed"); }

    std::shared_ptr<Diary> _diary;
};

/// Counts its frames, as a tip that keeps clear of the HUD would place itself in each.
class Tracker : public Component {
public:
    static void Describe(Fields<Tracker>& fields) { fields.Optional("placesOnly", &Tracker::placesOnly); }

    bool placesOnly = false;
    int updates = 0;
    int placings = 0;

private:
    void OnCreated() override {
        if (placesOnly)
            PlacesOnlyWhatIsDrawn();
    }
    void Update() override { ++updates; }
    // Keeps the update count as the x position, so the position tells which frame placed the node
    // last: (5, 0) means a placing after the fifth update.
    void LateUpdate() override {
        ++placings;
        GetNode().SetPosition({static_cast<float>(updates), 0});
    }
};

/// Enables another component in its first update.
class Waker final : public Component {
public:
    Ref<Component> target;

private:
    // Empties the target before enabling it, so the component is enabled once and later updates
    // leave it alone.
    void Update() override {
        if (target)
            std::exchange(target, {})->SetEnabled(true);
    }
};

/// Writes its late updates in the diary, until it has written as many as it is given.
class Closer final : public Component {
public:
    std::shared_ptr<Diary> diary;
    std::string word;
    int left = 0;

private:
    // The count falls on each call, even below zero. With 1 left, the first call writes and leaves
    // 0, the second writes nothing and leaves -1.
    void LateUpdate() override {
        if (left-- > 0)
            diary->lines.push_back(word + " late");
    }
};

// Binds the pair that need each other, and a pool that makes its Probes from the fixture's Tag
// template. Ticked gets the Hen its Tick in each frame.
class Coop final : public Installer {
    void InstallBindings(Context& context) override {
        context.Bind<Hen>().Ticked();
        context.Bind<Rooster>();
        context.Bind<Pool<Probe>>(Template<Probe>{"Tag"});
    }
};

// Lets the scenes name these three as elements. Waker, Closer and Badge are not listed; the tests
// add them in code.
const RegisterComponent<Probe, Coop, Tracker> REGISTERED;

class SceneTest : public EngineTest {
protected:
    // Tag hands its word parameter to its Probe, "tag" if none is given. Children written inside a
    // use of the template go into Body, its slot.
    SceneTest() {
        Root().BindInstance(diary);
        AddContent("templates/Tag.xml", R"(
            <Node size="100 40" slot="Body">
              <Param name="word" default="tag"/>
              <Probe word="$word" friends="#Body"/>
              <Node name="Body" anchor="fill" margin="10 5"/>
            </Node>)");
    }

    // Unless a test names its scene the file is Test.xml, the name the fault messages are checked
    // for. Scenes loaded side by side need names of their own.
    Ref<Scene> Load(std::string_view xml, const std::string& name = "Test") {
        AddContent("scenes/" + name + ".xml", xml);
        return stage->Load(name);
    }

    std::shared_ptr<Diary> diary = std::make_shared<Diary>();
};

TEST_F(SceneTest, ComponentsLiveThroughTheirStepsInOrder) {
    const auto scene = Load(
        R"(<Node name="A"><Probe word="a"/><Node name="B" active="false"><Probe word="b"/></Node></Node>)");
    Step();
    // b stands under an inactive node, so it is created with the scene but neither enabled nor
    // started.
    EXPECT_THAT(diary->Take(), ElementsAre("a created", "b created", "a enabled", "a started", "a updated"));

    const Ref<Node> b = scene->FindNode("B");
    b->SetActive(true);
    const CancellationToken active = b->Get<Probe>()->ActiveToken();
    scene->FindNode("A")->Destroy();
    // Destroy disables the whole branch at once, parent first, and empties the references to it.
    // OnDestroy comes only with the next Step.
    EXPECT_THAT(diary->Take(), ElementsAre("b enabled", "a disabled", "b disabled"));
    EXPECT_TRUE(!b && active.IsCancelled() && scene->Roots().empty());
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("a destroyed", "b destroyed"));
    EXPECT_THROW(b->Name(), MissingReference);
}

// A component starts in the first frame in which it is live, however long it has stood on the list of those
// to start: here one disabled before its first frame and enabled again in the middle of it, behind one that
// has started and before one added later.
TEST_F(SceneTest, AComponentThatCameBackToLifeOnTheListStillStartsFirst) {
    const auto scene = Load(R"(<Node><Node name="A"><Probe word="a"/></Node>
                                     <Node name="B"><Probe word="b"/></Node></Node>)");
    const Ref<Probe> b = scene->FindNode("B")->Get<Probe>();
    b->SetEnabled(false);
    scene->FindNode("A")->Add<Waker>()->target = b;
    diary->Take();

    Step();
    // The Waker enables b in the middle of the frame's updates, so b gets its "enabled" at once
    // but neither Start nor Update before the next Step.
    EXPECT_THAT(diary->Take(), ElementsAre("a started", "a updated", "b enabled"));
    scene->FindNode("A")->CreateChild("C")->Add<Probe>()->word = "c";
    diary->Take();
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("b started", "c started", "a updated", "b updated", "c updated"));
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("a updated", "b updated", "c updated"));
}

// Late updates come in the order of enabling, among components that only update, and end for one that is
// disabled or has none, while the others go on; one enabled again comes last.
TEST_F(SceneTest, LateUpdatesKeepTheirOrderAsOthersLeaveAndComeBack) {
    const auto scene = Load(R"(<Node><Probe word="p"/></Node>)");
    const Ref<Node> root = scene->Roots().front();
    std::vector<Ref<Closer>> closers;
    for (const auto& [word, left] : std::vector<std::pair<std::string, int>>{{"x", 9}, {"y", 1}, {"z", 9}}) {
        closers.push_back(root->CreateChild(word)->Add<Closer>());
        closers.back()->diary = diary;
        closers.back()->word = word;
        closers.back()->left = left;
    }
    diary->Take();
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("p started", "p updated", "x late", "y late", "z late"));
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("p updated", "x late", "z late"));
    closers[0]->SetEnabled(false);
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("p updated", "z late"));
    closers[0]->SetEnabled(true);
    Step();
    EXPECT_THAT(diary->Take(), ElementsAre("p updated", "z late", "x late"));
}

// Minimised, nothing is drawn: what only places the drawing waits, and everything else goes on. The first
// frame after the window comes back places it again, before that frame is drawn.
TEST_F(SceneTest, WhatOnlyPlacesTheDrawingWaitsWhileTheWindowIsMinimised) {
    const auto scene = Load(R"(<Node><Node name="Tip"><Tracker placesOnly="true"/></Node>
                                     <Node name="Fish"><Tracker/></Node></Node>)");
    const Ref<Tracker> tip = scene->FindNode("Tip")->Get<Tracker>();
    const Ref<Tracker> fish = scene->FindNode("Fish")->Get<Tracker>();
    Step();
    EXPECT_EQ(tip->placings, 1);

    loop.OnPause.Raise(true);
    EXPECT_TRUE(stage->IsMinimised());
    Step(3);
    EXPECT_EQ(tip->updates, 4);
    EXPECT_EQ(tip->placings, 1);
    EXPECT_EQ(tip->GetNode().Position(), Vec2(1, 0));
    EXPECT_EQ(fish->placings, 4);

    loop.OnPause.Raise(false);
    Step();
    EXPECT_EQ(tip->placings, 2);
    // The updates went 1, then 4 while minimised, then 5. An x of 5 shows that the first placing
    // after the pause ran behind that frame's Update.
    EXPECT_EQ(tip->GetNode().Position(), Vec2(5, 0));
    EXPECT_EQ(fish->placings, 5);
}

// What a search of a node's parents finds stays as long as the count of changes to the tree does, and every
// change that can alter it moves the count; moving, showing and sizing a node do not.
TEST_F(SceneTest, ASearchOfTheParentsChangesOnlyWithTheCountOfChangesToTheTree) {
    const auto scene = Load(R"(<Node name="Top"><Probe word="top"/>
                                 <Node name="Middle"><Node name="Leaf"/></Node></Node>
                               <Node name="Aside"/>)");
    Step();
    const Ref<Node> leaf = scene->FindNode("Leaf");
    const auto found = [&] { return leaf->GetInParents<Probe>() ? leaf->GetInParents<Probe>()->word : ""; };
    struct Case {
        const char* change;
        std::function<void()> make;
        bool counted;
        std::string finds;
    };
    // The cases run in order on one scene and build on each other: the Probe added to Middle is
    // the one ended next, and Middle is put back under Top after standing under Aside, which has
    // no Probe.
    const std::vector<Case> cases{
        {"a move", [&] { scene->FindNode("Top")->SetPosition({40, 8}); }, false, "top"},
        {"a new size", [&] { scene->FindNode("Middle")->SetSize({30, 20}); }, false, "top"},
        {"hidden", [&] { scene->FindNode("Middle")->SetActive(false); }, false, "top"},
        {"a component added", [&] { scene->FindNode("Middle")->Add<Probe>()->word = "middle"; }, true,
         "middle"},
        {"that component ended", [&] { scene->FindNode("Middle")->Get<Probe>()->Destroy(); }, true, "top"},
        {"put elsewhere", [&] { scene->FindNode("Middle")->SetParent(scene->FindNode("Aside")); }, true, ""},
        {"put back", [&] { scene->FindNode("Middle")->SetParent(scene->FindNode("Top")); }, true, "top"},
    };
    for (const Case& one : cases) {
        const uint64_t before = Node::StructureChanges();
        one.make();
        // Checks both ways: a count that failed to move would leave a remembered search stale, and
        // one that moved for a new position would discard it needlessly.
        EXPECT_EQ(Node::StructureChanges() != before, one.counted) << one.change;
        EXPECT_EQ(found(), one.finds) << one.change;
    }
    // Ended, and let go of at the end of the frame, nodes change the count, each time.
    uint64_t before = Node::StructureChanges();
    scene->FindNode("Top")->Destroy();
    EXPECT_NE(Node::StructureChanges(), before);
    before = Node::StructureChanges();
    Step();
    EXPECT_NE(Node::StructureChanges(), before);
}

namespace pond {
struct Clash final : Component {};
} // namespace pond
namespace shore {
struct Clash final : Component {};
} // namespace shore

TEST_F(SceneTest, ASecondKindOfComponentUnderOneNameIsRefusedAndBothAreNamed) {
    const auto made = []() -> std::shared_ptr<Component> { return std::make_shared<pond::Clash>(); };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ComponentType::Register({"SceneTestClash", &typeid(pond::Clash), made, nullptr}));
    EXPECT_FALSE(ComponentType::Register({"SceneTestClash", &typeid(shore::Clash), made, nullptr}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("SceneTestClash"));
    // The closing "and" fixes the order, the kind registered first being named first. The unnamed
    // namespace around both types is left out of the expected text.
    EXPECT_THAT(said, HasSubstr("pond::Clash and "));
    EXPECT_THAT(said, HasSubstr("shore::Clash"));
    EXPECT_EQ(ComponentType::Find("SceneTestClash")->type, &typeid(pond::Clash));
    EXPECT_EQ(ComponentType::Find(typeid(shore::Clash)), nullptr);
}

TEST_F(SceneTest, TemplatesTakeParametersChildrenAndOverrides) {
    const auto scene = Load(R"(
        <Scene>
          <Node name="One" from="Tag" word="one" size="200 40"><Node name="Guest"/></Node>
          <Node name="Two" from="Tag">
            <Probe friends="#Body #One/Body"><point>1 2</point><point x="3" y="4"/></Probe>
            <In path="Body" margin="0"/>
          </Node>
        </Scene>)");
    const auto one = scene->FindNode("One"), two = scene->FindNode("Two");
    EXPECT_EQ(one->Get<Probe>()->word, "one");
    EXPECT_EQ(scene->FindNode("Guest")->Path(), "One/Body/Guest");
    // The margin is taken from both sides: 200 - 2 * 10 = 180 and 40 - 2 * 5 = 30. Two overrides
    // the margin with 0, so its Body has the template's full 100 by 40.
    EXPECT_EQ(one->Find("Body")->Size(), Vec2(180, 30));
    EXPECT_EQ(two->Find("Body")->Size(), Vec2(100, 40));
    // The Probe element in Two changes the template's Probe instead of adding a second, which is
    // why it may leave out the required word.
    ASSERT_EQ(two->GetAll<Probe>().size(), 1u);
    EXPECT_TRUE(two->Get<Probe>()->friends == (std::vector{two->Find("Body"), one->Find("Body")}));
    EXPECT_THAT(two->Get<Probe>()->points, ElementsAre(Vec2(1, 2), Vec2(3, 4)));
}

TEST_F(SceneTest, AFaultNamesItsFileAndLineAndLeavesNothing) {
    AddContent("templates/Loop.xml", R"(<Node><Node from="Loop"/></Node>)");
    const std::pair<const char*, const char*> cases[] = {
        {"<Node>\n<Node>\n</Node", "Test.xml:3: "},
        {"<Node>\n<Kettle/></Node>", "Test.xml:2: unknown component 'Kettle'"},
        {"<Node>\n<Probe word='a' wrod='b'/></Node>", "Test.xml:2: unknown field 'wrod'"},
        {"<Node>\n\n<Probe/></Node>", "Test.xml:3: the field 'word' is required"},
        {"<Node>\n<Probe word='a' friends='#Nobody'/></Node>",
         "Test.xml:2: 'friends': there is no node #Nobody"},
        {"<Node>\n<Node pos='left'/></Node>", "Test.xml:2: 'pos': expected a number"},
        {"<Node from='Tga'/>", "Test.xml:1: there is no template 'Tga'"},
        {"<Node from='Loop'/>", "Loop.xml:1: the template 'Loop' includes itself"},
    };
    for (const auto& [xml, message] : cases)
        EXPECT_THAT([&] { Load(xml); }, ThrowsMessage<ContentError>(HasSubstr(message)));
    // None of the eight refused scenes stays on the stage. The empty diary shows that no Probe
    // reached OnCreated, not even the one whose only fault was its reference to #Nobody.
    EXPECT_EQ(stage->Scenes().size(), 1u);
    EXPECT_TRUE(diary->lines.empty());
}

TEST_F(SceneTest, ANamedContextServesLaterScenesAndTakesThemWithIt) {
    // Game is loaded first, since View finds the Hen in its context. Fader names the application
    // as its parent and so stands outside the game, where Hen is not bound.
    const auto game = Load(R"(<Scene context="game"><Node><Coop/></Node></Scene>)", "Game");
    const auto view = Load("<Node/>", "View");
    const auto fader = Load(R"(<Scene parent="application"><Node/></Scene>)", "Fader");
    const Ref<Hen> hen = view->Resolve<Hen>();
    Step(2);
    EXPECT_TRUE(hen->sawWholeCycle);
    EXPECT_EQ(hen->ticks, 2);
    EXPECT_THAT([&] { fader->Create<Rooster>(); },
                ThrowsMessage<BindingError>("Nothing is bound to Hen, which Rooster needs"));

    const auto pool = game->Resolve<Pool<Probe>>();
    // The guest comes from the game's pool but hangs under a node of Fader, so the unloading below
    // can show that it ends with its pool and not with its parent.
    const auto guest = pool->CreateUnder(fader->Roots()[0], "guest");
    EXPECT_THAT(diary->Take(), ElementsAre("guest created", "guest enabled"));
    pool->Despawn(guest);
    EXPECT_THROW(pool->Despawn(guest), std::logic_error);
    // The same component is handed out again. A second entry for it in the pool would let two
    // later spawns share it.
    EXPECT_TRUE(pool->Spawn() == guest);

    const std::weak_ptr<Hen> watch = hen.Lock();
    Await(Stage::UnloadAsync(game));
    EXPECT_TRUE(!view && !guest && watch.expired());
    EXPECT_TRUE(fader->Roots()[0]->Children().empty());
}

TEST_F(SceneTest, ANodeKeepsItsPlaceInTheWorldUnderAMirroredTurnedParent) {
    const auto scene = Load(
        R"(<Scene><Node name="P" pos="5 1" rotation="90" scale="-2 2"/><Node name="C" pos="3 4" rotation="30"/></Scene>)");
    const auto child = scene->FindNode("C");
    const Vec2 tip = child->LocalToWorld({1, 0});
    // The parent's negative x scale reverses the sense of rotation, so the plain difference 30 -
    // 90 = -60 would turn the child the wrong way. Position and Rotation still read as before the
    // move.
    child->SetParent(scene->FindNode("P"), Keep::World);
    EXPECT_LT(glm::distance(child->Position(), {3, 4}), 1e-4f);
    EXPECT_LT(glm::distance(child->LocalToWorld({1, 0}), tip), 1e-4f);
    EXPECT_NEAR(child->Rotation(), 30, 1e-3f);
}

/// A picture of a kind of its own, as a game's screens make them.
class Badge final : public Image {};

TEST_F(SceneTest, ASearchForAKindOfComponentFindsItAmongEverySort) {
    // Each kind is told apart its own way: by what it is to the drawing, the screens or the world, and by
    // its type where nothing derives from it. A search must find the same as a cast would.
    const auto scene = Load(R"(<Node name="Thing"><Probe word="probe"/></Node>)");
    Node& thing = *scene->FindNode("Thing");
    const Ref<KeepClear> gone = thing.Add<KeepClear>();
    // No frame runs in this test, so the ended component has not been let go of yet. The next
    // KeepClear is added behind it, and a search has to step over the first to reach it.
    gone->Destroy();
    const Ref<KeepClear> area = thing.Add<KeepClear>();
    const Ref<Badge> badge = thing.Add<Badge>();
    const Ref<SpriteRenderer> sprite = thing.Add<SpriteRenderer>();
    const Ref<BoxCollider> box = thing.Add<BoxCollider>();
    EXPECT_TRUE(thing.Get<KeepClear>() == area) << "past the one that has ended";
    EXPECT_TRUE(thing.Get<Badge>() == badge);
    EXPECT_TRUE(thing.Get<Image>() == badge) << "a kind found by the class it derives from";
    EXPECT_TRUE(thing.Get<Graphic>() == badge);
    EXPECT_FALSE(thing.Get<Label>()) << "another graphic";
    EXPECT_TRUE(thing.Get<SpriteRenderer>() == sprite);
    EXPECT_TRUE(thing.Get<Renderer>() == sprite);
    EXPECT_FALSE(thing.Get<Canvas>()) << "another renderer";
    EXPECT_TRUE(thing.Get<BoxCollider>() == box);
    EXPECT_TRUE(thing.Get<Collider>() == box);
    EXPECT_EQ(thing.Get<Probe>()->word, "probe");
    EXPECT_EQ(thing.GetAll<KeepClear>().size(), 1u);
}

} // namespace
