"""Stereo samples in memory, with SoX for filters and files."""

import math
import subprocess
from array import array
from operator import add, mul

RATE = 44100
RAW = ["-t", "f32", "-r", RATE, "-c", 2]


def ratio(level):
    return 10 ** (level / 20)


def decibels(amplitude):
    return 20 * math.log10(max(amplitude, 1e-6))


def run(*command, data=None):
    return subprocess.run(list(map(str, command)), input=data, stdout=subprocess.PIPE, check=True).stdout


def _sox(*arguments, data=None):
    # -R makes noise and Ogg serial numbers repeatable, so an unchanged recipe gives the same file.
    return run("sox", "-R", "-V1", *arguments, data=data)


def _index(seconds):
    return 2 * round(seconds * RATE)


def _sliding(values, reach, pick):
    """pick() of each window of values from reach before to reach after, in one pass."""
    from collections import deque
    window, result = deque(), []
    better = (lambda a, b: a <= b) if pick is min else (lambda a, b: a >= b)
    for index in range(len(values) + reach):
        if index < len(values):
            while window and better(values[index], values[window[-1]]):
                window.pop()
            window.append(index)
        if window[0] < index - 2 * reach:
            window.popleft()
        if index >= reach:
            result.append(values[window[0]])
    return result


class Track:
    """Interleaved left and right samples."""

    def __init__(self, samples):
        self.samples = array("f", samples)

    @staticmethod
    def silence(seconds):
        return Track(bytes(4 * _index(seconds)))

    @staticmethod
    def read(path):
        return Track(_sox(path, *RAW, "-"))

    @staticmethod
    def panned(mono, pan=0):
        angle = (pan + 1) * math.pi / 4
        gains = math.cos(angle), math.sin(angle)
        return Track(sample * gain for sample in mono for gain in gains)

    def write(self, path, channels, quality):
        _sox(*RAW, "-", "-c", channels, "-C", quality, "--comment", "", path, data=self.samples.tobytes())

    def through(self, *effects):
        return Track(_sox(*RAW, "-", *RAW, "-", *effects, data=self.samples.tobytes()))

    def seconds(self):
        return len(self.samples) / 2 / RATE

    def peak(self):
        return max(max(self.samples), -min(self.samples))

    def edge(self):
        """The largest step out of or into silence at the two ends."""
        return max(map(abs, self.samples[:2] + self.samples[-2:]))

    def loudness(self):
        """The RMS of the loudest tenth of a second, which suits a tap as well as a tune."""
        step, steps = _index(0.025), 4
        blocks = (self.samples[start : start + step] for start in range(0, len(self.samples), step))
        energies = [sum(map(mul, block, block)) for block in blocks]
        loudest = max(sum(energies[start : start + steps]) for start in range(len(energies)))
        return math.sqrt(loudest / (step * steps))

    def rms(self):
        """Over the whole of both channels, as `sox FILE -n stats` gives it."""
        return math.sqrt(sum(map(mul, self.samples, self.samples)) / max(len(self.samples), 1))

    def limited(self, threshold, ahead=0.002):
        """Holds the peaks at `threshold` decibels and leaves what lies further below alone. The gain falls over
        `ahead` seconds before a peak and rises as long after it, smoothly, so that nothing clicks."""
        ceiling = ratio(threshold)
        frames = len(self.samples) // 2
        need = [min(1.0, ceiling / max(abs(self.samples[2 * i]), abs(self.samples[2 * i + 1]), 1e-9))
                for i in range(frames)]
        reach = max(1, round(ahead * RATE))
        lowest = _sliding(need, reach, min)
        # Each gain is the mean of minima that all saw this frame's need, so it never exceeds it.
        half = max(1, reach // 2)
        totals = [0.0]
        for value in lowest:
            totals.append(totals[-1] + value)
        gains = [(totals[min(frames, i + half + 1)] - totals[max(0, i - half)]) / (min(frames, i + half + 1) - max(0, i - half))
                 for i in range(frames)]
        return Track(sample * gains[index // 2] for index, sample in enumerate(self.samples))

    def add(self, other, at=0, gain=1):
        start = _index(at)
        end = start + len(other.samples)
        self.samples.frombytes(bytes(4 * max(0, end - len(self.samples))))
        self.samples[start:end] = array("f", map(add, self.samples[start:end], other.scaled(gain).samples))

    def scaled(self, gain):
        return Track(map(float(gain).__mul__, self.samples))

    def shaped(self, envelope):
        """Multiplies by envelope(seconds)."""
        return Track(sample * envelope(index // 2 / RATE) for index, sample in enumerate(self.samples))

    def centred(self):
        return self.through("remix", "1,2", "1,2")

    def cut(self, seconds):
        return self.through("pad", 0, seconds, "trim", 0, seconds)

    def faded(self, attack, release):
        return self.through("fade", "h", attack, f"{len(self.samples) // 2}s", release)

    def trimmed(self, below_peak):
        """Drops the tail that stays this many decibels under the peak."""
        floor = self.peak() * ratio(below_peak)
        last = next(index for index in reversed(range(len(self.samples))) if abs(self.samples[index]) > floor)
        return Track(self.samples[: last // 2 * 2 + 2])
