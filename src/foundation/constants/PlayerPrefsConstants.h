#pragma once

namespace foundation {

/// The preference keys of the switches on the settings screen.
namespace PlayerPrefsConstants {

inline constexpr char EVENTS_NOTIFICATIONS_ENABLED[] = "EVENTS_NOTIFICATIONS_ENABLED";
inline constexpr char BONUSES_NOTIFICATIONS_ENABLED[] = "BONUSES_NOTIFICATIONS_ENABLED";
inline constexpr char EGG_NOTIFICATIONS_ENABLED[] = "EGG_NOTIFICATIONS_ENABLED";
inline constexpr char DECOR_NOTIFICATIONS_ENABLED[] = "DECOR_NOTIFICATIONS_ENABLED";
inline constexpr char FISH_NOTIFICATIONS_ENABLED[] = "FISH_NOTIFICATIONS_ENABLED";
inline constexpr char ADS_ENABLED[] = "ADS_ENABLED";

} // namespace PlayerPrefsConstants

} // namespace foundation
