// Times the updating and queueing of a thousand swimming creatures, all on screen, of every species and
// age. Exits with 1 when they are over budget; that only means something in the release build.
//
//     fish-benchmark [COUNT] [--digest] [--frames FRAMES] [--threads THREADS]
//
// times another number of them, against a budget of the same share a creature. With `--digest` it times
// nothing and prints a digest of every frame's queued triangles and batches, so that two builds can be
// shown to draw the same thing bit for bit. `--frames` times fewer or more frames after the warm-up, for
// a profiler that runs the program many times slower. `--threads` sets how many threads besides the main one
// pose the swimmers ahead of queueing them (0 for none); by default, as many as the game takes.

#include "engine/animation/rig/RigRenderer.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"

#include <ctime>

using namespace engine;

namespace {

constexpr int FISH = 1000;
constexpr int WARM_UP_FRAMES = 120;
constexpr int FRAMES = 600;
constexpr double BUDGET_MS = 4;
constexpr size_t BUDGET_BATCHES = 10;
constexpr Vec2 POND{26, 14};

/// Swims to and fro, and turns at the banks as the game's creatures do.
class Swimmer final : public Component {
public:
    explicit Swimmer(Ref<Rig> rig) : _rig(std::move(rig)) {}

private:
    void Update() override {
        Node& node = GetNode();
        _age += Time::Delta();
        const float facing = node.LocalScale().x;
        const float pitch = 15 * std::sin(_age);
        node.SetLocalPosition(node.LocalPosition() + Rotated({facing * _speed * Time::Delta(), 0}, pitch));
        node.SetLocalRotation(pitch);
        // The bank first: a turn that has ended is looked at only there, so that a crowd does not read
        // each swimmer's last turn every frame.
        if (node.LocalPosition().x * facing > POND.x && _turn.IsDone())
            _turn = Turn();
    }

    Task<> Turn() {
        co_await _rig->PlayOnce("Turn");
        GetNode().SetLocalScale(GetNode().LocalScale() * Vec2(-1, 1));
        co_await _rig->PlayOnce("Turn_Rev");
        _rig->Play("Swim", true);
    }

    Ref<Rig> _rig;
    Task<> _turn;
    float _speed = Random::Range(2.0f, 5.0f);
    float _age = Random::Range(0.0f, 10.0f);
};

void Stock(Scene& scene, int fish) {
    std::vector<RigDataPtr> rigs;
    for (const auto& file : Content::List("rigs", ".xml"))
        if (file.parent_path().filename() == "creatures")
            rigs.push_back(RigData::Load(file.stem()));

    for (int i = 0; i < fish; ++i) {
        const RigDataPtr& data = rigs[Random::Index(rigs.size())];
        const Ref<Node> node = scene.CreateNode("Fish");
        node->SetLocalPosition({Random::Range(-POND.x, POND.x), Random::Range(-POND.y, POND.y)});
        const Ref<RigRenderer> rig = node->Add<RigRenderer>();
        rig->SetData(data, data->skins[Random::Index(data->skins.size())].name);
        rig->SetOrder(i);
        rig->Play("Swim", true)->time = Random::Range(0.0f, 3.0f);
        node->Add<Swimmer>(rig);
    }
}

/// FNV-1a over the bytes of what the renderer is handed.
struct Digest {
    uint64_t value = 14695981039346656037ull;

    template <class Range>
    void Add(const Range& items) {
        for (const std::byte byte : std::as_bytes(std::span(items)))
            value = (value ^ static_cast<uint64_t>(byte)) * 1099511628211ull;
    }
};

/// The frame's batches with those that draw alike and follow one another joined, as one call could draw
/// them with indices of 32 bits, and their indices counted so: the digest is of what is drawn, not of how
/// finely the renderer is handed it.
void AddFrame(Digest& digest, const DrawQueue& queue) {
    std::vector<DrawQueue::Batch> joined;
    std::vector<uint32_t> indices;
    for (const DrawQueue::Batch& batch : queue.Batches()) {
        const bool joins = !joined.empty() && joined.back().page == batch.page &&
                           joined.back().blend == batch.blend && joined.back().opaque == batch.opaque &&
                           joined.back().clip == batch.clip;
        if (joins) {
            joined.back().vertexCount += batch.vertexCount;
            joined.back().indexCount += batch.indexCount;
        } else {
            joined.push_back(batch);
        }
        const uint32_t from = batch.firstVertex - joined.back().firstVertex;
        for (const uint16_t index : queue.Indices().subspan(batch.firstIndex, batch.indexCount))
            indices.push_back(from + index);
    }
    digest.Add(queue.Vertices());
    digest.Add(indices);
    for (const DrawQueue::Batch& batch : joined) {
        const std::array<float, 4> clip{batch.clip.min.x, batch.clip.min.y, batch.clip.max.x,
                                        batch.clip.max.y};
        const std::array<uint32_t, 7> fields{batch.page,        static_cast<uint32_t>(batch.blend),
                                             batch.opaque,      batch.firstVertex,
                                             batch.vertexCount, batch.firstIndex,
                                             batch.indexCount};
        digest.Add(clip);
        digest.Add(fields);
    }
}

} // namespace

int main(int count, char** arguments) try {
    std::vector<std::string_view> words(arguments + 1, arguments + count);
    const bool digesting = std::erase(words, "--digest") > 0;
    const auto number = [&](std::string_view name, int otherwise) {
        const auto option = std::ranges::find(words, name);
        if (option == words.end())
            return otherwise;
        if (option + 1 == words.end())
            throw std::invalid_argument(fmt::format("{} needs a number", name));
        const int value = std::stoi(std::string(option[1]));
        words.erase(option, option + 2);
        return value;
    };
    const int frames = number("--frames", FRAMES);
    const int threads = number("--threads", -1);
    const int fish = words.empty() ? FISH : std::stoi(std::string(words.front()));
    if (fish < 1 || frames < 1 || threads < -1 || words.size() > 1)
        throw std::invalid_argument(
            "usage: fish-benchmark [COUNT] [--digest] [--frames FRAMES] [--threads THREADS]");
    WindowOptions options;
    options.size = {1920, 1080};
    options.offscreen = true;
    options.drawingThreads = threads;
    Application application(options);
    Random::Seed(1);
    Scene& scene = application.GetStage().Root();
    scene.CreateNode("Camera")->Add<Camera>()->SetOrthographicSize(16);
    Stock(scene, fish);

    std::vector<double> times;
    // The main thread's own processor time, which the frame cannot go below however many cores help it.
    std::vector<double> mainTimes;
    // Of the frame, the update alone: the rest is queueing its drawing.
    std::vector<double> updateTimes;
    const auto mainThreadTime = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    size_t batches = 0;
    bool overBatches = false;
    Digest digest;
    for (int frame = -WARM_UP_FRAMES; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = mainThreadTime();
        application.Step();
        const auto updated = std::chrono::steady_clock::now();
        const DrawQueue& queue = application.Queue();
        batches = std::max(batches, queue.Batches().size());
        // A batch draws from at most so many vertices, and a crowd that has more is drawn in as many more.
        overBatches = overBatches || queue.Batches().size() >
                                         BUDGET_BATCHES + queue.Vertices().size() / DrawQueue::MOST_VERTICES;
        if (digesting)
            AddFrame(digest, queue);
        if (frame >= 0) {
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            mainTimes.push_back(mainThreadTime() - mainStart);
            updateTimes.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
        }
    }

    if (digesting) {
        fmt::print("{} fish over {} frames: digest {:016x}\n", fish, WARM_UP_FRAMES + frames, digest.value);
        return 0;
    }
    std::ranges::sort(times);
    std::ranges::sort(mainTimes);
    std::ranges::sort(updateTimes);
    const double median = times[times.size() / 2];
    fmt::print(
        "{} fish: {:.2f} ms a frame (best {:.2f}, 99th percentile {:.2f}), {} batches; the main thread's "
        "processor time {:.2f} ms a frame, the update {:.2f} ms of it\n",
        fish, median, times.front(), times[times.size() * 99 / 100], batches, mainTimes[mainTimes.size() / 2],
        updateTimes[updateTimes.size() / 2]);
    return median <= BUDGET_MS * fish / FISH && !overBatches ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "fish-benchmark: {}\n", error.what());
    return 2;
}
