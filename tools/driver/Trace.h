#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace driver {

class Session;

/// A line every so many frames of a run: the frame, and digests of the save and of what is on the screen.
/// Two runs of one seed write the same lines, and where two runs part, the first line that differs says
/// when.
class Trace {
public:
    /// Throws a `Failure` when the file cannot be written.
    Trace(const std::filesystem::path& file, int every);

    /// After each frame that the session steps.
    void AfterFrame(Session& session);

private:
    std::ofstream _file;
    int _every;
    int64_t _frames = 0;
};

} // namespace driver
