#pragma once

#include "engine/Core.h"
#include "engine/animation/rig/RigData.h"

namespace engine {

/// One playing of an animation on a rig. The public fields may be changed while it plays.
class RigTrack {
public:
    /// A null animation is the rest pose.
    RigTrack(std::shared_ptr<const RigData::Animation> animation, bool loop);

    /// Empty for the rest pose.
    std::string Name() const { return _animation ? _animation->name : ""; }
    float Length() const { return _animation ? _animation->length : 0; }
    bool Loops() const { return _loop; }
    /// It has reached its end at least once.
    bool IsComplete() const { return _isComplete; }
    /// Something has taken its place, or its rig has gone.
    bool IsInterrupted() const { return _isInterrupted; }

    /// 0 freezes it.
    float speed = 1;
    bool reverse = false;
    /// Seconds into the present lap.
    float time = 0;
    /// The seconds over which it takes over from the pose before.
    float blend = 0;

    /// Raised each time it reaches its end.
    Event<> OnComplete;
    /// Raised when another track takes its place, whether or not it was complete.
    Event<> OnInterrupt;

private:
    friend class Rig;

    /// Answers whether the end was reached in this step.
    bool Advance(float seconds);
    float TimeOnCurves() const { return reverse ? Length() - time : time; }

    std::shared_ptr<const RigData::Animation> _animation;
    bool _loop;
    bool _isComplete = false;
    bool _isInterrupted = false;
};

using RigTrackPtr = std::shared_ptr<RigTrack>;

} // namespace engine
