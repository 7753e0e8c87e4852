/*
 * Measures scopes and steps on the steady clock, which changes to the system time do not disturb,
 * and reports to the log and to an optional callback.
 */
#include "extensions/diagnostics/PerfTimer.h"

#include "extensions/Prelude.h"

namespace extensions {
namespace {

int64_t MillisecondsSince(PerfTimer::TimePoint start) {
    // The cast drops fractions: 1.9 ms counts as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

PerfTimer::PerfTimer(std::string text, TimePoint start) : _text(std::move(text)), _start(start) {}

PerfTimer::~PerfTimer() {
    const int64_t elapsed = MillisecondsSince(_start);
    Log::Info("<color=red>Profiled {}: {}.00ms</color>", _text, elapsed);
    if (logDiagnostic)
        logDiagnostic(fmt::format("{} : {}:{:02}", _text, elapsed / 100, elapsed % 100));
}

void PerfStepTimer::StartTimer() {
    _stepStart = std::chrono::steady_clock::now();
}

void PerfStepTimer::LogTime(std::string_view note) {
    // `value()` throws when no step has begun.
    const std::string report = fmt::format("step:{} : {}ms", note, MillisecondsSince(_stepStart.value()));
    Log::Info("{}", report);
    if (logDiagnostic)
        logDiagnostic(report);
    // Restarted after reporting, so the time spent on the report is not charged to the next step.
    StartTimer();
}

void PerfStepTimer::StopTimer(std::string_view note) {
    if (_stepStart)
        LogTime(note);
    else
        StartTimer();
}

} // namespace extensions
