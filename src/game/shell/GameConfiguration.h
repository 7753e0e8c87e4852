#pragma once

#include "game/Prelude.h"

namespace game {

/// Settings of the game that its screens and notices read.
struct GameConfiguration {
    static void Describe(Fields<GameConfiguration>& fields);

    std::string HardCurrencySprite;
    std::string SoftCurrencySprite;
    /// Seconds within which two notices are sent as one.
    int CombineNotificationsWithinTime = 0;
    /// The fewest minutes from now at which a notice of the pond's things is sent.
    int NotificationDeliveryMinimumTime = 0;
};

} // namespace game
