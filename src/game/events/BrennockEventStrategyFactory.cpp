/*
 * Turns a calendar entry into the strategy object that runs it, built through the owning context.
 * The comparison is exact, and a type that matches no branch throws.
 */
#include "game/events/BrennockEventStrategyFactory.h"

#include "game/data/save/PlayerEventConfig.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/events/SimpleEventStrategies.h"
#include "game/events/themes/ThemeEventStrategy.h"

namespace game {

std::shared_ptr<IEventStrategy>
BrennockEventStrategyFactory::Create(std::shared_ptr<PlayerEventConfig> eventConfig,
                                     std::shared_ptr<CalendarItem> calendarItem) {
    // Done before the branches, so a strategy finds the entry in its configuration from
    // construction on.
    eventConfig->SetCalendarConfig(calendarItem);
    // A null entry gives an empty type and ends at the throw below. The reference keeps the
    // temporary string alive until the function returns.
    const std::string& type = calendarItem ? calendarItem->type : std::string();
    Context& context = *OwningContext();
    if (type == "limitedSale")
        return context.Create<LimitedSaleEventStrategy>(eventConfig);
    if (type == "weekendBonus")
        return context.Create<WeekendBonusEventStrategy>(eventConfig);
    if (type == "event")
        return context.Create<PlayerEventStrategy>(eventConfig);
    if (type == "tamselEvent")
        return context.Create<MiniEventStrategy>(eventConfig);
    if (type == "theme")
        return context.Create<ThemeEventStrategy>(eventConfig);
    throw NotImplementedError("Event strategy not implemented for " + type);
}

} // namespace game
