#pragma once

#include "game/data/save/PlayerEventProgress.h"
#include "platform/settings/CalendarItem.h"

namespace game {

/// One event that is running for the player.
class PlayerEventConfig {
public:
    static void Describe(Fields<PlayerEventConfig>& fields);

    void SetCalendarConfig(std::shared_ptr<CalendarItem> item) { calendarConfig = std::move(item); }
    /// Reads the calendar entry's `configData`, when the entry is a full event.
    void SetupConfigData();
    /// Reads "set|lowest set|highest set|decoration,decoration". An empty text means no custom data;
    /// one that makes no sense throws.
    void DeserializePlayerEventConfigData(const std::string& configData);

    bool HasCustomData() const { return _custom.isComplete; }
    const std::string& ConfigSetID() const { return _custom.setID; }
    int MinSetID() const { return _custom.minSetID; }
    int MaxSetID() const { return _custom.maxSetID; }
    const std::vector<std::string>& RewardDecors() const { return _custom.rewardDecors; }

    /// Null when there is no strategy, or it is not an S.
    template <class S>
    std::shared_ptr<S> StrategyAs() const {
        return std::dynamic_pointer_cast<S>(strategy.lock());
    }

    std::string ToString() const;

    std::string eventID;
    std::optional<std::string> setID;
    std::optional<std::string> foodID;
    std::optional<std::string> decorationSpeciesID;
    std::optional<std::string> themeID;
    int unlockStep = 0;
    std::shared_ptr<PlayerEventProgress> progress;
    std::shared_ptr<PlayerEventMilestone> milestone;
    std::shared_ptr<CalendarItem> calendarConfig;
    std::optional<IDSet> completedTutorials;
    std::optional<IDSet> sentAnalyticsEvents;

    /// What runs the event; not saved. Its class belongs to the events, which this layer cannot see. The
    /// loader owns it, and a strategy holds its event, so the event holds it weakly.
    std::weak_ptr<Object> strategy;

private:
    struct CustomData {
        bool isComplete = false;
        std::string setID;
        int minSetID = 0;
        int maxSetID = 0;
        std::vector<std::string> rewardDecors;
    };

    CustomData _custom;
};

} // namespace game
