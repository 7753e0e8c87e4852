/*
 * Holds the fixed names and name parts for analytics events, and two switches that the whole
 * program shares.
 */
#pragma once

namespace foundation::AnalyticsConstants {

inline constexpr char SinkPostfix[] = "Sink";
inline constexpr char SourcePostfix[] = "Source";
inline constexpr char ProgressionPreFix[] = "ProgressionEvent";
inline constexpr char ProgressionBeginPostFix[] = "Begin";
inline constexpr char ProgressionCompletePostFix[] = "Complete";
inline constexpr char TutorialEvent[] = "Tutorial";
inline constexpr char ScoreEvent[] = "Score";
inline constexpr char MilestoneEvent[] = "Milestone";

namespace EventName {

// These names are written out in full, so a change to SinkPostfix or ProgressionPreFix does not
// reach them.
inline constexpr char HCSink[] = "HCSink";
inline constexpr char HCSource[] = "HCSource";
inline constexpr char ProgressionEventTutorial[] = "ProgressionEventTutorial";

} // namespace EventName

/// While both are set, the names of events begin with "FTU_".
inline bool IsNewUser = false;
// Being inline, each flag is one variable across all sources that include this header.
inline bool ENABLE_NEW_USER_ANALYTICS = false;

} // namespace foundation::AnalyticsConstants
