#pragma once

#include "engine/task/Event.h"

#include <fmt/format.h>

namespace engine {

/// The numbers are those of the error reports that the server receives.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogLine {
    LogType type;
    std::string text;
    /// For an exception, what is known of its origin.
    std::string trace;
};

/// The application's log. Any thread may write to it.
namespace Log {

void Write(LogType type, std::string text, std::string trace = {});
/// Logs an error that nobody handled. A cancellation is not one, and is dropped.
void Exception(const std::exception_ptr& error);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... arguments) {
    Write(LogType::Log, fmt::format(format, std::forward<Args>(arguments)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... arguments) {
    Write(LogType::Warning, fmt::format(format, std::forward<Args>(arguments)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... arguments) {
    Write(LogType::Error, fmt::format(format, std::forward<Args>(arguments)...));
}

/// Raised on the main thread: at once for its own lines, in the next frame for those of others.
/// A listener may log.
Event<LogLine>& OnLine();

enum class Echo { Nothing, Problems, Everything };
/// Chooses what also goes to standard error. Setting REEDMERE_LOG in the environment shows everything.
void SetEcho(Echo echo);

} // namespace Log

/// Calls `action` and logs what it throws. For the places where the engine calls into the game.
template <class Action>
void Guarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace engine
