#include "engine/animation/Tweens.h"
#include "engine/animation/rig/RigGraphic.h"
#include "engine/animation/rig/RigRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/StageDrawing.h"
#include "engine/task/WorkerThreads.h"
#include "engine/ui/CanvasGroup.h"
#include "support/DrawingTest.h"

#include <atomic>

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

MATCHER_P2(IsAt, x, y, "") {
    return glm::distance(arg, Vec2(x, y)) < 0.05f;
}

/// A bar four units long and one thick, on three bones.
class RigTest : public DrawingTest {
protected:
    RigTest() {
        for (const std::string colour : {"red", "blue"})
            AddContent(
                "art/TestRig/" + colour + ".svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><rect width="400" height="100" fill=")" +
                    colour + R"("/></svg>)");
        AddContent("rigs/TestBar.xml", R"(<Rig>
            <Bone name="root"/><Bone name="elbow" parent="root" at="2 0" ownScale="true"/><Bone name="tip" parent="elbow" at="4 0"/>
            <Part name="bar" bones="root elbow tip" sprite="TestRig/red" at="2 0"/>
            <Skin name="Red"/>
            <Skin name="Blue"><Picture part="bar" sprite="TestRig/blue"/><Pivot bone="tip" at="3 0"/></Skin>
            <Animation name="Bend" blend="0"><Rotate bone="elbow" ease="Linear" keys="0: 0; 1: 90"/></Animation>
            <Animation name="Shrink" length="1" blend="0.5"><Scale bone="root" keys="0: 0.5"/></Animation>
          </Rig>)");
        AddContent("scenes/TestBar.xml", R"(<Scene><Node name="Eye"><Camera size="5"/></Node>
            <Node name="Bar"><RigRenderer rig="TestBar"/></Node></Scene>)");
        rig = stage->Load("TestBar")->Find<RigRenderer>();
    }

    Vec2 Tip() const { return rig->BoneWorldPosition(*rig->Data()->FindBone("tip")); }

    Ref<RigRenderer> rig;
};

TEST_F(RigTest, BendsItsPictureInTheSkinThatItWears) {
    EXPECT_EQ(ColourAt(Shoot(), 170, 100), "#FF0000");
    // Asked for at rest, the bounds are not kept once the pose has changed.
    const Rect rest = rig->PoseBounds();
    rig->SetSkin("Blue");
    Await(rig->PlayOnce("Bend"));
    const Bitmap bent = Shoot();
    EXPECT_EQ(ColourAt(bent, 170, 100), "#000000");
    EXPECT_EQ(ColourAt(bent, 140, 130), "#0000FF");
    EXPECT_THAT(Tip(), IsAt(2, 1));
    EXPECT_THAT(rig->PoseBounds().max, IsAt(2.5f, 2));
    EXPECT_NE(rig->PoseBounds(), rest);
}

TEST_F(RigTest, OnAScreenItFillsItsRectanglePlaysAndFadesWithItsGroup) {
    rig->GetNode().Destroy();
    AddContent("scenes/TestCard.xml", R"(<Node name="Card"><Canvas/><CanvasGroup/>
        <Node name="Bar" anchor="fill"><RigGraphic rig="TestBar" skin="Blue"/></Node></Node>)");
    const Ref<Scene> card = stage->Load("TestCard");
    Step();
    EXPECT_EQ(ColourAt(Shoot(), 5, 100), "#0000FF");
    EXPECT_EQ(ColourAt(Shoot(), 100, 170), "#000000");
    Await(card->Find<Rig>()->PlayOnce("Bend"));
    EXPECT_EQ(ColourAt(Shoot(), 100, 170), "#0000FF");
    Await(Tweens::Fade(card->Find<CanvasGroup>(), 0, 0.1f).AsTask());
    EXPECT_EQ(ColourAt(Shoot(), 5, 100), "#000000");
}

TEST_F(RigTest, BlendsFromTheOldPoseWithoutAJump) {
    Await(rig->PlayOnce("Bend"));
    rig->Play("Shrink", true);
    EXPECT_THAT(Tip(), IsAt(2, 2));
    RunFor(0.6);
    // The root's scale moves the elbow, but does not shorten what comes after it.
    EXPECT_THAT(Tip(), IsAt(3, 0));
}

/// What a new track blends from is the pose that showed last, even where its track was moved on since,
/// and a pose that nothing has shown yet is the one its track stands at.
TEST_F(RigTest, ASwitchBlendsFromThePoseAsItShowed) {
    const RigTrackPtr bend = rig->Play("Bend", true);
    bend->time = 0.5f;
    const Vec2 shown = Tip();
    bend->time = 0.9f;
    rig->Play("Shrink", true);
    EXPECT_EQ(Tip(), shown);

    const RigTrackPtr again = rig->Play("Bend", true);
    again->time = 0.2f;
    RunFor(0.1);
    const float angle = glm::radians(90 * again->time);
    rig->Play("Shrink", true);
    EXPECT_THAT(Tip(), IsAt(2 + 2 * std::cos(angle), 2 * std::sin(angle)));
}

TEST_F(RigTest, TracksQueueReverseAndFreeze) {
    std::string heard;
    const RigTrackPtr backwards = rig->Play("Bend", false);
    backwards->reverse = true;
    backwards->OnComplete.Add(&*rig, [&] { heard += "complete "; });
    backwards->OnInterrupt.Add(&*rig, [&] { heard += "interrupt "; });
    EXPECT_THAT(Tip(), IsAt(2, 2));
    rig->Queue("Shrink", false);
    rig->Queue("", false);

    backwards->speed = 0;
    RunFor(2);
    EXPECT_EQ(heard, "");
    backwards->speed = 2;
    RunFor(0.6);
    EXPECT_EQ(heard, "complete interrupt ");
    EXPECT_EQ(rig->CurrentName(), "Shrink");
    RunFor(1);
    EXPECT_THAT(Tip(), IsAt(4, 0));
}

TEST_F(RigTest, AWaitIsCancelledByAnInterruptionItsTokenOrTheRigsEnd) {
    const CancellationSource source;
    const std::function<void()> causes[] = {[&] { rig->Play("Shrink", true); },
                                            [&] { rig->SetData(rig->Data()); }, [&] { source.Cancel(); }};
    for (const auto& cause : causes) {
        const Task<> wait = rig->PlayOnce("Bend", 1, source.Token());
        cause();
        EXPECT_THROW(Await(wait, 0.1), Cancelled);
    }
    const Task<> wait = rig->PlayOnce("Bend");
    const auto kept = rig.Lock();
    rig->GetNode().Destroy();
    EXPECT_THROW(Await(wait, 0.1), Cancelled);
}

/// A pose is laid out for its rig: one that wears another rig, larger in every way, and then its first
/// again, poses each as a rig would that never wore another.
TEST_F(RigTest, APoseThatChangesRigPosesAsAFreshOne) {
    AddContent("rigs/TestArm.xml", R"(<Rig>
        <Bone name="root"/><Bone name="upper" parent="root" at="1 0"/><Bone name="lower" parent="upper" at="2 0"/>
        <Bone name="hand" parent="lower" at="3 0" ownScale="true"/>
        <Part name="arm" bones="root upper lower hand" sprite="TestRig/red" at="2 0"/>
        <Part name="glove" bones="hand" sprite="TestRig/blue" at="3.5 0" alpha="0.5"/>
        <Skin name="Plain"/>
        <Animation name="Wave"><Rotate bone="upper" keys="0: 0; 0.5: 40; 1: 0"/>
          <Rotate bone="lower" ease="Linear" keys="0: 0; 1: -60"/><Scale bone="lower" keys="0: 1; 1: 0.5"/>
          <Move bone="hand" keys="0: 0 0; 1: 0.5 0.25"/><Fade part="glove" keys="0: 0.5; 1: 1"/></Animation>
      </Rig>)");
    const RigDataPtr bar = rig->Data();
    const RigDataPtr arm = RigData::Load("TestArm");
    const Ref<Scene> scene = stage->Load("TestBar");
    rig->Play("Bend", true);
    RunFor(0.3);
    for (const RigDataPtr& data : {arm, bar}) {
        SCOPED_TRACE(data->name);
        const Ref<RigRenderer> fresh = scene->CreateNode("Fresh")->Add<RigRenderer>();
        rig->SetData(data);
        fresh->SetData(data);
        const std::string animation = data == arm ? "Wave" : "Bend";
        rig->Play(animation, true)->time = 0.1f;
        fresh->Play(animation, true)->time = 0.1f;
        for (int step = 0; step < 3; ++step) {
            RunFor(0.4);
            EXPECT_EQ(rig->PoseBounds(), fresh->PoseBounds());
            for (size_t bone = 0; bone < data->bones.size(); ++bone)
                EXPECT_EQ(rig->BonePosition(bone), fresh->BonePosition(bone)) << data->bones[bone].name;
        }
    }
}

TEST_F(RigTest, FaultsNameTheirLine) {
    int count = 0;
    for (const std::string fault :
         {R"(<Bone name="a" parent="b"/>)", R"(<Part name="a" bones="root" sprite="No/Such"/>)",
          R"(<Skin name="a"><Picture part="b"/></Skin>)",
          R"(<Animation name="a"><Spin bone="root" keys="0: 1"/></Animation>)"}) {
        const std::string key = fmt::format("TestBad{}", ++count);
        AddContent("rigs/" + key + ".xml", "<Rig><Bone name=\"root\"/>\n" + fault + "</Rig>");
        EXPECT_THAT([&] { RigData::Load(key); }, ThrowsMessage<ContentError>(HasSubstr(key + ".xml:2")))
            << fault;
    }
}

/// A creature is mirrored between its two turning animations, which must not be seen as a jump.
TEST_F(RigTest, EveryCreatureIsNarrowAndCentredWhenItIsMirrored) {
    int skins = 0;
    for (const auto& file : Content::List("rigs", ".xml")) {
        if (file.parent_path().filename() != "creatures")
            continue;
        const RigDataPtr data = RigData::Load(file.stem());
        for (const RigData::Skin& skin : data->skins) {
            SCOPED_TRACE(data->name + " " + skin.name);
            rig->SetData(data, skin.name);
            Await(rig->PlayOnce("Turn", 20));
            const Rect before = rig->PoseBounds();
            rig->Play("Turn_Rev", false);
            EXPECT_EQ(rig->PoseBounds(), before);
            EXPECT_LT(before.Width(), rig->RestBounds().Width() * 0.5f);
            EXPECT_LT(std::abs(before.Centre().x), rig->RestBounds().Width() * 0.08f);
            ++skins;
        }
    }
    EXPECT_GT(skins, 0);
}

namespace {

/// Counts the frames it was asked to prepare for.
class PreparedCount final : public Renderer {
public:
    /// Counts the frames of `watched` in which it was drawn before it was prepared.
    void Draw(DrawQueue& queue) override {
        if (&queue == watched)
            early += count.load() <= draws++ ? 1 : 0;
    }
    void PrepareDraw(const DrawQueue&) override { count.fetch_add(1); }
    bool DrawsAlone() const override { return true; }

    std::atomic<int> count = 0;
    const DrawQueue* watched = nullptr;
    int draws = 0;
    int early = 0;
};

/// What a queue hands the renderer, byte for byte.
std::vector<std::byte> Handed(const DrawQueue& queue) {
    std::vector<std::byte> bytes;
    const auto add = [&](const auto& items) {
        std::ranges::copy(std::as_bytes(std::span(items)), std::back_inserter(bytes));
    };
    add(queue.Vertices());
    add(queue.Indices());
    for (const DrawQueue::Batch& batch : queue.Batches())
        add(std::array<uint32_t, 7>{batch.page, static_cast<uint32_t>(batch.blend), batch.opaque,
                                    batch.firstVertex, batch.vertexCount, batch.firstIndex,
                                    batch.indexCount});
    return bytes;
}

} // namespace

/// A crowd, side by side or all under one node, is posed on other threads ahead of queueing, and the frame
/// is the same to the byte as one queued on the main thread alone: through turns, blends, skins, figures of
/// one picture and of several, silhouettes, a pose kept for those who ask, figures that are hidden or off
/// the screen and figures too large for their art to be placed ahead; and where their art is painted afresh,
/// by something queued before them, after their places on the pages were found. Queued after it, the crowd is
/// queued as each share of it is prepared, and no figure before its share.
TEST_F(RigTest, ACrowdPosedOnOtherThreadsQueuesTheSameFrame) {
    for (const auto [school, growerFirst] :
         {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
        SCOPED_TRACE(std::string(school ? "under one node" : "side by side") +
                     (growerFirst ? ", after a sprite that grows" : ", before it"));
        // Larger every frame, so that the crowd's own art has a new painting each frame: drawn first, after
        // the crowd's paintings were found, or last.
        const Ref<Node> grower = Root().CreateNode("Grower");
        const Ref<SpriteRenderer> growing = grower->Add<SpriteRenderer>();
        growing->SetSprite(Sprites::Get("TestRig/red"));
        const Ref<Node> parent = school ? Root().CreateNode("School") : nullptr;
        const RigDataPtr carp = RigData::Load("Carp_1");
        std::vector<Ref<RigRenderer>> crowd;
        std::vector<Ref<PreparedCount>> counts;
        for (int i = 0; i < 300; ++i) {
            const Ref<Node> node = parent ? parent->CreateChild("Bar") : Root().CreateNode("Bar");
            node->SetLocalPosition({i % 20 * 0.5f - 5, i / 20 * 0.7f - 5});
            node->SetLocalRotation(static_cast<float>(i * 7 % 360));
            const Ref<RigRenderer> bar = node->Add<RigRenderer>();
            bar->SetOrder(i % 5);
            if (i % 4 == 1) {
                // A figure of several pictures, some of which fade.
                bar->SetData(carp);
                bar->Play("Swim", true)->time = i * 0.02f;
            } else {
                bar->SetData(rig->Data(), i % 3 == 0 ? "Blue" : "Red");
            }
            if (i % 2 == 0)
                bar->Play(i % 4 == 0 ? "Bend" : "Shrink", true)->time = i * 0.01f;
            if (i % 13 == 0)
                bar->PoseBounds();
            if (i % 17 == 3)
                bar->SetFlat(true);
            // Large enough on the screen that its art is left to the queue to place.
            if (i % 50 == 8)
                node->SetLocalScale(Vec2(40));
            counts.push_back(node->Add<PreparedCount>());
            counts.back()->watched = &queue;
            if (i % 7 == 0)
                node->SetActive(false);
            if (i % 11 == 0)
                counts.back()->SetEnabled(false);
            crowd.push_back(bar);
        }
        if (!growerFirst)
            grower->SetAsLastSibling();
        WorkerThreads workers(3);
        DrawQueue alone(window.Pages());
        for (int frame = 0; frame < 6; ++frame) {
            growing->SetSize(Vec2(4, 1) * static_cast<float>(1 << frame));
            Step();
            if (frame == 2) {
                // A switch blends from the pose that was drawn.
                for (size_t i = 0; i < crowd.size(); i += 3)
                    crowd[i]->Play(crowd[i]->HasAnimation("Bend") ? "Bend" : "Turn", false);
            }
            // Either may go first: working the pose out ahead leaves what the rig shows as it was.
            if (frame % 2 == 0) {
                QueueStage(*stage, alone);
                QueueStage(*stage, queue, &workers);
            } else {
                QueueStage(*stage, queue, &workers);
                QueueStage(*stage, alone);
            }
            EXPECT_FALSE(queue.Vertices().empty());
            EXPECT_EQ(Handed(queue), Handed(alone)) << "frame " << frame;
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_EQ(counts[i]->count.load(), i % 7 == 0 || i % 11 == 0 ? 0 : 6) << i;
            EXPECT_EQ(counts[i]->early, 0) << i;
        }
        grower->Destroy();
        if (parent)
            parent->Destroy();
        else
            for (const Ref<RigRenderer>& bar : crowd)
                bar->GetNode().Destroy();
        Step();
    }
}
