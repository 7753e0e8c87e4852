/*
 * Plays one of several clips on the properties of its node. The clips are bound once, after the
 * fields are read; Play then picks a bound clip, and Advance moves its time on in the Animate
 * phase, sets the values and raises the events passed. `_playing` points into `_bound`, so that
 * list must not change while a clip plays.
 */
#include "engine/animation/ClipPlayer.h"

namespace engine {
namespace {

const RegisterComponent<ClipPlayer> REGISTERED;

} // namespace

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
    fields.Add("clips", &ClipPlayer::_clips);
    fields.Optional("autoPlay", &ClipPlayer::_autoPlay);
    fields.AfterRead(&ClipPlayer::Bind);
}

void ClipPlayer::Bind() {
    for (const ClipPtr& clip : _clips)
        _bound.push_back({clip, clip->Bind(GetNode())});
}

void ClipPlayer::OnEnable() {
    Loop::Current().On(Phase::Animate).Add(this, &ClipPlayer::Advance);
    // A clip chosen by Play while the player was disabled is kept. OnDisable stops the clip, so
    // otherwise each enabling begins anew.
    if (_autoPlay && !_playing)
        Play();
}

void ClipPlayer::OnDisable() {
    Loop::Current().On(Phase::Animate).Remove(this, &ClipPlayer::Advance);
    Stop();
}

// Of clips with the same name the first is found. With no clips at all, even the empty name
// throws.
const ClipPlayer::BoundClip& ClipPlayer::Find(std::string_view name) const {
    for (const BoundClip& bound : _bound)
        if (name.empty() || bound.clip->name == name)
            return bound;
    throw std::invalid_argument(fmt::format("'{}' has no clip '{}'", GetNode().Path(), name));
}

float ClipPlayer::Play(std::string_view name, float speed, float startTime) {
    const BoundClip& bound = Find(name);
    _playing = &bound;
    _speed = speed;
    _time = startTime;
    // No events are raised here. One that lies exactly at the start time is met by the next
    // Advance, whose range begins there.
    Show(bound, _time);
    return bound.clip->length;
}

Task<> ClipPlayer::PlayAsync(std::string name, CancellationToken token) {
    // For a looping clip this waits for one lap, and the clip plays on afterwards.
    co_await Delay(Play(name), token | DestroyToken());
}

std::vector<Ref<Node>> ClipPlayer::NodesOnTheirWay() const {
    static constexpr std::array<std::string_view, 10> PLACES{
        "pos", "x", "y", "rotation", "scale", "scaleX", "scaleY", "size", "width", "height"};
    std::vector<Ref<Node>> moving;
    if (!_playing || _playing->clip->loop)
        return moving;
    // A node comes up once for each matching track, so "x" and "y" tracks on one node list it
    // twice.
    for (size_t i = 0; i < _playing->properties.size(); ++i)
        if (std::ranges::find(PLACES, _playing->clip->tracks[i].property) != PLACES.end())
            if (const Ref<Node> node = _playing->properties[i].Target().As<Node>())
                moving.push_back(node);
    return moving;
}

void ClipPlayer::Advance() {
    if (!_playing)
        return;
    const BoundClip& bound = *_playing;
    const double before = std::exchange(_time, _time + Time::Delta() * _speed);
    const double now = _time;
    // Stopping comes before the events, so that a listener can Play the next clip without having
    // it stopped here. Played backwards, a clip ends at 0 and so needs a start time above 0.
    if (!bound.clip->loop && (_speed < 0 ? now <= 0 : now >= bound.clip->length))
        Stop();
    Show(bound, now);
    for (const std::string& event : bound.clip->EventsBetween(before, now))
        OnEvent.Raise(event);
}

void ClipPlayer::Show(const BoundClip& bound, double time) {
    // TimeAfter clamps a time past the end of a clip that does not loop, so the last frame shows
    // exactly the final values.
    for (size_t i = 0; i < bound.properties.size(); ++i)
        bound.properties[i].Set(bound.clip->tracks[i].curve.Sample(bound.clip->TimeAfter(time)));
}

} // namespace engine
