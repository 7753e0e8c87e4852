#pragma once

#include <vector>

/// Measurements of what a loopback device played.
struct Heard {
    /// Interleaved left and right.
    std::vector<float> samples;

    void Append(const std::vector<float>& more) { samples.insert(samples.end(), more.begin(), more.end()); }

    /// The RMS of the left (0) or right (1) channel.
    float Level(size_t channel = 0) const;
    /// Like the level, of the third difference between samples: little but treble is left in that.
    float Treble() const;
};
