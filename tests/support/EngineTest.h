#pragma once

#include "engine/Core.h"

#include <gmock/gmock.h>

/// A loop and a stage with a set clock and seeded chance. The test fails if an exception is logged that
/// it does not take with `TakeExceptions`.
class EngineTest : public testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;
    /// The date at which every test begins: noon UTC on 14 March 2025.
    static constexpr int64_t START_TIME = 1'741'953'600;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    void RunFor(double seconds);
    /// Steps until the condition holds. Throws after that many seconds of frames.
    void RunUntil(const std::function<bool()>& condition, double limit = 60);

    /// Steps until the task ends, and gives its result.
    template <class T>
    T Await(const engine::Task<T>& task, double limit = 60) {
        RunUntil([&] { return task.IsDone(); }, limit);
        return task.Result();
    }

    /// A folder of the test's own, removed afterwards.
    const std::filesystem::path& TempDir() const { return _tempDir; }
    /// Adds a file such as "scenes/Test.xml" to the content, for this test.
    void AddContent(const std::string& path, std::string_view text);

    /// Whether a line so far contains the text.
    bool Logged(std::string_view text) const;
    std::vector<std::string> TakeExceptions();

    engine::Scene& Root() { return stage->Root(); }

    engine::Loop loop;
    std::optional<engine::Stage> stage;
    std::vector<engine::LogLine> log;
    /// Runs before each frame; fixtures use it to wait for the network.
    std::function<void()> beforeFrame;

private:
    std::filesystem::path _tempDir;
    engine::Subscription _logging;
};
