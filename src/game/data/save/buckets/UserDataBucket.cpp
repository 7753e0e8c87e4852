/*
 * Maps the purse and assorted flags to their save keys and applies the rules for tickets and dated
 * rewards. A ticket type is first turned into a pointer to its counter, and both reading and
 * changing a count go through that lookup. Reward stamps are copied from `timePlayed`, so that
 * total has to be current before one is taken.
 */
#include "game/data/save/buckets/UserDataBucket.h"

namespace game {

namespace {

/// Null for a value that is no kind of ticket.
int UserDataBucket::* CounterOf(GachaTicketType type) {
    switch (type) {
    case GachaTicketType::Normal: return &UserDataBucket::tickets;
    case GachaTicketType::Premium: return &UserDataBucket::ticketsPremium;
    case GachaTicketType::Event: return &UserDataBucket::ticketsEvent;
    }
    // Reached by a value outside the three cases, which a cast from a number can produce.
    return nullptr;
}

} // namespace

void UserDataBucket::Describe(Fields<UserDataBucket>& fields) {
    fields.Add("softC", &UserDataBucket::softC);
    fields.Add("hardC", &UserDataBucket::hardC);
    // The key differs from the member here and in the stamps below. Saves are matched by the key,
    // so only the member can be renamed freely.
    fields.Add("ticketsNormal", &UserDataBucket::tickets);
    fields.Add("ticketsPremium", &UserDataBucket::ticketsPremium);
    fields.Add("ticketsEvent", &UserDataBucket::ticketsEvent);
    fields.Add("timePlayed", &UserDataBucket::timePlayed);
    fields.Add("introComplete", &UserDataBucket::introComplete);
    fields.Add("startingDecorPlaced", &UserDataBucket::startingDecorPlaced);
    fields.Add("itemHCModStamp", &UserDataBucket::lastHCRewardTimestamp);
    fields.Add("itemSCModStamp", &UserDataBucket::lastSCRewardTimestamp);
    fields.Add("itemTicketModStamp", &UserDataBucket::lastTicketRewardTimestamp);
    fields.Add("itemEventTicketModStamp", &UserDataBucket::lastEventTicketRewardTimestamp);
    fields.Add("dailyTicketCount", &UserDataBucket::dailyTicketCount);
    fields.Add("dailyEventTicketCount", &UserDataBucket::dailyEventTicketCount);
    fields.Add("shopDealTimesBought", &UserDataBucket::shopDealTimesBought);
    fields.Add("shopStarterTimestamp", &UserDataBucket::shopStarterTimestamp);
    fields.Add("shopFirstFreePackShown", &UserDataBucket::shopFirstFreePackShown);
    fields.Add("shopStarterViewed", &UserDataBucket::shopStarterViewed);
    fields.Add("shopPacksViewed", &UserDataBucket::shopPacksViewed);
    fields.Add("isReviewDone", &UserDataBucket::isReviewDone);
    fields.Add("lastReviewPromptTimeStamp", &UserDataBucket::lastReviewPromptTimeStamp);
    fields.Add("hasViewedCorvaneNews", &UserDataBucket::hasViewedCorvaneNews);
    fields.Add("EnableDebug", &UserDataBucket::enableDebug).OmitDefault();
    fields.Include<RetiredUserData>();
}

int UserDataBucket::GetGachaTicketCount(GachaTicketType type) const {
    const auto counter = CounterOf(type);
    return counter ? this->*counter : 0;
}

bool UserDataBucket::TryModifyTicketCount(GachaTicketType type, int delta) {
    // Summed in 64 bits, as two ints can overflow: 2147483647 plus 1 gives 2147483648, which is
    // stored as 2147483647. With 3 held and a delta of -5 the sum is -2, and the call is refused.
    const int64_t count = int64_t{GetGachaTicketCount(type)} + delta;
    if (count < 0)
        return false;
    if (const auto counter = CounterOf(type))
        this->*counter = static_cast<int>(std::min<int64_t>(count, INT32_MAX));
    return true;
}

void UserDataBucket::UpdateTicketRewardTimestamp(DateTime date) {
    // The stamp is time played, not the date; the date only picks the day whose count goes up.
    lastTicketRewardTimestamp = timePlayed;
    IncrementDatedItemCount(dailyTicketCount, date);
}

void UserDataBucket::UpdateEventTicketRewardTimestamp(DateTime date) {
    lastEventTicketRewardTimestamp = timePlayed;
    IncrementDatedItemCount(dailyEventTicketCount, date);
}

void UserDataBucket::Clear() {
    // The exchange resets the whole object, base classes included, and hands back the old one,
    // from which the single flag is restored.
    shopPacksViewed = std::exchange(*this, {}).shopPacksViewed;
    FillBlanks();
}

} // namespace game
