#pragma once

namespace game {

/// A track of levels, as bars and popups see it: the player's own, or the milestones of an event.
class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    virtual int CurrentLevel() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual int MaxLevel() const = 0;
    /// The points gathered since the current level was reached.
    virtual int CurrentXpThisLevel() const = 0;
    /// The points that lead to `level` from the one before it.
    virtual int GetXPRequiredForLevel(int level) const = 0;
};

} // namespace game
