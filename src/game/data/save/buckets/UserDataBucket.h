#pragma once

#include "game/data/save/GachaTicketType.h"
#include "game/data/save/buckets/DatedCounts.h"
#include "game/data/save/buckets/RetiredUserData.h"

namespace game {

/// The player's purse, their time in the game, and assorted things that they have seen or done.
class UserDataBucket final : public IDataBucket, public RetiredUserData {
public:
    static void Describe(Fields<UserDataBucket>& fields);

    int GetGachaTicketCount(GachaTicketType type) const;
    /// False, with nothing changed, when the count would fall below zero.
    bool TryModifyTicketCount(GachaTicketType type, int delta);

    void UpdateHCRewardTimestamp() { lastHCRewardTimestamp = timePlayed; }
    void UpdateSCRewardTimestamp() { lastSCRewardTimestamp = timePlayed; }
    // These two also count a reward for that day.
    void UpdateTicketRewardTimestamp(DateTime date);
    void UpdateEventTicketRewardTimestamp(DateTime date);
    int GetTodaysTicketRewardCount(DateTime date) const { return GetDatedItemCount(dailyTicketCount, date); }
    int GetTodaysEventTicketRewardCount(DateTime date) const {
        return GetDatedItemCount(dailyEventTicketCount, date);
    }

    /// Keeps `shopPacksViewed`.
    void Clear() override;

    // Change these two through the `CurrencyManager`.
    int64_t softC = 0;
    int64_t hardC = 0;
    int tickets = 0;
    int ticketsPremium = 0;
    int ticketsEvent = 0;
    /// Seconds, brought up to date before each save.
    int64_t timePlayed = 0;
    bool introComplete = false;
    bool startingDecorPlaced = false;

    // What `timePlayed` was when each kind of reward was last forced.
    int64_t lastHCRewardTimestamp = 0;
    int64_t lastSCRewardTimestamp = 0;
    int64_t lastTicketRewardTimestamp = 0;
    int64_t lastEventTicketRewardTimestamp = 0;
    Counts dailyTicketCount;
    Counts dailyEventTicketCount;

    /// By pack id.
    Counts shopDealTimesBought;
    int64_t shopStarterTimestamp = 0;
    uint8_t shopFirstFreePackShown = 0;
    bool shopStarterViewed = false;
    bool shopPacksViewed = false;

    bool isReviewDone = false;
    int64_t lastReviewPromptTimeStamp = 0;
    bool hasViewedCorvaneNews = false;
    /// Offers the developer menu in a build that otherwise hides it.
    bool enableDebug = false;
};

} // namespace game
