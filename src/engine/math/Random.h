#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>
#include <memory>

namespace engine {

/// Where chance comes from. A test replaces it to script the draws.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    /// In [min, max); only called with min < max.
    virtual int NextInt(int min, int max) = 0;
    /// In [0, 1].
    virtual float NextFloat() = 0;
};

/// The game's one source of chance. Not for keys or tokens.
namespace Random {

/// In [min, max), and min when the two are equal. Swapped bounds give (max, min].
int Range(int min, int max);
/// In [min, max], both ends included.
float Range(float min, float max);
/// In [0, 1].
float Value();
/// A position in a collection of `count` things. Throws when there are none.
size_t Index(size_t count);
Vec2 InsideUnitCircle();

/// Goes back to the standard source, which repeats its draws for the same seed.
void Seed(uint64_t seed);
void SetSource(std::shared_ptr<IRandomSource> source);

} // namespace Random
} // namespace engine
