/*
 * Holds the text keys, number ranges, caps and menu labels of local notifications as constants,
 * with no logic. A prefix and a number from the range of its kind make up a full key:
 * "NOTIFICATION_FISH_READY_" with 4 gives "NOTIFICATION_FISH_READY_4". A prefix, its range and the
 * texts stored under those keys therefore have to change together. The constants are inline, so
 * all source files that include the header share one definition of each.
 */
#pragma once

namespace foundation {

/// The text keys and limits of local notifications.
namespace NotificationsConstants {

// Text keys. Each prefix is followed by a number drawn from the ranges below.
inline constexpr char LOC_KEY_EVENT_STARTED[] = "NOTIFICATION_EVENT_STARTED_";
inline constexpr char LOC_KEY_BONUS_STARTED[] = "NOTIFICATION_BONUS_STARTED_";
// The ALL in the constant's name is not in the key. Texts are found by the string, so that is the
// spelling to match.
inline constexpr char LOC_KEY_ALL_EVENT_DECOR_READY[] = "NOTIFICATION_EVENT_DECOR_READY_";
inline constexpr char LOC_KEY_NOTIFICATION_ALL_DECOR_READY[] = "NOTIFICATION_DECOR_READY_";
// The key says EGGS_DONE although the constant says EGGS_READY; search the texts for the former.
inline constexpr char LOC_KEY_NOTIFICATION_ALL_EGGS_READY[] = "NOTIFICATION_EGGS_DONE_";
inline constexpr char LOC_KEY_NOTIFICATION_ALL_EGGS_READY_WITH_NEW_SPECIES[] =
    "NOTIFICATION_NEW_SPECIES_READY_TO_HATCH_";
inline constexpr char LOC_KEY_NOTIFICATION_ALL_FISH_READY[] = "NOTIFICATION_FISH_READY_";
inline constexpr char LOC_KEY_NOTIFICATION_COMBINED_ALL_READY[] = "NOTIFICATION_COMBINED_";
inline constexpr char LOC_KEY_NOTIFICATION_DAY_SINCE_PLAYED[] = "NOTIFICATION_DAY_SINCE_PLAYED_";

// The keys in this group are complete: they do not end in an underscore and take no number.
inline constexpr char LOC_KEY_APP_NAME[] = "APP_NAME";
inline constexpr char EMOJI_LOC_KEY_EVENT_DECOR[] = "NOTIFICATION_EMOJI_EVENT_DECOR";
inline constexpr char EMOJI_LOC_KEY_DECOR[] = "NOTIFICATION_EMOJI_DECOR";
inline constexpr char EMOJI_LOC_KEY_EGG[] = "NOTIFICATION_EMOJI_EGG";
inline constexpr char EMOJI_LOC_KEY_EGG_WITH_NEW_SPECIES[] = "NOTIFICATION_EMOJI_NEW_SPECIES";
inline constexpr char EMOJI_LOC_KEY_FISH[] = "NOTIFICATION_EMOJI_FISH";

// Numbering starts at 1, so a text numbered 0 would never be drawn.
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MIN = 1;
// Eggs have a lower end of their own. Drawing from 3 leaves out "NOTIFICATION_EGGS_DONE_1" and
// "NOTIFICATION_EGGS_DONE_2".
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MIN_EGGS = 3;
// Raise a maximum only once the texts with the new numbers exist, or a draw may produce a key that
// has no text.
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EVENT_STARTED = 5;
// Titles have separate limits, though each one here equals the limit of its kind's body text.
// Change both if a title and a body are to keep the same count.
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EVENT_STARTED_TITLE = 5;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_BONUS_STARTED = 2;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_BONUS_STARTED_TITLE = 2;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EVENT_DECOR = 5;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EVENT_DECOR_TITLE = 5;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_DECOR = 5;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_DECOR_TITLE = 5;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EGGS = 7;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EGGS_TITLE = 7;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EGGS_WITH_NEW_SPECIES = 7;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_EGGS_WITH_NEW_SPECIES_TITLE = 7;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_FISH = 6;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_FISH_TITLE = 6;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_COMBINED = 3;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_COMBINED_TITLE = 3;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_DAY_SINCE_PLAYED = 8;
inline constexpr int LOC_KEY_SUFFIX_RANDOM_MAX_DAY_SINCE_PLAYED_TITLE = 8;

inline constexpr int SCHEDULE_NOTIFICATION_TIME_THRESHOLD = 1;
inline constexpr int DEBUG_NOTIFICATION_DELIVERY_TIME = 5;
// This is 24 * 60 * 60. Adding it moves a time by exactly 24 hours, so the local hour shifts when
// daylight saving time starts or ends in between.
inline constexpr int ONE_DAY_IN_SECONDS = 86400;
// Events and bonuses are capped separately, at 2 each, so changing one cap leaves the other alone.
inline constexpr int UPCOMING_EVENT_MAX_CAP = 2;
inline constexpr int UPCOMING_BONUSES_MAX_CAP = 2;

// How the developer menu names each kind.
inline constexpr char DEBUG_STRING_EVENT_STARTED[] = "Event Started";
// These labels are the displayed words themselves, not keys to look up, so no number is added to
// them.
inline constexpr char DEBUG_STRING_BONUS_STARTED[] = "Bonus Started";
inline constexpr char DEBUG_STRING_ALL_EVENT_DECORS_READY[] = "All Event Decors Ready";
inline constexpr char DEBUG_STRING_ALL_DECORS_READY[] = "All Decors Ready";
inline constexpr char DEBUG_STRING_ALL_EGGS_READY[] = "All Eggs Ready";
inline constexpr char DEBUG_STRING_ALL_EGGS_READY_WITH_NEW_SPECIES[] = "All Eggs Ready With New Species";
inline constexpr char DEBUG_STRING_ALL_FISH_READY[] = "All Fish Ready";
inline constexpr char DEBUG_STRING_COMBINED_ALL_READY[] = "Combined Things All Ready";
// Goes with the DAY_SINCE_PLAYED prefix, whose key does not say how many days.
inline constexpr char DEBUG_STRING_DAY_SINCE_PLAYED[] = "One Day Since Last Played";

} // namespace NotificationsConstants

} // namespace foundation
