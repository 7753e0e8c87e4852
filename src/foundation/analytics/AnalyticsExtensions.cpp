/*
 * Builds the parameter lists of common events and passes them to an AnalyticsManager. The public
 * functions lead, directly or through one another, to Send, which joins the fixed parameters to
 * those of the caller and makes the one call to the manager. Nothing is stored here, so queueing
 * and name prefixes are left to the manager.
 */
#include "foundation/analytics/AnalyticsExtensions.h"

namespace foundation::AnalyticsExtensions {
namespace {

void Send(AnalyticsManager& manager, const std::string& eventName, EventParameters parameters,
          const EventParameters& data) {
    // Keys are not compared, so a key in both lists is sent twice. LocalAnalyticsLog then keeps
    // the later value, the one from data. The insertion goes into this function's own copy, so
    // data is never changed and never the same vector.
    parameters.insert(parameters.end(), data.begin(), data.end());
    manager.LogEvent(eventName, std::move(parameters));
}

} // namespace

void LogEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& purpose,
              const EventParameters& data) {
    Send(manager, eventName, {{"Purpose", purpose}}, data);
}

// An amount of 25 with the purpose "Shop" and a data entry Level=3 is sent as Amount=25,
// Purpose=Shop, Level=3.
void LogEvent(AnalyticsManager& manager, const std::string& eventName, int amount, const std::string& purpose,
              const EventParameters& data) {
    Send(manager, eventName, {{"Amount", amount}, {"Purpose", purpose}}, data);
}

void LogEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& eventNumber,
              const std::string& eventState, const EventParameters& data) {
    Send(manager, eventName, {{"EventNumber", eventNumber}, {"EventState", eventState}}, data);
}

void LogEventHCSink(AnalyticsManager& manager, int amountSpent, const std::string& purpose,
                    const EventParameters& data) {
    // The int argument selects the overload that sends "Amount".
    LogEvent(manager, AnalyticsConstants::EventName::HCSink, amountSpent, purpose, data);
}

void LogEventHCSource(AnalyticsManager& manager, int amountReceived, const std::string& purpose,
                      const EventParameters& data) {
    LogEvent(manager, AnalyticsConstants::EventName::HCSource, amountReceived, purpose, data);
}

void LogTutorialEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& tutorialID,
                      const std::string& tutorialState, const EventParameters& data) {
    Send(manager, eventName, {{"TutorialID", tutorialID}, {"TutorialState", tutorialState}}, data);
}

void LogEventTutorialBegin(AnalyticsManager& manager, const std::string& tutorialNumber,
                           const EventParameters& data) {
    // The number travels as "TutorialID" and the constant as "TutorialState". Begin and complete
    // share one event name, so only the state tells them apart.
    LogTutorialEvent(manager, AnalyticsConstants::EventName::ProgressionEventTutorial, tutorialNumber,
                     AnalyticsConstants::ProgressionBeginPostFix, data);
}

void LogEventTutorialComplete(AnalyticsManager& manager, const std::string& tutorialNumber,
                              const EventParameters& data) {
    LogTutorialEvent(manager, AnalyticsConstants::EventName::ProgressionEventTutorial, tutorialNumber,
                     AnalyticsConstants::ProgressionCompletePostFix, data);
}

void LogMiniEventEvent(AnalyticsManager& manager, const std::string& eventName, const std::string& eventID,
                       const std::string& narrativeVariant, const EventParameters& data) {
    // These keys start in lower case, unlike the others here, and are sent exactly as written.
    Send(manager, eventName, {{"eventID", eventID}, {"narrativeVariant", narrativeVariant}}, data);
}

} // namespace foundation::AnalyticsExtensions
