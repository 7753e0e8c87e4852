#pragma once

#include "platform/Prelude.h"

namespace platform {

/// One timed entry of a calendar.
struct CalendarItem {
    static void Describe(Fields<CalendarItem>& fields);

    bool IsActiveAt(int64_t now) const { return startTime <= now && now < endTime; }
    std::string ToString() const;

    /// Several entries may share one.
    std::string id;
    std::string name;
    std::string type;
    int isMiniEvent = 0;
    std::string eventDesc;
    std::string gameDesc;
    int64_t startTime = 0;
    int64_t endTime = 0;
    std::string buffID;
    std::string buffIcon;
    int showShopButton = 0;
    /// The picture of the event's introduction.
    std::string uiVariant;
    /// The text key of the event's title.
    std::string narrativeVariant;
    std::string flowerVariant;
    std::string templeVariant;
    std::string backgroundVariant;
    std::string characterVariant;
    std::string characterSkinVariant;
    std::string plotVariant;
    std::vector<std::string> shopPacks;
    std::string bonusURL;
    /// Its meaning depends on `type`.
    std::string configData;
};

/// Entries are shared, because a running event holds on to its own.
using Calendar = std::vector<std::shared_ptr<CalendarItem>>;

struct CorvaneGameCalendar {
    static constexpr std::string_view EVENT_TYPE_EVENT = "event";
    static constexpr std::string_view EVENT_TYPE_MINI_EVENT = "miniEvent";
    static constexpr std::string_view EVENT_TYPE_WEEKEND_BONUS = "weekendBonus";

    static void Describe(Fields<CorvaneGameCalendar>& fields);

    /// No entry is null.
    Calendar calendar;
};

} // namespace platform
