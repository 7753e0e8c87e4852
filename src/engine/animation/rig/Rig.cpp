#include "engine/animation/rig/Rig.h"

namespace engine {
namespace {

constexpr auto STRIP_INDICES = [] {
    std::array<uint16_t, (RigData::MAX_RUNGS - 1) * 6> indices{};
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i / 6 * 2 + std::array<size_t, 6>{0, 1, 2, 2, 1, 3}[i % 6]);
    return indices;
}();

} // namespace

/// The vertices of every picture of each rig prepared on the thread for one frame, one rig after another,
/// and the opacities of the pictures' parts, in the same order.
struct Rig::Placed {
    std::vector<MeshVertex, UnsetAllocator<MeshVertex>> vertices;
    std::vector<float, UnsetAllocator<float>> alphas;
    uint64_t stamp = 0;
};

namespace {

Task<> AwaitEnd(RigTrackPtr track, CancellationToken token) {
    co_await Loop::Current().Wait(
        Phase::Animate, [&] { return track->IsComplete() || track->IsInterrupted(); }, token);
    if (!track->IsComplete())
        throw Cancelled();
}

} // namespace

void Rig::Describe(Fields<Rig>& fields) {
    fields.Optional("rig", &Rig::_data);
    fields.Optional("skin", &Rig::_firstSkin);
    fields.Optional("animation", &Rig::_firstAnimation);
    fields.Optional("loop", &Rig::_firstLoops);
    fields.Optional("timeScale", &Rig::_timeScale);
    fields.AfterRead(&Rig::Begin);
}

void Rig::Abandon() {
    DropQueue();
    if (_current)
        _current->_isInterrupted = true;
}

void Rig::Begin() {
    SetData(_data, _firstSkin);
    if (!_firstAnimation.empty())
        Play(_firstAnimation, _firstLoops);
}

void Rig::SetData(RigDataPtr data, std::string_view skin) {
    Abandon();
    const RigTrackPtr replaced = std::exchange(_current, nullptr);
    _data = std::move(data);
    _skin = _data ? &_data->skins.front() : nullptr;
    _outgoing.reset();
    _isPoseStale = true;
    if (_data && !skin.empty())
        SetSkin(skin);
    if (replaced)
        replaced->OnInterrupt.Raise();
}

void Rig::SetSkin(std::string_view name) {
    const RigData::Skin* skin = _data ? _data->FindSkin(name) : nullptr;
    if (!skin)
        throw std::invalid_argument(fmt::format("rig '{}' has no skin '{}'", _data ? _data->name : "", name));
    _skin = skin;
    _isPoseStale = true;
}

std::optional<float> Rig::AnimationLength(std::string_view name) const {
    return HasAnimation(name) ? std::optional(_data->FindAnimation(name)->length) : std::nullopt;
}

RigTrackPtr Rig::MakeTrack(std::string_view name, bool loop) const {
    if (name.empty())
        return std::make_shared<RigTrack>(nullptr, false);
    if (!HasAnimation(name))
        throw std::invalid_argument(
            fmt::format("rig '{}' has no animation '{}'", _data ? _data->name : "", name));
    return std::make_shared<RigTrack>(
        std::shared_ptr<const RigData::Animation>(_data, _data->FindAnimation(name)), loop);
}

RigTrackPtr Rig::Play(std::string_view name, bool loop) {
    const RigTrackPtr track = MakeTrack(name, loop);
    DropQueue();
    Switch(track);
    return track;
}

RigTrackPtr Rig::Queue(std::string_view name, bool loop) {
    return _current ? _queue.emplace_back(MakeTrack(name, loop)) : Play(name, loop);
}

Task<> Rig::PlayOnce(std::string_view name, float speed, CancellationToken token) {
    const RigTrackPtr track = Play(name, false);
    track->speed = speed;
    return AwaitEnd(track, std::move(token));
}

void Rig::Switch(RigTrackPtr track) {
    if (_current && _data) {
        // The pose as it shows now: as it was last worked out, unless something has moved it on since.
        RigPose outgoing;
        PoseJoints(outgoing, _isPoseStale ? InputsNow() : _posedAt);
        outgoing.Hold();
        _outgoing = std::move(outgoing);
    }
    _blended = 0;
    _isPoseStale = true;
    if (const RigTrackPtr replaced = std::exchange(_current, std::move(track))) {
        replaced->_isInterrupted = true;
        replaced->OnInterrupt.Raise();
    }
}

void Rig::DropQueue() {
    for (const RigTrackPtr& track : std::exchange(_queue, {}))
        track->_isInterrupted = true;
}

void Rig::Advance() {
    if (!_current)
        return;
    const float seconds = Time::Delta() * _timeScale;
    _blended += seconds;
    _isPoseStale = true;
    const bool reachedEnd = _current->Advance(seconds);
    if (!reachedEnd && _queue.empty())
        return;
    // What listens to the end may play another animation, and so let go of this track: it is held until
    // the end is dealt with. Most frames reach no end, and spare the count of its holders.
    const RigTrackPtr track = _current;
    if (reachedEnd)
        track->OnComplete.Raise();
    if (track == _current && !_queue.empty() && (reachedEnd || (track->IsComplete() && !track->Loops()))) {
        RigTrackPtr next = std::move(_queue.front());
        _queue.erase(_queue.begin());
        Switch(std::move(next));
    }
}

Rig::PoseInputs Rig::InputsNow() const {
    PoseInputs inputs;
    if (_current && _current->_animation)
        inputs.time = _current->TimeOnCurves();
    if (_outgoing && _blended < _current->blend)
        inputs.weight = Eased(Ease::OutSine, _blended / _current->blend);
    return inputs;
}

void Rig::PoseJoints(RigPose& pose, const PoseInputs& inputs) const {
    pose.Reset(*_data);
    if (_current && _current->_animation)
        pose.Apply(*_current->_animation, inputs.time);
    if (inputs.weight)
        pose.BlendFrom(*_outgoing, *inputs.weight);
}

const RigPose& Rig::Pose(bool keep) const {
    if (std::exchange(_isPoseStale, false)) {
        _areBoundsStale = true;
        _isPoseSolved = false;
        _posedAt = InputsNow();
    }
    // Most rigs are only drawn, once a frame, and their pose is solved on the side for that. One that is
    // asked about as well keeps its pose, and solves it once for everyone.
    if (keep && !_pose.IsKept()) {
        _pose.Keep();
        _isPoseSolved = false;
    }
    if (_isPoseSolved)
        return _pose;
    PoseJoints(_pose, _posedAt);
    _pose.Solve(*_data, *_skin);
    _isPoseSolved = _pose.IsKept();
    return _pose;
}

void Rig::PrefetchPose() const {
    PrefetchMemory(_current.get(), sizeof(RigTrack));
    _pose.Prefetch();
}

Rect Rig::PoseBounds() const {
    if (!_skin)
        return {};
    const RigPose& pose = Pose();
    if (!std::exchange(_areBoundsStale, false))
        return _poseBounds;
    std::optional<Rect> bounds;
    for (const RigData::Picture& picture : _skin->pictures) {
        if (pose.Alpha(picture.part) <= 0)
            continue;
        for (const RigData::Vertex& vertex : picture.vertices) {
            const Vec2 point = pose.Place(vertex);
            bounds = bounds ? bounds->Including(point) : Rect{point, point};
        }
    }
    _poseBounds = bounds.value_or(Rect{});
    return _poseBounds;
}

Vec2 Rig::BonePosition(size_t bone) const {
    if (!_skin)
        return {};
    const Vec2 pivot = _skin->pivots.at(bone);
    return Pose().Transform(bone).Point(pivot);
}

void Rig::PreparePose(const DrawQueue& queue, const Affine& transform) const {
    if (!_skin || !queue.IsVisible(transform.Bounds(Reach())))
        return;
    thread_local Placed placed;
    if (placed.stamp != queue.Stamp()) {
        placed.stamp = queue.Stamp();
        placed.vertices.clear();
        placed.alphas.clear();
    }
    const RigPose& pose = Pose(false);
    _placedIn = &placed;
    _placedFor = queue.Stamp();
    _placedFirst = static_cast<uint32_t>(placed.vertices.size());
    _placedAlphas = static_cast<uint32_t>(placed.alphas.size());
    // Every picture, shown or not, so that drawing finds each where it counts it to be.
    size_t count = 0;
    for (const RigData::Picture& picture : _skin->pictures)
        count += picture.vertices.size();
    placed.vertices.resize(_placedFirst + count);
    placed.alphas.resize(_placedAlphas + _skin->pictures.size());
    MeshVertex* into = placed.vertices.data() + _placedFirst;
    float* alphas = placed.alphas.data() + _placedAlphas;
    for (const RigData::Picture& picture : _skin->pictures) {
        *alphas++ = pose.Alpha(picture.part);
        for (const RigData::Vertex& vertex : picture.vertices)
            *into++ = {pose.Place(vertex), vertex.uv};
    }
}

void Rig::DrawPose(DrawQueue& queue, const Affine& transform, Paint paint) const {
    if (!_skin || !queue.IsVisible(transform.Bounds(Reach())))
        return;
    const float alpha = paint.tint.a;
    if (_placedIn && _placedFor == queue.Stamp() && !_isPoseStale) {
        const MeshVertex* vertices = _placedIn->vertices.data() + _placedFirst;
        const float* alphas = _placedIn->alphas.data() + _placedAlphas;
        for (const RigData::Picture& picture : _skin->pictures) {
            const size_t count = picture.vertices.size();
            paint.tint.a = alpha * *alphas++;
            if (!(paint.tint.a <= 0))
                queue.AddMesh(*picture.sprite, transform, std::span(vertices, count),
                              std::span(STRIP_INDICES).first((count - 2) * 3), paint);
            vertices += count;
        }
        return;
    }
    const RigPose& pose = Pose(false);
    static std::array<MeshVertex, RigData::MAX_RUNGS * 2> placed;
    for (const RigData::Picture& picture : _skin->pictures) {
        paint.tint.a = alpha * pose.Alpha(picture.part);
        if (paint.tint.a <= 0)
            continue;
        const size_t count = picture.vertices.size();
        for (size_t i = 0; i < count; ++i)
            placed[i] = {pose.Place(picture.vertices[i]), picture.vertices[i].uv};
        queue.AddMesh(*picture.sprite, transform, std::span(placed).first(count),
                      std::span(STRIP_INDICES).first((count - 2) * 3), paint);
    }
}

} // namespace engine
