/*
 * Builds a single tween from the fields of a scene file. Bind resolves the property and parses the
 * values once the fields are read. The first Play makes the tween, and later calls steer that same
 * one.
 */
#include "engine/animation/TweenPlayer.h"

namespace engine {
namespace {

const RegisterComponent<TweenPlayer> REGISTERED;

} // namespace

void TweenPlayer::Describe(Fields<TweenPlayer>& fields) {
    fields.Add("property", &TweenPlayer::_propertyName);
    fields.Optional("from", &TweenPlayer::_fromText);
    fields.Add("to", &TweenPlayer::_toText);
    fields.Optional("relative", &TweenPlayer::_relative);
    fields.Optional("duration", &TweenPlayer::_duration);
    fields.Optional("delay", &TweenPlayer::_delay);
    fields.Optional("ease", &TweenPlayer::_ease);
    fields.Optional("loops", &TweenPlayer::_loops);
    fields.Optional("loopType", &TweenPlayer::_loopType);
    fields.Optional("autoPlay", &TweenPlayer::_autoPlay);
    fields.AfterRead(&TweenPlayer::Bind);
}

void TweenPlayer::Bind() {
    _property = AnimatedProperty::Of(&GetNode(), _propertyName);
    _to = ParseAnimatedValue(_toText);
    if (_fromText)
        _from = ParseAnimatedValue(*_fromText);
}

void TweenPlayer::Start() {
    // If something called Play before Start, the tween exists, and it may have been paused since;
    // playing again here would resume it.
    if (_autoPlay && !_tween)
        Play();
}

void TweenPlayer::Play() {
    if (_tween)
        return _tween->Play();
    _tween = Tween(_property, _to, _duration)
                 .With(_ease)
                 .After(_delay)
                 .Loops(_loops, _loopType)
                 .Until(DestroyToken());
    // The handle shares its state, so the returned copy can be dropped. The value is set at once,
    // even when there is a delay.
    if (_from)
        _tween->From(*_from);
    if (_relative)
        _tween->Relative();
}

void TweenPlayer::Pause() {
    if (_tween)
        _tween->Pause();
}

void TweenPlayer::Restart() {
    // Makes sure that there is a tween to restart.
    Play();
    _tween->Restart();
}

} // namespace engine
