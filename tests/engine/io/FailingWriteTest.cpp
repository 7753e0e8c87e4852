#include "engine/io/Files.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// Asked before each of the system calls below; true makes that call fail.
thread_local std::function<bool()> shouldFail;

bool Fails() {
    if (!shouldFail || !shouldFail())
        return false;
    errno = ENOSPC;
    return true;
}

} // namespace

extern "C" {
int __real_mkostemp(char* pattern, int flags);
ssize_t __real_write(int file, const void* bytes, size_t count);
int __real_fsync(int file);
int __real_rename(const char* from, const char* to);

int __wrap_mkostemp(char* pattern, int flags) {
    return Fails() ? -1 : __real_mkostemp(pattern, flags);
}

/// Under test it takes only a few bytes at a time, so that a failure can come in the middle.
ssize_t __wrap_write(int file, const void* bytes, size_t count) {
    return Fails() ? -1 : __real_write(file, bytes, shouldFail ? std::min<size_t>(count, 4) : count);
}

int __wrap_fsync(int file) {
    return Fails() ? -1 : __real_fsync(file);
}

int __wrap_rename(const char* from, const char* to) {
    return Fails() ? -1 : __real_rename(from, to);
}
}

namespace {

using FailingWriteTest = EngineTest;

TEST_F(FailingWriteTest, AFailureAtAnyStepLeavesTheOldFileOrTheNew) {
    const auto file = TempDir() / "save";
    int failuresReported = 0;
    for (int failing = 1, steps = 1; steps >= failing - 1; ++failing) {
        Files::Write(file, "the old save");
        steps = 0;
        shouldFail = [&] {
            // What a power cut at this step would leave.
            EXPECT_THAT(*Files::Read(file), testing::AnyOf("the old save", "the new save"));
            return ++steps == failing;
        };
        const char* expected = "the new save";
        try {
            Files::Write(file, "the new save");
        } catch (const std::filesystem::filesystem_error&) {
            expected = "the old save";
            ++failuresReported;
        }
        shouldFail = nullptr;

        EXPECT_EQ(Files::Read(file), expected) << "step " << failing;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempDir()), {}), 1) << "step " << failing;
    }
    // Making the file, three pieces of its text, flushing it and renaming it.
    EXPECT_EQ(failuresReported, 6);
}

} // namespace
