/*
 * Prints a line on the thread that wrote it, if the echo setting lets it through, then hands it to
 * the listeners on the main thread, directly or through the loop's queue. Caught errors become
 * lines too.
 */
#include "engine/task/Log.h"

#include "engine/data/Names.h"
#include "engine/task/Loop.h"

#include <unistd.h>

#include <atomic>

namespace engine::Log {
namespace {

/// Listeners that answer lines with lines are cut off at this depth.
constexpr int MAX_DEPTH = 8;

std::atomic<Echo> echoed = Echo::Problems;

void Print(const LogLine& line) {
    // Read once, at the first line printed; any value counts, even an empty one.
    static const bool everything = std::getenv("REEDMERE_LOG") != nullptr;
    const Echo echo = everything ? Echo::Everything : echoed.load();
    const bool isProblem = line.type != LogType::Log && line.type != LogType::Warning;
    if (echo == Echo::Nothing || (echo == Echo::Problems && !isProblem))
        return;
    // Built whole, so that one call writes it and lines of several threads do not mix.
    const std::string text = fmt::format("[{}] {}{}{}\n", EnumName(line.type), line.text,
                                         line.trace.empty() ? "" : "\n", line.trace);
    std::fputs(text.c_str(), stderr);
}

void Announce(const LogLine& line) {
    // Needs no lock, since only the main thread gets here.
    static int depth = 0;
    if (depth == MAX_DEPTH)
        return;
    ++depth;
    OnLine().RaiseGuarded(line);
    --depth;
}

} // namespace

void Write(LogType type, std::string text, std::string trace) {
    const LogLine line{type, std::move(text), std::move(trace)};
    Print(line);
    // On Linux the main thread's ID equals the process ID.
    if (gettid() == getpid())
        Announce(line);
    else
        Loop::Post([line] { Announce(line); });
}

void Exception(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return;
    } catch (const std::exception& exception) {
        Write(LogType::Exception, exception.what(), TypeName(typeid(exception)));
    } catch (...) {
        Write(LogType::Exception, "An unknown error was thrown");
    }
}

Event<LogLine>& OnLine() {
    static Event<LogLine> event;
    return event;
}

void SetEcho(Echo echo) {
    echoed = echo;
}

} // namespace engine::Log
