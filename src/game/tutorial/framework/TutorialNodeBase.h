#pragma once

#include "game/Prelude.h"

namespace game {

/// Where one step of a tutorial stands.
enum class TutorialStates : int32_t {
    /// Not done, and waiting for the step before it.
    Inactive = 0,
    /// Running its activation; it has not asked to lead the player yet, or is still asking.
    Active = 1,
    /// Leading the player.
    Started = 2,
    /// Done or skipped; only a new start of the list changes that.
    Completed = 3,
};

/// One step of a tutorial list. It knows nothing of the game: a step asks its list for leave to start,
/// and reports once when it is done, which may be before it ever started (a skipped step).
class TutorialNodeBase : public Component {
public:
    using StartRequest = std::function<bool(const std::string&)>;
    using CompleteReport = std::function<void(const std::string&, bool)>;

    static void Describe(Fields<TutorialNodeBase>& fields);

    const std::string& TutorialID() const { return _tutorialID; }
    /// The step of the same list that must be done first; empty for none.
    const std::string& PreviousTutorialID() const { return _previousTutorialID; }

    /// The list hands over its two callbacks when it activates the step.
    void InitNode(StartRequest requestStartFunc, CompleteReport reportCompleteAction);
    /// Waits the step's delay on the frame loop, so that no step ever goes on inside the call that
    /// activates it, even with no delay.
    virtual Task<> ActiveNode(CancellationToken token);
    /// Lets go of what the activation took.
    virtual void Cleanup() {}

protected:
    std::string _tutorialID;
    std::string _previousTutorialID;
    float _delayActiveSeconds = 0;
    StartRequest _startRequestFunc;
    CompleteReport _reportCompleteAction;
};

} // namespace game
