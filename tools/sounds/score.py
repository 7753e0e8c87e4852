"""Plays a line of notes on a General MIDI instrument, through FluidSynth."""

import math
import re
import struct
import tempfile
from pathlib import Path

from . import track
from .track import RATE, Track

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
PROGRAMS = {
    "celesta": 8,
    "vibraphone": 11,
    "marimba": 12,
    "bass": 32,
    "pizzicato": 45,
    "harp": 46,
    "strings": 49,
    "clarinet": 71,
    "flute": 73,
    "kalimba": 108,
}
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TICKS_PER_SECOND = 1000
TAIL_SECONDS = 2.5


def _key(name, layer):
    match = re.fullmatch(r"([A-G])([b#]?)(\d)", name)
    if not match:
        raise layer.error(f"{name} is not a note")
    letter, accidental, octave = match.groups()
    return 12 * (int(octave) + 1) + SEMITONES[letter] + {"b": -1, "#": 1, "": 0}[accidental]


def _read_notes(layer, metre):
    """Yields (beat, beats, keys), checking that each bar line falls at the end of a bar."""
    beat = 0
    for word in layer.notes:
        if word == "|":
            if beat % metre:
                raise layer.error(f"bar {beat // metre + 1:.0f} has the wrong length")
            continue
        chord, _, beats = word.partition(":")
        beats = float(beats or 1)
        if chord != "r":
            yield beat, beats, [_key(name, layer) for name in chord.split("+")]
        beat += beats


def _perform(layer, sound, chance):
    """Yields (start, end, key, velocity). In a tune the player leans on the bar and is never exact."""
    metre = sound.number("metre", 0)
    step = 60 / sound.number("tempo") if metre else layer.number("step", 0.08)
    notes = list(_read_notes(layer, metre or 1))
    soft, loud = layer.span("force", 72)
    for index, (beat, beats, keys) in enumerate(notes):
        start = beat * step
        force = soft + (loud - soft) * index / max(1, len(notes) - 1)
        if metre:
            start += chance.uniform(0, 0.016)
            force += chance.uniform(-4, 4) + (6 if beat % metre == 0 else -5 if beat % 1 else 0)
        end = start + beats * step + layer.number("ring", 0.8)
        for order, key in enumerate(keys):
            yield start + order * layer.number("roll", 0), end, key, round(force)


def _variable_length(number):
    result = [number & 0x7F]
    while number := number >> 7:
        result.insert(0, number & 0x7F | 0x80)
    return bytes(result)


def _controls(layer):
    """The (controller, value) pairs for the pan, and for dividing the instrument's release by `damp`."""
    # A sound font's generators are reached as parameter 120; number 38 counts in steps of two time cents.
    release = 8192 - round(600 * math.log2(layer.number("damp", 1)))
    pan = round(64 + 63 * layer.number("pan", 0))
    return [(10, pan), (99, 120), (98, 38), (38, release & 0x7F), (6, release >> 7)]


def _midi(notes, program, controls):
    # Notes take turns on eight channels, so that the end of one never damps a later one of its pitch.
    channels = 8
    events = []
    for channel in range(channels):
        events.append((0, [0xC0 | channel, program]))
        events += [(0, [0xB0 | channel, *control]) for control in controls]
    for index, (start, end, key, velocity) in enumerate(notes):
        channel = index % channels
        events += [(start, [0x90 | channel, key, velocity]), (end, [0x80 | channel, key, 0])]
    events.sort(key=lambda event: event[0])
    events.append((events[-1][0] + TAIL_SECONDS, [0xFF, 0x2F, 0]))

    body, now = b"", 0
    for seconds, message in events:
        tick = round(seconds * TICKS_PER_SECOND)
        body += _variable_length(tick - now) + bytes(message)
        now = tick
    # A file without a tempo runs at two quarter notes a second.
    header = struct.pack(">4sIHHH", b"MThd", 6, 0, 1, TICKS_PER_SECOND // 2)
    return header + struct.pack(">4sI", b"MTrk", len(body)) + body


def play(layer, sound, chance):
    if layer.name not in PROGRAMS:
        raise layer.error(f"no instrument {layer.name}")
    with tempfile.TemporaryDirectory() as folder:
        midi, wave = Path(folder, "notes.mid"), Path(folder, "notes.wav")
        midi.write_bytes(_midi(_perform(layer, sound, chance), PROGRAMS[layer.name], _controls(layer)))
        dry = ["--reverb=0", "--chorus=0", "-o", "synth.dynamic-sample-loading=1"]
        track.run("fluidsynth", "-niq", *dry, "-r", RATE, "-O", "float", "-F", wave, SOUND_FONT, midi)
        return Track.read(wave)
