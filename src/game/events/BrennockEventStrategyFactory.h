#pragma once

#include "game/events/IEventStrategy.h"

namespace game {

/// Chooses the strategy of a calendar entry by its type, exactly as written: "limitedSale",
/// "weekendBonus", "event", "tamselEvent" or "theme".
class BrennockEventStrategyFactory final : public EventStrategyFactory {
public:
    std::shared_ptr<IEventStrategy> Create(std::shared_ptr<PlayerEventConfig> eventConfig,
                                           std::shared_ptr<CalendarItem> calendarItem) override;
};

} // namespace game
