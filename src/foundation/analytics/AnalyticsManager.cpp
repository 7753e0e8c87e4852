/*
 * Passes every event through one queue, whether or not the service is ready. Creation starts the
 * readiness check, and its success opens the queue and empties it; from then on each new event is
 * sent at once.
 */
#include "foundation/analytics/AnalyticsManager.h"

#include "foundation/analytics/IAnalyticsService.h"

#include <fmt/ranges.h>

namespace foundation {
namespace {

// Amount=25 and Purpose=Shop give " (Amount=25,Purpose=Shop)".
std::string LogSuffix(const EventParameters& parameters) {
    std::vector<std::string> texts;
    for (const EventParameter& parameter : parameters) {
        texts.push_back(parameter.ToString());
    }
    return fmt::format(" ({})", fmt::join(texts, ","));
}

} // namespace

void AnalyticsManager::Inject(Injector& inject) {
    inject(_service);
}

void AnalyticsManager::OnCreated() {
    AwaitReadiness().Forget();
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Enqueue({eventName, std::nullopt});
}

void AnalyticsManager::LogEvent(const std::string& eventName, EventParameters data) {
    Enqueue({eventName, std::move(data)});
}

void AnalyticsManager::SetUserID(const std::string& userID) {
    // This bypasses the queue. LocalAnalyticsLog stamps the current ID on each line, so events
    // still waiting are written under the new one.
    _service->SetUserID(userID);
}

Task<> AnalyticsManager::AwaitReadiness() {
    // Any other status leaves _isReady false, and events stay queued.
    if (const int status = co_await _service->CheckReadiness(); status != IAnalyticsService::AVAILABLE) {
        Log::Error("The analytics service is not available: status {}", status);
        co_return;
    }
    _isReady = true;
    if (CRASH_REPORTING_ENABLED) {
        _service->EnableCrashReports();
    }
    SendPendingEvents();
}

void AnalyticsManager::Enqueue(PendingEvent event) {
    if (AnalyticsConstants::ENABLE_NEW_USER_ANALYTICS && AnalyticsConstants::IsNewUser) {
        // The prefix is fixed on recording, not on sending: "Purchase" waits as "FTU_Purchase".
        event.name.insert(0, "FTU_");
    }
    _pendingEvents.push_back(std::move(event));
    if (_isReady) {
        SendPendingEvents();
    }
}

void AnalyticsManager::SendPendingEvents() {
    while (!_pendingEvents.empty()) {
        // Removed before it is sent, so an event recorded during the send cannot send this one
        // again.
        const PendingEvent event = std::move(_pendingEvents.front());
        _pendingEvents.pop_front();
        Log::Info("Logging analytic event: {}{}", event.name, event.data ? LogSuffix(*event.data) : "");
        _service->LogEvent(event.name, event.data.value_or(EventParameters()));
    }
}

} // namespace foundation
