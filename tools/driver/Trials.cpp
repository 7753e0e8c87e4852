#include "driver/Trials.h"

#include "driver/View.h"
#include "engine/render/Screen.h"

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

double Percentile(std::vector<double> values, size_t percent) {
    std::ranges::sort(values);
    return std::round(values.at((values.size() - 1) * percent / 100) * 1000) / 1000;
}

int64_t ResidentMegabytes() {
    int64_t totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) >> 20;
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

Json Measure(Session& session, double seconds) {
    std::vector<double> updates, draws;
    size_t batches = 0;
    for (int frames = std::max(1, RoundToInt(seconds / Application::FRAME_SECONDS)); frames > 0; --frames) {
        updates.push_back(Milliseconds([&] { session.Step(); }));
        draws.push_back(Milliseconds([&] { batches = std::max(batches, session.App().Draw()); }));
    }
    return Json::MakeObject({
        {"frames", updates.size()},
        {"fish", session.FishCount()},
        {"update_ms_p50", Percentile(updates, 50)},
        {"update_ms_p99", Percentile(updates, 99)},
        {"draw_ms_p50", Percentile(draws, 50)},
        {"batches", batches},
        {"rss_mb", ResidentMegabytes()},
    });
}

} // namespace driver
