#pragma once

#include "engine/io/Format.h"
#include "foundation/Prelude.h"

/// The log, for messages that are put together at run time. The lines land where those of `Log` do.
namespace foundation::CLog {

inline void Log(std::string message) {
    engine::Log::Write(LogType::Log, std::move(message));
}
inline void LogWarning(std::string message) {
    engine::Log::Write(LogType::Warning, std::move(message));
}
inline void LogError(std::string message) {
    engine::Log::Write(LogType::Error, std::move(message));
}
inline void LogException(const std::exception_ptr& error) {
    engine::Log::Exception(error);
}

/// "{0}", "{1}" and so on stand for the arguments.
template <class... Arguments>
void LogFormat(LogType type, std::string_view format, const Arguments&... arguments) {
    engine::Log::Write(type, Format(format, arguments...));
}

template <class... Arguments>
void LogFormat(std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Log, format, arguments...);
}

template <class... Arguments>
void LogWarningFormat(std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Warning, format, arguments...);
}

template <class... Arguments>
void LogErrorFormat(std::string_view format, const Arguments&... arguments) {
    LogFormat(LogType::Error, format, arguments...);
}

// Assertions are switched off.
inline void Assert(bool, std::string_view = {}) {}
inline void AssertFormat(bool, std::string_view, const auto&...) {}
inline void LogAssertion(std::string_view) {}
inline void LogAssertionFormat(std::string_view, const auto&...) {}

} // namespace foundation::CLog
