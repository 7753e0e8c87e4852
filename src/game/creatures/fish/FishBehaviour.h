#pragma once

#include "game/creatures/fish/FishStates.h"

namespace game {

class FishEntity;
class FishEntityAI;
class FishEntityData;
class FishEntityLeaderAI;
class FishEntityMovement;
class FishEntitySocialAI;

/// Decides what a fish does from moment to moment. Each state of the fish has a branch of steps; when
/// the state changes, the running branch is wound up, and then the new one begins.
class FishBehaviour final : public Component {
public:
    /// Proposals of the behaviour, in seconds.
    static constexpr float SOCIAL_CHECK_SECONDS = 5;
    static constexpr float BOOKING_RETRY_SECONDS = 1;
    static constexpr float LONGEST_FLIGHT_SECONDS = 5;
    /// The drag's pointer arrives a little late.
    static constexpr int DRAG_SETTLING_FRAMES = 2;

    static void Describe(Fields<FishBehaviour>&) {}

    /// The branch that is running, or none before the fish has started.
    std::optional<FishStates> RunningBranch() const { return _running; }

private:
    void OnCreated() override;
    void Start() override;

    Task<> RunAsync();
    Task<> RunBranchAsync(FishStates state, CancellationToken token);
    Task<> ExitBranchAsync(FishStates state, FishStates next);
    Task<> ManualControlAsync(CancellationToken token);
    Task<> RelaxingAsync(CancellationToken token);
    Task<> HungryAsync(CancellationToken token);
    Task<> DraggingAsync(CancellationToken token);
    Task<> DefendingAsync(CancellationToken token);
    Task<> ReleasingAsync(CancellationToken token);
    /// Swims a lane for a while, booking one first if need be. False when the fish ought to be hungry.
    Task<> SwimLaneForAsync(float seconds, CancellationToken token);

    Ref<FishEntity> _entity;
    Ref<FishEntityData> _data;
    Ref<FishEntityAI> _ai;
    Ref<FishEntityMovement> _movement;
    Ref<FishEntitySocialAI> _social;
    Ref<FishEntityLeaderAI> _leader;
    std::optional<FishStates> _running;
    bool _laneStarted = false;
    /// Whether the running branch's task has ended.
    bool _branchEnded = false;
};

} // namespace game
