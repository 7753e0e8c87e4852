#include "driver/Trials.h"

#include "driver/View.h"
#include "engine/render/Screen.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace driver {
namespace {

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time of this thread alone, which a busy machine does not stretch as it does the wall's.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, size_t percent) {
    std::ranges::sort(values);
    return std::round(values.at((values.size() - 1) * percent / 100) * 1000) / 1000;
}

double Rounded(double value, int places) {
    const double scale = std::pow(10, places);
    return std::round(value * scale) / scale;
}

double ResidentMegabytes() {
    int64_t totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return Rounded(static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / (1 << 20), 1);
}

/// The processor time of every thread of the process, the server's and the renderer's among them.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Where a sweep leaves what it read, so that the reading is not left out.
volatile uint32_t sweptSum = 0;

/// Writes and reads back `bytes`, or as many as the frame's drawing writes at this size (some three screens
/// of pixels), so that the next update finds the caches as a drawn frame leaves them, without the renderer's
/// threads at work beside it.
[[gnu::noinline]] void SweepMemory(size_t bytes) {
    static std::vector<uint32_t> buffer;
    const Vec2Int size = Screen::Size();
    buffer.resize(bytes > 0 ? bytes / sizeof(uint32_t)
                            : static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
    std::ranges::fill(buffer, static_cast<uint32_t>(Time::FrameCount()));
    uint32_t sum = 0;
    for (const uint32_t value : buffer)
        sum += value;
    sweptSum = sum;
}

} // namespace

void PlayAtRandom(Session& session, double seconds, uint64_t seed) {
    session.Step();
    std::mt19937_64 bits(seed + static_cast<uint64_t>(Time::FrameCount()));
    const auto below = [&bits](size_t limit) { return static_cast<int>(bits() % limit); };

    for (const double end = Time::Now() + seconds; Time::Now() < end;) {
        const std::vector<Vec2> pressables = View().Pressables();
        const auto aim = [&] {
            const Vec2Int size = Screen::Size();
            return !pressables.empty() && below(5) > 0 ? pressables[below(pressables.size())]
                                                       : Vec2{below(size.x), below(size.y)};
        };
        const Vec2 point = aim();
        const int choice = below(100);
        if (choice < 55) {
            session.Hold(point, 0);
        } else if (choice < 65) {
            session.Hold(point, 0);
            session.Hold(point, 0);
        } else if (choice < 70) {
            session.Hold(point, 0.8);
        } else if (choice < 88) {
            session.Drag(point, [to = aim()] { return to; });
        } else if (choice < 92) {
            session.MoveMouse(point);
            session.TurnWheel(below(7) - 3);
        } else {
            session.PressKey("Escape");
        }
        session.RunFor(below(40) * Application::FRAME_SECONDS);
    }
}

Json Measure(Session& session, double seconds, MeasureBetween between, size_t sweptBytes) {
    std::vector<double> updates, updateWork, draws;
    size_t batches = 0;
    const double processorBefore = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int frames = std::max(1, RoundToInt(seconds / Application::FRAME_SECONDS)); frames > 0; --frames) {
        const double workBefore = ThreadMilliseconds();
        updates.push_back(Milliseconds([&] { session.Step(); }));
        updateWork.push_back(ThreadMilliseconds() - workBefore);
        if (between == MeasureBetween::Drawing)
            draws.push_back(Milliseconds([&] { batches = std::max(batches, session.App().Draw()); }));
        else if (between == MeasureBetween::Sweep)
            SweepMemory(sweptBytes);
    }
    return Json::MakeObject({
        {"frames", updates.size()},
        {"fish", session.FishCount()},
        {"update_ms_p50", Percentile(updates, 50)},
        {"update_ms_p99", Percentile(updates, 99)},
        // The same without the time that other processes took the core away.
        {"update_cpu_ms_p99", Percentile(updateWork, 99)},
        {"draw_ms_p50", draws.empty() ? 0.0 : Percentile(draws, 50)},
        // The whole process's, its renderer's threads included: the work of a frame, which a busy machine
        // stretches far less than it does the frame's wall time.
        {"processor_ms_per_frame",
         Rounded((ProcessorSeconds() - processorBefore) * 1000 / static_cast<double>(updates.size()), 2)},
        {"batches", batches},
        {"rss_mb", ResidentMegabytes()},
        // As fast as it will go: what the machine could show, were nothing paced.
        {"fps", Rounded(static_cast<double>(updates.size()) /
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        1)},
    });
}

Json MeasureRealTime(Session& session, double seconds) {
    const double processorBefore = ProcessorSeconds();
    const int64_t framesBefore = Time::FrameCount();
    const auto start = std::chrono::steady_clock::now();
    session.RunInRealTime(seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto frames = Time::FrameCount() - framesBefore;
    return Json::MakeObject({
        {"frames", frames},
        {"fps", Rounded(static_cast<double>(frames) / wall, 1)},
        {"cpu_percent", Rounded((ProcessorSeconds() - processorBefore) / wall * 100, 2)},
    });
}

Json ReportLap(Session& session, const std::string& name) {
    const Lap lap = session.TakeLap();
    return Json::MakeObject({
        {"lap", name},
        {"seconds", Rounded(lap.seconds, 3)},
        {"frames", lap.frames},
        {"longest_frame_ms", Rounded(lap.longestFrameMs, 2)},
        {"longest_drawn_frame_ms", Rounded(lap.longestDrawnFrameMs, 2)},
        {"saving_frames", lap.savingFrames},
        {"longest_saving_frame_ms", Rounded(lap.longestSavingFrameMs, 2)},
        {"rss_mb", ResidentMegabytes()},
    });
}

} // namespace driver
