/*
 * Moves a track's clock on and reports when it reaches the end.
 */
#include "engine/animation/rig/RigTrack.h"

namespace engine {

RigTrack::RigTrack(std::shared_ptr<const RigData::Animation> animation, bool loop)
    : blend(animation ? animation->blend : 0), _animation(std::move(animation)), _loop(loop) {}

bool RigTrack::Advance(float seconds) {
    // A finished track that does not loop reports its end only once.
    if (_isComplete && !_loop)
        return false;
    time += seconds * speed;
    if (time < Length())
        return false;
    // A loop keeps the excess: 1.1 seconds into a lap of 1 becomes 0.1.
    time = _loop && Length() > 0 ? Repeat(time, Length()) : Length();
    _isComplete = true;
    return true;
}

} // namespace engine
