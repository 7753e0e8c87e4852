/*
 * Presents a table row through the IAchievementItem interface, joining the fixed target from the
 * sheet with a progress value that is set at run time.
 */
#pragma once

#include "foundation/social/IAchievementItem.h"
#include "game/data/sheets/TableRow.h"

namespace game {

/// One platform achievement.
class AchievementItem final : public TableRow<>, public IAchievementItem {
public:
    static void Describe(Fields<AchievementItem>& fields);

    const std::string& ID() const override { return id; }
    std::string GooglePlayID() const override { return googlePlayId; }
    int TargetValue() const override { return targetValue; }
    int64_t CurrentValue() const override { return _currentValue; }
    void SetCurrentValue(int64_t value) override { _currentValue = value; }

    std::string googlePlayId;
    std::string nameKey;
    std::string descriptionKey;
    /// The name of the message that counts towards it.
    std::string messageID;
    int targetValue = 0;

private:
    // Starts at 0 for a new object and is replaced, not added to, by SetCurrentValue. It is not
    // capped at targetValue.
    int64_t _currentValue = 0;
};

} // namespace game
