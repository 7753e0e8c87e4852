/*
 * Gives each test a repeatable world and takes it down afterwards: a fixed clock, seeded chance, a
 * captured log and a temporary folder. RunFor and RunUntil advance through Step, so their frames
 * get the same file flush and the same hook.
 */
#include "support/EngineTest.h"

#include "engine/io/Files.h"
#include "engine/render/Screen.h"

#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

EngineTest::EngineTest() {
    std::string pattern = fs::temp_directory_path() / "reedmere-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make " + pattern);
    // mkdtemp has replaced the X's in place, so the string now holds the real folder name.
    _tempDir = pattern;

    Clock::Set(Clock::TimePoint(std::chrono::seconds(START_TIME)));
    Random::Seed(1);
    // A test that sets the screen's size for itself leaves the next one the screen of a new window.
    Screen::Set({1280, 720});
    Log::SetEcho(Log::Echo::Nothing);
    // Subscribing before the stage is made keeps the lines that making it logs.
    _logging = Log::OnLine().Subscribe([this](const LogLine& line) { log.push_back(line); });
    stage.emplace();
}

EngineTest::~EngineTest() {
    // The stage goes first, so that exceptions logged while it ends still reach the check below.
    stage.reset();
    EXPECT_THAT(TakeExceptions(), testing::IsEmpty());
    // The min matters because a span may not be asked for more elements than it holds.
    if (HasFailure())
        for (const LogLine& line : std::span(log).last(std::min<size_t>(log.size(), 30)))
            fmt::print("[{}] {}\n", EnumName(line.type), line.text.substr(0, 300));
    Content::Reset();
    Files::FinishWriting();
    std::error_code ignored;
    fs::remove_all(_tempDir, ignored);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // As the driver does, so that what a background write answers comes in the same frame each run.
        Files::FinishWriting();
        if (beforeFrame)
            beforeFrame();
        loop.Step(FRAME);
    }
}

void EngineTest::RunFor(double seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames, so 2 are run.
    Step(CeilToInt(seconds / FRAME));
}

void EngineTest::RunUntil(const std::function<bool()>& condition, double limit) {
    // The condition is also tested after the last frame. One that already holds costs no frame,
    // and a limit of 0 throws at once if it does not.
    for (int frames = CeilToInt(limit / FRAME); !condition(); --frames) {
        if (frames == 0)
            throw std::runtime_error(fmt::format("Still waiting after {} s of frames", limit));
        Step();
    }
}

void EngineTest::AddContent(const std::string& path, std::string_view text) {
    const fs::path file = _tempDir / "content" / path;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // root is added.
    std::ofstream(file) << text;
    Content::AddRoot(_tempDir / "content");
}

bool EngineTest::Logged(std::string_view text) const {
    return std::ranges::any_of(
        log, [text](const LogLine& line) { return line.text.find(text) != line.text.npos; });
}

std::vector<std::string> EngineTest::TakeExceptions() {
    std::vector<std::string> texts;
    std::erase_if(log, [&](const LogLine& line) {
        if (line.type == LogType::Exception)
            texts.push_back(line.text);
        return line.type == LogType::Exception;
    });
    return texts;
}
