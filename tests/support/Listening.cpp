/*
 * Measures loudness and treble in interleaved stereo samples.
 */
#include "support/Listening.h"

#include <cmath>

float Heard::Level(size_t channel) const {
    double energy = 0;
    for (size_t i = channel; i < samples.size(); i += 2)
        energy += samples[i] * samples[i];
    // Half the samples belong to the channel, hence the 2: samples 1, 0, 1, 0 give a left level of
    // 1.
    return static_cast<float>(std::sqrt(2 * energy / static_cast<double>(samples.size())));
}

float Heard::Treble() const {
    Heard difference;
    for (size_t i = 6; i < samples.size(); ++i)
        difference.samples.push_back(samples[i] - 3 * samples[i - 2] + 3 * samples[i - 4] - samples[i - 6]);
    return difference.Level();
}
