/*
 * Declares the manager that stands between game code and the analytics service. Its queue and
 * ready flag work together: events gather until the flag is set, and the same queue then serves
 * later events, which keeps their order.
 */
#pragma once

#include "foundation/Prelude.h"
#include "foundation/analytics/AnalyticsConstants.h"
#include "foundation/analytics/EventParameter.h"

namespace foundation {

class IAnalyticsService;

/// Records named events, and holds them back, in order, until the analytics service is ready.
class AnalyticsManager final : public Object {
public:
    static constexpr bool CRASH_REPORTING_ENABLED = true;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, EventParameters data);
    void SetUserID(const std::string& userID);
    bool AnalyticsEnabled() const { return true; }

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    struct PendingEvent {
        std::string name;
        // Empty when the event was logged without parameters. The service receives an empty list
        // either way; only the log text differs.
        std::optional<EventParameters> data;
    };

    Task<> AwaitReadiness();
    void Enqueue(PendingEvent event);
    void SendPendingEvents();

    Ref<IAnalyticsService> _service;
    std::deque<PendingEvent> _pendingEvents;
    bool _isReady = false;
};

} // namespace foundation
