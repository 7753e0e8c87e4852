/*
 * Draws all go through one shared, replaceable source, so a seed or a scripted source governs
 * integers, floats, indices and points alike. Draws advance that source, so their order decides
 * the results.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <random>
#include <stdexcept>

namespace engine::Random {
namespace {

/// Avoids the standard distributions, whose results differ between libraries.
class SeededSource final : public IRandomSource {
public:
    explicit SeededSource(uint64_t seed) : _bits(seed) {}

    int NextInt(int min, int max) override {
        const auto span = static_cast<uint64_t>(int64_t{max} - min);
        // Widened to 64 bits because the span from the lowest to the highest int overflows an int.
        return static_cast<int>(min + static_cast<int64_t>(_bits() % span));
    }

    // The top 24 bits fit a float exactly, and dividing by their maximum makes 1 reachable.
    float NextFloat() override { return static_cast<float>(_bits() >> 40) / 0xFFFFFF; }

private:
    std::mt19937_64 _bits;
};

std::shared_ptr<IRandomSource>& Source() {
    static std::shared_ptr<IRandomSource> source = std::make_shared<SeededSource>(std::random_device{}());
    return source;
}

} // namespace

int Range(int min, int max) {
    if (min == max)
        return min;
    // Range(5, 2) draws 2 to 4 and adds 1, giving 3 to 5.
    return min < max ? Source()->NextInt(min, max) : Source()->NextInt(max, min) + 1;
}

float Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

float Value() {
    return Source()->NextFloat();
}

size_t Index(size_t count) {
    if (count == 0)
        throw std::out_of_range("Cannot draw from an empty collection");
    return static_cast<size_t>(Range(0, static_cast<int>(count)));
}

Vec2 InsideUnitCircle() {
    // Area grows with the radius squared; without the root, points would crowd the centre.
    const float radius = std::sqrt(Value());
    return Rotated({radius, 0}, Range(0.0f, 360.0f));
}

void Seed(uint64_t seed) {
    SetSource(std::make_shared<SeededSource>(seed));
}

void SetSource(std::shared_ptr<IRandomSource> source) {
    Source() = std::move(source);
}

} // namespace engine::Random
