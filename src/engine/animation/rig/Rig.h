#pragma once

#include "engine/animation/rig/RigPose.h"
#include "engine/animation/rig/RigTrack.h"
#include "engine/render/DrawQueue.h"

namespace engine {

/// A figure in a skin, playing one animation at a time. `RigRenderer` shows one in the world and
/// `RigGraphic` on a screen; a `Ref<Rig>` can hold either.
///
/// An unknown skin or animation throws. Lengths are world units in the rig's own space.
class Rig {
public:
    static void Describe(Fields<Rig>& fields);

    Rig() = default;
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;
    virtual ~Rig() { Abandon(); }

    /// May be null, and then nothing is shown.
    const RigDataPtr& Data() const { return _data; }
    /// Starts afresh, at rest. With no skin named it wears the first.
    void SetData(RigDataPtr data, std::string_view skin = {});
    std::string SkinName() const { return _skin ? _skin->name : ""; }
    void SetSkin(std::string_view name);

    bool HasAnimation(std::string_view name) const { return _data && _data->FindAnimation(name); }
    /// Nothing when there is no such animation.
    std::optional<float> AnimationLength(std::string_view name) const;
    /// Interrupts what is playing and drops what was queued. An empty name is the rest pose.
    RigTrackPtr Play(std::string_view name, bool loop);
    /// Follows the track before it when that next reaches its end.
    RigTrackPtr Queue(std::string_view name, bool loop);
    /// Ends with the animation. Throws `Cancelled` if it is interrupted first, or the rig is removed.
    Task<> PlayOnce(std::string_view name, float speed = 1, CancellationToken token = {});
    /// Null when nothing has been played. A finished track stays, holding its last pose.
    const RigTrackPtr& Current() const { return _current; }
    std::string CurrentName() const { return _current ? _current->Name() : ""; }
    /// Multiplies the speed of every track.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    /// The rectangle around what the present pose shows.
    Rect PoseBounds() const;
    Rect RestBounds() const { return _skin ? _skin->restBounds : Rect{}; }
    /// Where the pose may reach, in the rig's own space, for a cheap look at whether it can show: no sensible
    /// animation strays further from its rest than the figure is long.
    Rect Reach() const { return RestBounds().Expanded(Vec2(glm::length(RestBounds().Size()))); }
    /// Where a bone's pivot is in the present pose. Bone 0 is the root; `RigData` finds the others.
    Vec2 BonePosition(size_t bone) const;

protected:
    /// Moves on by this frame's time.
    void Advance();
    /// Lets go of the tracks without raising their events, which cancels those who wait for them.
    void Abandon();
    void DrawPose(DrawQueue& queue, const Affine& transform, Paint paint) const;
    /// Works out, on any thread, what `DrawPose` with the same queue and transform will draw this frame, so
    /// that it only queues it: `flat` as its paint will be. Nothing else may touch the rig meanwhile.
    void PreparePose(const DrawQueue& queue, const Affine& transform, bool flat) const;
    /// Asks the processor for what posing and drawing the rig reads beyond its object.
    void PrefetchPose() const;

private:
    /// Where a thread puts the vertices that it places ahead of a frame's drawing.
    struct Placed;
    /// One rig's vertices in that store.
    struct PlacedFigure;

    /// What a pose is worked out from, besides the rig, its track and the pose that it blends from.
    struct PoseInputs {
        float time = 0;
        /// How much of the pose comes from the track, when it is blending from the one before.
        std::optional<float> weight;
    };

    void Begin();
    RigTrackPtr MakeTrack(std::string_view name, bool loop) const;
    void Switch(RigTrackPtr track);
    void DropQueue();
    /// Solved for the present. Unless it is kept, it holds only until another rig is posed.
    const RigPose& Pose(bool keep = true) const;
    PoseInputs InputsNow() const;
    /// Sets the pose's joints and opacities, unsolved.
    void PoseJoints(RigPose& pose, const PoseInputs& inputs) const;

    // What posing and drawing read every frame comes first, so that it shares a few lines of the object.
    RigDataPtr _data;
    const RigData::Skin* _skin = nullptr;
    RigTrackPtr _current;
    /// Looked at by every advance, though it is mostly empty.
    std::vector<RigTrackPtr> _queue;
    float _timeScale = 1;
    float _blended = 0;
    /// Worked out when asked for, so that a rig which is off the screen costs almost nothing.
    mutable bool _isPoseStale = true;
    /// Whether the pose kept holds what `_posedAt` gives.
    mutable bool _isPoseSolved = false;
    mutable bool _areBoundsStale = true;
    /// The rectangle around the pose, summed over its vertices the first time it is asked for after the pose
    /// was worked out: a rig that many ask about in a frame sums it once.
    mutable Rect _poseBounds;
    /// What `_pose` was last worked out from, so that the pose that a switch blends from is the one shown.
    mutable PoseInputs _posedAt;
    mutable RigPose _pose;
    /// The vertices placed ahead for the frame of the queue's stamp, while the pose stays as it was then.
    mutable const PlacedFigure* _placed = nullptr;
    mutable uint64_t _placedFor = 0;
    /// The pose that the present track is blending away from, holding its joints; none when it is the first.
    std::optional<RigPose> _outgoing;

    std::string _firstSkin;
    std::string _firstAnimation;
    bool _firstLoops = true;
};

} // namespace engine
