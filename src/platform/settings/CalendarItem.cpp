#include "platform/settings/CalendarItem.h"

namespace platform {

void CalendarItem::Describe(Fields<CalendarItem>& fields) {
    fields.Add("id", &CalendarItem::id);
    fields.Add("name", &CalendarItem::name);
    fields.Add("type", &CalendarItem::type);
    fields.Add("isMiniEvent", &CalendarItem::isMiniEvent);
    fields.Add("eventDesc", &CalendarItem::eventDesc);
    fields.Add("gameDesc", &CalendarItem::gameDesc);
    fields.Add("startTime", &CalendarItem::startTime);
    fields.Add("endTime", &CalendarItem::endTime);
    fields.Add("buffID", &CalendarItem::buffID);
    fields.Add("buffIcon", &CalendarItem::buffIcon);
    fields.Add("showShopButton", &CalendarItem::showShopButton);
    fields.Add("uiVariant", &CalendarItem::uiVariant);
    fields.Add("narrativeVariant", &CalendarItem::narrativeVariant);
    fields.Add("flowerVariant", &CalendarItem::flowerVariant);
    fields.Add("templeVariant", &CalendarItem::templeVariant);
    fields.Add("backgroundVariant", &CalendarItem::backgroundVariant);
    fields.Add("characterVariant", &CalendarItem::characterVariant);
    fields.Add("characterSkinVariant", &CalendarItem::characterSkinVariant);
    fields.Add("plotVariant", &CalendarItem::plotVariant);
    fields.Add("shopPacks", &CalendarItem::shopPacks);
    fields.Add("bonusURL", &CalendarItem::bonusURL);
    fields.Add("configData", &CalendarItem::configData);
}

std::string CalendarItem::ToString() const {
    const std::string& label = id.empty() ? name : id;
    return fmt::format("CalendarItem({} - {})", label.empty() ? "No ID" : label,
                       type.empty() ? "No Type" : type);
}

void CorvaneGameCalendar::Describe(Fields<CorvaneGameCalendar>& fields) {
    fields.Add("calendar", &CorvaneGameCalendar::calendar);
    fields.AfterRead([](CorvaneGameCalendar& read) { std::erase(read.calendar, nullptr); });
}

} // namespace platform
