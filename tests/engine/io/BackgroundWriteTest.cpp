#include "engine/io/Files.h"
#include "support/EngineTest.h"

#include <future>

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// Background writes whose texts are made only when the test lets them, and which note what they did.
class BackgroundWriteTest : public EngineTest {
protected:
    ~BackgroundWriteTest() override {
        Open();
        Files::FinishWriting();
    }

    /// A write whose text waits until `Open`; it is under way once `Started` is ready.
    void WriteHeld(const fs::path& file, std::string text) {
        Files::WriteInBackground(
            file,
            [this, text = std::move(text)] {
                _started.set_value();
                _gate.wait();
                Note("made " + text);
                return text;
            },
            Noting(file.filename().string()));
        _startedFuture.wait();
    }

    void Write(const fs::path& file, std::string text) {
        Files::WriteInBackground(
            file,
            [this, text] {
                Note("made " + text);
                return text;
            },
            Noting(text));
    }

    void Open() {
        if (!_opened.exchange(true))
            _open.set_value();
    }

    std::vector<std::string> Notes() {
        const std::lock_guard lock(_mutex);
        return _notes;
    }

private:
    Files::WriteDone Noting(std::string name) {
        return [this, name = std::move(name)](const std::exception_ptr& failure) {
            Note((failure ? "failed " : "wrote ") + name);
        };
    }

    void Note(std::string note) {
        const std::lock_guard lock(_mutex);
        _notes.push_back(std::move(note));
    }

    std::mutex _mutex;
    std::vector<std::string> _notes;
    std::promise<void> _started;
    std::future<void> _startedFuture = _started.get_future();
    std::promise<void> _open;
    std::shared_future<void> _gate = _open.get_future().share();
    std::atomic<bool> _opened = false;
};

// Saves that are asked for while one is being written: they go in order, one at a time, and the newest
// of a file wins, while everything else already sees it as written.
TEST_F(BackgroundWriteTest, WritesGoInOrderAndTheNewestOfAFileWins) {
    const fs::path game = TempDir() / "game";
    const fs::path backup = TempDir() / "backup";
    WriteHeld(game, "first");
    Write(backup, "backup");
    Write(game, "second");
    Write(game, "third");
    EXPECT_TRUE(Files::Exists(backup));
    EXPECT_FALSE(fs::exists(backup));

    // A dropped write hears that the one which replaced it is on the disk.
    Open();
    EXPECT_EQ(Files::Read(game), "third");
    Files::FinishWriting();
    EXPECT_THAT(Notes(), testing::ElementsAre("made first", "wrote game", "made backup", "wrote backup",
                                              "made third", "wrote second", "wrote third"));
    EXPECT_EQ(Files::Read(backup), "backup");
    EXPECT_EQ(std::distance(fs::directory_iterator(TempDir()), {}), 2);
}

TEST_F(BackgroundWriteTest, WritingOrRemovingAFileNowDropsItsWritesThatWait) {
    const fs::path held = TempDir() / "held";
    const fs::path game = TempDir() / "game";
    const fs::path marker = TempDir() / "marker";
    WriteHeld(held, "held");
    Write(game, "queued");
    Write(marker, "marker");
    Files::Write(game, "now");
    EXPECT_TRUE(Files::Remove(marker));
    EXPECT_FALSE(Files::Exists(marker));
    EXPECT_FALSE(Files::Remove(marker));

    Open();
    Files::FinishWriting();
    EXPECT_EQ(Files::Read(game), "now");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_THAT(Notes(),
                testing::UnorderedElementsAre("made held", "wrote held", "wrote queued", "wrote marker"));
}

// The failure of a write in the background is told to whoever asked for it, and leaves the old file.
TEST_F(BackgroundWriteTest, AFailureIsToldAndLeavesWhatWasThere) {
    const fs::path file = TempDir() / "save";
    Files::Write(file, "the old save");
    fs::create_directories(TempDir() / "a folder");
    std::vector<std::string> heard;
    const auto hear = [&](const std::exception_ptr& failure) {
        try {
            if (failure)
                std::rethrow_exception(failure);
            heard.emplace_back("written");
        } catch (const std::exception& error) {
            heard.emplace_back(error.what());
        }
    };
    Files::WriteInBackground(file, []() -> std::string { throw std::runtime_error("no text"); }, hear);
    Files::WriteInBackground(TempDir() / "a folder", [] { return std::string("x"); }, hear);
    Files::FinishWriting();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "no text");
    EXPECT_THAT(heard[1], testing::HasSubstr("cannot write"));
    EXPECT_EQ(Files::Read(file), "the old save");
    EXPECT_EQ(std::distance(fs::directory_iterator(TempDir()), {}), 2);
}

// A game that ends, in whatever way it exits, first finishes what it was writing.
TEST_F(BackgroundWriteTest, AProcessThatExitsWhileWritingFinishesFirst) {
    // The exiting process runs the test again from its start, with a thread of its own, and so a
    // folder of its own; it is told the parent's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr char GIVEN[] = "REEDMERE_TEST_EXITING_FILE";
    if (!std::getenv(GIVEN))
        setenv(GIVEN, (TempDir() / "save").c_str(), 1);
    const fs::path file = std::getenv(GIVEN);
    const std::string text(1 << 20, 's');
    EXPECT_EXIT(
        {
            Files::WriteInBackground(file, [text] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return text;
            });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv(GIVEN);
    EXPECT_EQ(Files::Read(file), text);
}

} // namespace
