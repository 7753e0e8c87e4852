/*
 * Works out where an object is, logs caught exceptions with that place, and offers two developer
 * aids that act only with a debugger or a terminal present.
 */
#include "foundation/CLog.h"

#include "engine/io/Text.h"

#include <unistd.h>

#include <csignal>
#include <fstream>

namespace foundation::CLog {
namespace {

bool IsDebuggerAttached() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The number after these ten characters is the tracing process, and 0 means none. If the
        // file cannot be opened, the loop ends at once and the answer is false.
        if (line.starts_with("TracerPid:"))
            return Text::TryParseInt(Text::Trim(line.substr(10))).value_or(0) != 0;
    }
    return false;
}

} // namespace

std::string PlaceOf(const Object& context) {
    if (const auto* node = dynamic_cast<const Node*>(&context))
        return node->Path();
    // A component that has lost its node still has a class.
    if (const auto* component = dynamic_cast<const Component*>(&context);
        component && !component->IsDestroyed())
        return component->GetNode().Path() + " (" + component->ClassName() + ")";
    return context.ClassName() + " " + std::to_string(context.InstanceID());
}

void LogException(const std::exception_ptr& error, const Object& context) {
    try {
        // Rethrowing recovers the error's type, so the pointer must not be null. Cancelled is
        // caught first, ahead of the broader handlers that write to the log.
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return;
    } catch (const std::exception& exception) {
        engine::Log::Write(LogType::Exception, exception.what(),
                           TypeName(typeid(exception)) + " at " + PlaceOf(context));
    } catch (...) {
        engine::Log::Write(LogType::Exception, "An unknown error was thrown", "at " + PlaceOf(context));
    }
}

void Break() {
    // Without a debugger, the signal's default action would end the process.
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

void ClearDeveloperConsole() {
    if (isatty(STDERR_FILENO) == 1)
        std::fputs("\x1b[2J\x1b[3J\x1b[H", stderr);
}

} // namespace foundation::CLog
