#pragma once

#include "game/data/save/PeloraGameData.h"

namespace foundation {
class TimeManager;
}

namespace game {

class ILevelProvider;

/// The pity rules of a release: after a run of ordinary rewards, the next may be forced to be a special one.
/// Each kind has its own level, daily limit and wait, and the waits are in seconds of play.
class ForcedItemManager final : public Object {
public:
    static constexpr int MAX_HC_ITEMS_PER_DAY = 3;
    static constexpr int MAX_TICKETS_PER_DAY = 2;
    static constexpr int SECONDS_BETWEEN_HC_REWARDS = 3600;
    static constexpr int SECONDS_BETWEEN_SC_REWARDS = 150;
    static constexpr int SECONDS_BETWEEN_TICKET_REWARDS = 1800;
    static constexpr int SECONDS_BETWEEN_EVENT_TICKET_REWARDS = 60;
    static constexpr int LEVEL_REQUIREMENT_FOR_SPECIAL_CHESTS = 2;
    static constexpr int LEVEL_REQUIREMENT_FOR_TICKET_CHESTS = 4;
    static constexpr int NORMAL_CHESTS_PER_SPECIAL_CHEST = 10;

    bool CanForceEventTicketItem() const;
    bool CanForceTicketItem() const;
    bool CanForceHCItem() const;
    bool CanForceSCItem() const;

    // Each of these also ends the run of ordinary rewards.
    void MarkEventTicketChestForced();
    void MarkTicketChestForced();
    void MarkHCChestForced();
    void MarkSCChestForced();

    void IncrementConsecutiveNormalChestCount() { ForcedItemData().IncrementConsecutiveNormalChestCount(); }
    void ResetConsecutiveNormalChestCount() { ForcedItemData().ResetConsecutiveNormalChestCount(); }
    /// On while an event that has tickets of its own is running.
    void EnableEventTicketSupport(bool isEnabled) { _eventTicketsSupported = isEnabled; }

    int ConsecutiveNormalChests() const { return ForcedItemData().ConsecutiveNormalChests(); }
    bool HasHadEnoughNormalChests() const {
        return ConsecutiveNormalChests() >= NORMAL_CHESTS_PER_SPECIAL_CHEST;
    }
    bool IsHighEnoughLevelForSpecialChests() const;
    bool IsHighEnoughLevelForTicketChests() const;

    DateTime Today() const;
    int HCItemsForcedToday() const { return ForcedItemData().GetHCItemsForcedToday(Today()); }
    bool HasHCRewardsRemainingToday() const { return HCItemsForcedToday() < MAX_HC_ITEMS_PER_DAY; }
    bool IsUnderDailyTicketLimit() const {
        return UserData().GetTodaysTicketRewardCount(Today()) < MAX_TICKETS_PER_DAY;
    }
    /// The limit is one, on every other day.
    bool IsUnderDailyEventTicketLimit() const;

    int64_t TimeSinceLastHCReward() const { return PlayedSince(UserData().lastHCRewardTimestamp); }
    int64_t TimeSinceLastSCReward() const { return PlayedSince(UserData().lastSCRewardTimestamp); }
    int64_t TimeSinceLastTicketReward() const { return PlayedSince(UserData().lastTicketRewardTimestamp); }
    int64_t TimeSinceLastEventTicketReward() const {
        return PlayedSince(UserData().lastEventTicketRewardTimestamp);
    }

    bool HasWaitedLongEnoughSinceLastHCReward() const {
        return TimeSinceLastHCReward() >= SECONDS_BETWEEN_HC_REWARDS;
    }
    bool HasWaitedLongEnoughSinceLastSCReward() const {
        return TimeSinceLastSCReward() >= SECONDS_BETWEEN_SC_REWARDS;
    }
    bool HasWaitedLongEnoughSinceLastTicketReward() const {
        return TimeSinceLastTicketReward() >= SECONDS_BETWEEN_TICKET_REWARDS;
    }
    bool HasWaitedLongEnoughSinceLastEventTicketReward() const {
        return TimeSinceLastEventTicketReward() >= SECONDS_BETWEEN_EVENT_TICKET_REWARDS;
    }

    bool forcedItemsEnabled = true;

protected:
    void Inject(Injector& inject) override { inject(_timeManager, _gameData, _levelProvider); }

private:
    ForcedItemDataBucket& ForcedItemData() const { return _gameData->forcedItemData; }
    UserDataBucket& UserData() const { return _gameData->userData; }
    int64_t PlayedSince(int64_t stamp) const { return UserData().timePlayed - stamp; }
    /// What every kind of forced reward asks for.
    bool IsSpecialRewardDue() const;

    Ref<TimeManager> _timeManager;
    Ref<PeloraGameData> _gameData;
    Ref<ILevelProvider> _levelProvider;
    bool _eventTicketsSupported = false;
};

} // namespace game
