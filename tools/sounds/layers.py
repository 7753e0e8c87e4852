"""The kinds of layer that a recipe can use: notes, water, wood, air and animals."""

import math
import random

from . import score
from .track import RATE, Track


def _times(seconds):
    return (index / RATE for index in range(round(seconds * RATE)))


def _struck(time, seconds):
    """An envelope with a quick, round attack that has died away after `seconds`."""
    return min(1, time / 0.002) * math.exp(-4 * time / seconds) * (1 - time / seconds)


def _glide(start, end, seconds):
    """Yields (time, phase) of a tone that slides from one pitch to another."""
    phase = 0
    for time in _times(seconds):
        yield time, phase
        phase += math.tau * start * (end / start) ** (time / seconds) / RATE


def _drop(pitch, layer, chance):
    """A bubble rings at a rising pitch as it nears the surface; small ones ring higher and shorter."""
    seconds = layer.number("ring", min(0.22, 70 / pitch))
    glide = _glide(pitch, pitch * layer.number("rise", 2.2), seconds)
    return [math.sin(phase) * _struck(time, seconds) for time, phase in glide]


def _knock(pitch, layer, chance):
    """A small wooden bar, whose overtones die sooner than its note."""
    seconds = layer.number("ring", 0.08)
    modes = [(1, 1), (2.76, 0.4), (5.4, 0.12)]
    return [
        _struck(time, seconds)
        * sum(
            weight * math.sin(math.tau * pitch * mode * time) * math.exp(-2 * (mode - 1) * time / seconds)
            for mode, weight in modes
        )
        for time in _times(seconds)
    ]


def _chirp(pitch, layer, chance):
    """A small bird's call: a few slurred syllables that drift in pitch."""
    seconds, slur, drift = chance.uniform(0.05, 0.13), chance.choice([0.72, 1.3]), chance.uniform(0.95, 1.04)
    samples = []
    for syllable in range(chance.randint(2, 5)):
        start = pitch * drift**syllable
        for time, phase in _glide(start, start * slur, seconds):
            warble = 1.5 * math.sin(math.tau * 45 * time)
            samples.append(math.sin(phase + warble) * math.sin(math.pi * time / seconds) ** 2)
        samples += [0] * round(chance.uniform(0.04, 0.08) * RATE)
    return samples


def _croak(pitch, layer, chance):
    """A frog's call: two bursts of quick pulses in a hollow throat."""
    samples = []
    for pulses, lift in [(chance.randint(4, 6), 1), (chance.randint(6, 9), 1.15)]:
        for pulse in range(pulses):
            swell = math.sin(math.pi * (pulse + 0.5) / pulses)
            for time, phase in _glide(pitch * lift, pitch * lift * 0.9, 0.021):
                samples.append(swell * _struck(time, 0.021) * (math.sin(phase) + 0.5 * math.sin(2.3 * phase)))
        samples += [0] * round(0.07 * RATE)
    return samples


def _series(voice):
    """A layer of `count` strokes over `length` seconds.

    The strokes run in order from the first pitch to the last, evenly or, with `ease` above 1, ever
    further apart. With `scatter=yes` their times, pitches, strengths and places are left to chance.
    """

    def render(layer, sound, chance):
        count, length = round(layer.number("count", 1)), layer.number("length", 0)
        first, last = layer.span("pitch")
        result = Track.silence(0)
        for index in range(count):
            progress = index / max(1, count - 1)
            at, gain, pan = length * progress, 1, 0
            if (ease := layer.number("ease", 1)) != 1:
                at = length * (1 - (1 - 0.97 * progress) ** (1 / ease)) / (1 - 0.03 ** (1 / ease))
            if layer.flag("scatter"):
                at = length * (index + chance.random()) / count
                progress, gain, pan = chance.random(), chance.uniform(0.5, 1) ** 2, chance.uniform(-0.8, 0.8)
            pitch = first * (last / first) ** progress
            for repeat in range(chance.randint(1, round(layer.number("cluster", 1)))):
                stroke = Track.panned(voice(pitch * 1.13**repeat, layer, chance), pan)
                result.add(stroke, at, gain * 0.8**repeat)
                at += chance.uniform(0.06, 0.14)
        return result

    return render


def _noise(layer, sound, chance):
    """A band of noise: one swish that peaks at `crest`, or with `swell` a bed that breathes."""
    length = layer.number("length")
    low, high = layer.span("band")
    white = Track(chance.uniform(-0.5, 0.5) for _ in range(2 * round(length * RATE)))
    band = white.through("lowpass", "-1", low, "highpass", low, "lowpass", high, "lowpass", high)
    if period := layer.number("swell", 0):
        depth, offset = layer.number("depth", 0.3), chance.uniform(0, math.tau)

        def envelope(time):
            turn = math.tau * time / period + offset
            return 1 + depth * (0.6 * math.sin(turn) + 0.4 * math.sin(1.618 * turn))

    else:
        crest = length * layer.number("crest", 0.3)

        def envelope(time):
            return (time / crest if time < crest else (length - time) / (length - crest)) ** 2

    return band.shaped(envelope)


KINDS = {
    "play": score.play,
    "drops": _series(_drop),
    "knocks": _series(_knock),
    "birds": _series(_chirp),
    "frogs": _series(_croak),
    "noise": _noise,
}


def render(layer, sound):
    if layer.kind not in KINDS:
        raise layer.error(f"no layer kind {layer.kind}")
    chance = random.Random(f"{sound.name} {sound.layers.index(layer)}")
    return KINDS[layer.kind](layer, sound, chance)
