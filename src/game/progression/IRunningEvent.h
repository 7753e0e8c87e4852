#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// What the game's rules ask about the player event that is running now. While none is, every answer
/// is false or empty.
class IRunningEvent {
public:
    virtual ~IRunningEvent() = default;

    /// The end of the event's calendar entry, if it has one.
    virtual std::optional<int64_t> EventEndTime() const = 0;
    /// Whether this is the set of species that the event is about.
    virtual bool IsEventSpeciesSet(const std::string& setID) const = 0;
    virtual bool IsEventFish(const std::string& speciesID) const = 0;
    virtual bool IsEventDecor(const std::string& decorID) const = 0;
    /// Item identifiers, starting with the reward for an established species.
    virtual std::vector<std::string> EventSpeciesMilestoneRewards() const = 0;
    /// Item identifiers, starting with the reward for discovering the whole set.
    virtual std::vector<std::string> EventSetMilestoneRewards() const = 0;
};

} // namespace game
