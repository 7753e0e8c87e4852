#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The terms on which the hired character is staying. The times and the duration are -1 between hires.
struct HCCharacterDataBucket final : IDataBucket {
    static void Describe(Fields<HCCharacterDataBucket>& fields);

    void SetUnlocked() { isUnlockable = true; }
    void SetInitialVisitClaimed() { initialVisitClaimed = true; }
    void SetDiscountViewed(bool viewed) { discountViewed = viewed; }
    void SetLeavingTime(int64_t timestamp) { leavingTime = timestamp; }
    /// Lengthens a running hire, or begins a new one.
    void IncreaseHiringTime(int days, int64_t currentTimestamp);
    void SetToLeave();
    void Clear() override { *this = {}; }

    bool isUnlockable = false;
    bool discountViewed = false;
    int64_t hireTime = -1;
    /// In days.
    int hireDuration = -1;
    bool initialVisitClaimed = false;
    int64_t lastRewardTime = -1;
    int64_t leavingTime = -1;
};

} // namespace game
