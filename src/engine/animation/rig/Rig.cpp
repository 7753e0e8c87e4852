#include "engine/animation/rig/Rig.h"

#include "engine/task/HandOffBlocks.h"

#include <new>

namespace engine {
namespace {

constexpr auto STRIP_INDICES = [] {
    std::array<uint16_t, (RigData::MAX_RUNGS - 1) * 6> indices{};
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i / 6 * 2 + std::array<size_t, 6>{0, 1, 2, 2, 1, 3}[i % 6]);
    return indices;
}();

} // namespace

/// What the rigs prepared on one thread for one frame draw, one rig after another: for each, the transform
/// that it was placed with, and for each of its pictures where it lands on the screen, its vertices there and
/// the opacity of its part. A figure once placed stays where it is until it has been drawn from, so that the
/// frame's queue can read it while the thread goes on to others; then another figure of the frame may be
/// placed over it.
struct Rig::PlacedFigure {
    struct Picture {
        DrawQueue::OnScreen screen;
        float alpha;
    };
    Affine transform;
    /// Its pictures and their vertices follow it in the same block.
    Picture* pictures;
    MeshVertex* vertices;
    HandOffBlocks::Record record;
};

struct Rig::Placed {
    using Figure = PlacedFigure;
    using Picture = PlacedFigure::Picture;

    HandOffBlocks blocks;
    uint64_t stamp = 0;

    /// Room for a figure of so many pictures and vertices, in this frame's blocks.
    Figure& Make(size_t pictures, size_t vertices) {
        constexpr auto aligned = [](size_t bytes) {
            return (bytes + HandOffBlocks::ALIGN - 1) / HandOffBlocks::ALIGN * HandOffBlocks::ALIGN;
        };
        const size_t pictureBytes = aligned(sizeof(Figure)) + pictures * sizeof(Picture);
        const HandOffBlocks::Record record = blocks.Make(pictureBytes + vertices * sizeof(MeshVertex));
        static_assert(std::is_trivially_destructible_v<Picture> && std::is_trivially_destructible_v<Figure>);
        return *::new (record.start)
            Figure{{},
                   reinterpret_cast<Picture*>(record.start + aligned(sizeof(Figure))),
                   reinterpret_cast<MeshVertex*>(record.start + pictureBytes),
                   record};
    }
};

namespace {

/// Whether a part of this opacity is drawn: not when it is faded out, though one that is not a number is.
bool IsShown(float alpha) {
    return !(alpha <= 0);
}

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
    // Laid out here, by whoever makes the rig, and not by the first thread to pose it: its memory then lies
    // beside the rig's own.
    if (_data)
        _pose.LayOut(*_data);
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
    // The track's blend first, which lies with what was read already: most rigs blend from nothing.
    if (_current && _blended < _current->blend && _outgoing)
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

void Rig::PreparePose(const DrawQueue& queue, const Affine& transform, bool flat) const {
    if (!_skin || !queue.IsOnScreen(transform.Bounds(Reach())))
        return;
    thread_local Placed placed;
    if (placed.stamp != queue.Stamp()) {
        placed.stamp = queue.Stamp();
        placed.blocks.Restart();
    }
    const RigPose& pose = Pose(false);
    // Every picture has its place in the figure, so that drawing finds each where it counts it to be, but
    // only those that show are placed on the screen: a part faded out has no vertices here.
    size_t count = 0;
    for (const RigData::Picture& picture : _skin->pictures)
        if (IsShown(pose.Alpha(picture.part)))
            count += picture.vertices.size();
    Placed::Figure& figure = placed.Make(_skin->pictures.size(), count);
    figure.transform = transform;
    _placed = &figure;
    _placedFor = queue.Stamp();
    static thread_local std::array<MeshVertex, RigData::MAX_RUNGS * 2> posed;
    MeshVertex* into = figure.vertices;
    Placed::Picture* out = figure.pictures;
    for (const RigData::Picture& picture : _skin->pictures) {
        const float alpha = pose.Alpha(picture.part);
        if (!IsShown(alpha)) {
            *out++ = {{}, alpha};
            continue;
        }
        const size_t vertices = picture.vertices.size();
        for (size_t i = 0; i < vertices; ++i)
            posed[i] = {pose.Place(picture.vertices[i]), picture.vertices[i].uv};
        *out++ = {queue.ToScreen(*picture.sprite, flat, transform, std::span(posed).first(vertices),
                                 std::span(STRIP_INDICES).first((vertices - 2) * 3), into),
                  alpha};
        into += vertices;
    }
}

void Rig::DrawPose(DrawQueue& queue, const Affine& transform, Paint paint) const {
    if (!_skin)
        return;
    // What was placed ahead holds while the pose, the node and the space are as they were then.
    const Placed::Figure* figure = _placedFor == queue.Stamp() && !_isPoseStale ? _placed : nullptr;
    const bool prepared = figure && figure->transform == transform && queue.IsInWorldSpace();
    // A figure is placed ahead only where it was found on the screen, which is where it is still seen
    // unless a clip was pushed since.
    if (!(prepared && queue.IsUnclipped()) && !queue.IsVisible(transform.Bounds(Reach())))
        return;
    const float alpha = paint.tint.a;
    const std::vector<RigData::Picture>& pictures = _skin->pictures;
    size_t next = 0;
    if (prepared) {
        const MeshVertex* vertices = figure->vertices;
        const Placed::Picture* placed = figure->pictures;
        for (; next < pictures.size(); ++next, ++placed) {
            const RigData::Picture& picture = pictures[next];
            paint.tint.a = alpha * placed->alpha;
            if (!IsShown(placed->alpha)) {
                // Not placed; a tint that is not a number would still draw it, from the pose.
                if (!(paint.tint.a <= 0))
                    break;
                continue;
            }
            const size_t count = picture.vertices.size();
            if (!(paint.tint.a <= 0)) {
                // A painting made or let go of since, by what was queued before, leaves the rest to the pose.
                if (!queue.Holds(placed->screen, paint))
                    break;
                queue.AddOnScreen(*picture.sprite, placed->screen, std::span(vertices, count),
                                  std::span(STRIP_INDICES).first((count - 2) * 3), paint);
            }
            vertices += count;
        }
        // Drawn from, once: its thread may place another figure where it lies.
        _placedFor = 0;
        figure->record.Read();
        if (next == pictures.size())
            return;
    }
    const RigPose& pose = Pose(false);
    // Every picture is placed before any is queued: placing art on the pages may first have this thread
    // prepare other figures, and a pose that is not kept holds its bones only until another is posed.
    thread_local std::vector<MeshVertex> placed;
    placed.clear();
    for (size_t shown = next; shown < pictures.size(); ++shown) {
        if (!(alpha * pose.Alpha(pictures[shown].part) <= 0))
            for (const RigData::Vertex& vertex : pictures[shown].vertices)
                placed.push_back({pose.Place(vertex), vertex.uv});
    }
    const MeshVertex* from = placed.data();
    for (; next < pictures.size(); ++next) {
        const RigData::Picture& picture = pictures[next];
        paint.tint.a = alpha * pose.Alpha(picture.part);
        if (paint.tint.a <= 0)
            continue;
        const size_t count = picture.vertices.size();
        queue.AddMesh(*picture.sprite, transform, std::span(from, count),
                      std::span(STRIP_INDICES).first((count - 2) * 3), paint);
        from += count;
    }
}

} // namespace engine
