#pragma once

#include "game/creatures/fish/FishStates.h"

namespace game {

class FishEntity;
class FishEntityAnimation;
class FishEntityData;
class FishEntityMovement;

/// Something special that a fish does now and then because of its species' tags. While it runs it
/// steers the fish, and it may take the fish's taps.
class FishEntityTagAction {
public:
    FishEntityTagAction(Ref<FishEntityMovement> movement, Ref<FishEntityAnimation> animation)
        : _movementComp(std::move(movement)), _animationComp(std::move(animation)) {}
    virtual ~FishEntityTagAction() = default;

    virtual void OnEnter() {}
    /// True once the action is over.
    virtual bool OnUpdate() { return true; }
    virtual void OnExit() {}
    /// Asks the action to end early.
    virtual void TerminateAction() {}
    /// True when the action used the tap.
    virtual bool OverrideClickHandle() { return false; }

protected:
    Ref<FishEntityMovement> _movementComp;
    Ref<FishEntityAnimation> _animationComp;
};

/// Slows to a stop in the lane, and hangs there a while.
class FishEntityHoverAction final : public FishEntityTagAction {
public:
    FishEntityHoverAction(Ref<FishEntityMovement> movement, Ref<FishEntityAnimation> animation, float seconds)
        : FishEntityTagAction(std::move(movement), std::move(animation)), _hoverSeconds(seconds) {}

    void OnEnter() override;
    bool OnUpdate() override;

private:
    float _hoverSeconds;
};

/// Shoots along the lane at speed for a while.
class FishEntityDartAction final : public FishEntityTagAction {
public:
    FishEntityDartAction(Ref<FishEntityMovement> movement, Ref<FishEntityAnimation> animation, float seconds);

    void OnEnter() override;
    bool OnUpdate() override;

private:
    float _dartSeconds;
    float _dartSpeed;
};

/// Goes for a weaker fish, which flees once it is reached.
class FishEntityAngryAction final : public FishEntityTagAction {
public:
    FishEntityAngryAction(Ref<FishEntityMovement> movement, Ref<FishEntityAnimation> animation,
                          Ref<FishEntity> parent, Ref<FishEntity> victim);

    void OnEnter() override;
    bool OnUpdate() override;
    const Ref<FishEntity>& VictimFish() const { return _victimFish; }

private:
    Ref<FishEntity> _parentEntity;
    Ref<FishEntity> _victimFish;
    float _swimSpeed;
    float _rotateSpeed;
};

enum class AmphibiousStages { SwimmingToHopPos, HoppingToLand, IdlingOnLand, DivingToPond, Finish };

/// An adult of a species that also lives on land swims to a log, hops up, rests, and dives back.
class FishEntityAmphibiousAction final : public FishEntityTagAction,
                                         public std::enable_shared_from_this<FishEntityAmphibiousAction> {
public:
    struct LogPlaces {
        Ref<Node> hop;
        Ref<Node> dive;
        Ref<Node> seat;
    };

    FishEntityAmphibiousAction(Ref<FishEntityMovement> movement, Ref<FishEntityAnimation> animation,
                               Ref<FishEntityData> data, LogPlaces places, float idleSeconds,
                               std::function<void()> leaveLand);

    void OnEnter() override;
    bool OnUpdate() override { return _stage == AmphibiousStages::Finish; }
    void OnExit() override;
    void TerminateAction() override;
    bool OverrideClickHandle() override;
    AmphibiousStages Stage() const { return _stage; }

private:
    /// Holds the action, which the fish may let go of while the sequence waits.
    static Task<> LandingSequenceAsync(std::shared_ptr<FishEntityAmphibiousAction> self,
                                       CancellationToken token);

    Ref<FishEntityData> _dataComp;
    LogPlaces _places;
    float _rotateSpeed = 0;
    float _swimSpeed = 0;
    Vec2 _hoppingDirection{1, 0};
    float _idlingOnLandSec;
    std::function<void()> _leaveLandAction;
    std::optional<CancellationSource> _tokenSource;
    AmphibiousStages _stage = AmphibiousStages::SwimmingToHopPos;
};

} // namespace game
