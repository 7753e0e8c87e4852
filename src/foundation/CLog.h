#pragma once

#include "engine/io/Format.h"
#include "foundation/Prelude.h"

/// The log, for messages that are put together at run time. The lines land where those of `Log` do.
///
/// A line may name the object that it is about. Its place in the scene (or, for an object outside the
/// scene, its class and number) then goes with the line as its origin, which the error reports carry to the
/// server, unless the line is written with `LogOption::NoStacktrace`.
namespace foundation::CLog {

enum class LogOption { None, NoStacktrace };

/// Where an object is: a node's path, a component's node and class, or else the object's class and number.
std::string PlaceOf(const Object& context);

namespace detail {
inline void Write(LogType type, std::string message, const Object* context, LogOption options) {
    engine::Log::Write(type, std::move(message),
                       context && options == LogOption::None ? PlaceOf(*context) : std::string());
}
} // namespace detail

inline void Log(std::string message) {
    engine::Log::Write(LogType::Log, std::move(message));
}
inline void Log(std::string message, const Object& context) {
    detail::Write(LogType::Log, std::move(message), &context, LogOption::None);
}
inline void LogWarning(std::string message) {
    engine::Log::Write(LogType::Warning, std::move(message));
}
inline void LogWarning(std::string message, const Object& context) {
    detail::Write(LogType::Warning, std::move(message), &context, LogOption::None);
}
inline void LogError(std::string message) {
    engine::Log::Write(LogType::Error, std::move(message));
}
inline void LogError(std::string message, const Object& context) {
    detail::Write(LogType::Error, std::move(message), &context, LogOption::None);
}
inline void LogException(const std::exception_ptr& error) {
    engine::Log::Exception(error);
}
/// The error's class and the object's place are its origin. A cancellation is not an error, and is dropped.
void LogException(const std::exception_ptr& error, const Object& context);

/// "{0}", "{1}" and so on stand for the arguments.
template <class... Arguments>
void LogFormat(LogType type, LogOption options, const Object& context, std::string_view format,
               const Arguments&... arguments) {
    detail::Write(type, Format(format, arguments...), &context, options);
}

template <class... Arguments>
void LogFormat(LogType type, std::string_view format, const Arguments&... arguments) {
    engine::Log::Write(type, Format(format, arguments...));
}

template <class... Arguments>
void LogFormat(std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Log, format, arguments...);
}

template <class... Arguments>
void LogFormat(const Object& context, std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Log, LogOption::None, context, format, arguments...);
}

template <class... Arguments>
void LogWarningFormat(std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Warning, format, arguments...);
}

template <class... Arguments>
void LogWarningFormat(const Object& context, std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Warning, LogOption::None, context, format, arguments...);
}

template <class... Arguments>
void LogErrorFormat(std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Error, format, arguments...);
}

template <class... Arguments>
void LogErrorFormat(const Object& context, std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Error, LogOption::None, context, format, arguments...);
}

/// Stops in the debugger, when one is attached; otherwise, as in a player's build, does nothing.
void Break();
/// Clears the terminal that the log is echoed to, so that the lines that follow stand alone. A log that goes
/// to a file or a pipe keeps everything.
void ClearDeveloperConsole();

// Assertions are switched off.
inline void Assert(bool) {}
inline void Assert(bool, const Object&) {}
inline void Assert(bool, std::string_view) {}
inline void Assert(bool, std::string_view, const Object&) {}
inline void AssertFormat(bool, std::string_view, const auto&...) {}
inline void AssertFormat(bool, const Object&, std::string_view, const auto&...) {}
inline void LogAssertion(std::string_view) {}
inline void LogAssertion(std::string_view, const Object&) {}
inline void LogAssertionFormat(std::string_view, const auto&...) {}
inline void LogAssertionFormat(const Object&, std::string_view, const auto&...) {}

} // namespace foundation::CLog
