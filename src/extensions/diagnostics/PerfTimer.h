#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace extensions {

/// Logs how long its scope took, in real time.
class PerfTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Also receives every report, when set.
    static inline std::function<void(const std::string&)> logDiagnostic;

    explicit PerfTimer(std::string text, TimePoint start = std::chrono::steady_clock::now());
    PerfTimer(const PerfTimer&) = delete;
    PerfTimer& operator=(const PerfTimer&) = delete;
    ~PerfTimer();

private:
    std::string _text;
    TimePoint _start;
};

/// Logs how long each of a run of steps took, on one stopwatch for the whole program.
class PerfStepTimer {
public:
    /// Also receives every report, when set.
    static inline std::function<void(const std::string&)> logDiagnostic;

    static void StartTimer();
    /// Reports a step and begins the next. Throws before `StartTimer`.
    static void LogTime(std::string_view note);
    /// `LogTime`, or `StartTimer` when no step has begun.
    static void StopTimer(std::string_view note);

private:
    static inline std::optional<PerfTimer::TimePoint> _stepStart;
};

} // namespace extensions
