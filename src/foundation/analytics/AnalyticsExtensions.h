/*
 * Declares free functions that log events of a fixed shape through a manager supplied by the
 * caller. They hold no state, and an event logged before the manager is ready waits in its queue
 * like any other. Leaving out data sends just the fixed parameters.
 */
#pragma once

#include "foundation/analytics/AnalyticsManager.h"

/// Common shapes of event. Each sends its own parameters first, and then those of `data`.
namespace foundation::AnalyticsExtensions {

void LogEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& purpose,
              const EventParameters& data = {});
// A whole number after the event name selects this overload, and the number stays numeric instead
// of becoming text.
void LogEvent(AnalyticsManager& manager, const std::string& eventName, int amount, const std::string& purpose,
              const EventParameters& data = {});
// Two texts after the name select this overload: "1" and "Begin" become EventNumber=1 and
// EventState=Begin. A single text is taken as a purpose.
void LogEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& eventNumber,
              const std::string& eventState, const EventParameters& data = {});
void LogEventHCSink(AnalyticsManager& manager, int amountSpent, const std::string& purpose,
                    const EventParameters& data = {});
void LogEventHCSource(AnalyticsManager& manager, int amountReceived, const std::string& purpose,
                      const EventParameters& data = {});
void LogTutorialEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& tutorialID,
                      const std::string& tutorialState, const EventParameters& data = {});
void LogEventTutorialBegin(AnalyticsManager& manager, const std::string& tutorialNumber,
                           const EventParameters& data = {});
void LogEventTutorialComplete(AnalyticsManager& manager, const std::string& tutorialNumber,
                              const EventParameters& data = {});
void LogMiniEventEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& eventID,
                       const std::string& narrativeVariant, const EventParameters& data = {});

} // namespace foundation::AnalyticsExtensions
