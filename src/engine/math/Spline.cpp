/*
 * Flattens a Catmull-Rom curve through the points into short chords with running distances, so
 * that equal fractions cover about equal lengths. Both reading and SetPoints demand two points and
 * then call Measure, which rebuilds the two parallel tables that the lookups use.
 */
#include "engine/math/Spline.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace engine {
namespace {

const RegisterComponent<Spline> REGISTERED;

constexpr int SAMPLES_PER_PIECE = 16;

} // namespace

void Spline::Describe(Fields<Spline>& fields) {
    fields.Add("points", &Spline::_points);
    fields.Optional("closed", &Spline::_closed);
    fields.AfterRead([](Spline& spline) {
        if (spline._points.size() < 2)
            throw JsonError(JsonError::Kind::WrongShape, "a spline needs two points or more");
        spline.Measure();
    });
}

void Spline::SetPoints(std::vector<Vec2> points, bool closed) {
    if (points.size() < 2)
        throw std::invalid_argument("A spline needs two points or more");
    _points = std::move(points);
    _closed = closed;
    Measure();
}

Vec2 Spline::PointAt(float fraction) const {
    const float distance = Clamp01(fraction) * Length();
    // The first distance is 0, so next is at least 1. At the far end, or on a curve of no length,
    // nothing is greater and the last sample answers.
    const size_t next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
    if (next == _samples.size())
        return _samples.back();
    return Lerp(_samples[next - 1], _samples[next],
                InverseLerp(_distances[next - 1], _distances[next], distance));
}

float Spline::Walk(float fraction, float distance) const {
    return Length() > 0 ? Clamp01(fraction + distance / Length()) : 0;
}

void Spline::Measure() {
    const int count = static_cast<int>(_points.size());
    const auto point = [&](int index) {
        // Neighbours past an end wrap round a closed curve and repeat the end point of an open
        // one.
        return _points[_closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
    };

    _samples = {_points.front()};
    _distances = {0};
    // Four points make three pieces when open, four when closed.
    for (int piece = 0; piece < count - !_closed; ++piece) {
        for (int step = 1; step <= SAMPLES_PER_PIECE; ++step) {
            const Vec2 sample =
                glm::catmullRom(point(piece - 1), point(piece), point(piece + 1), point(piece + 2),
                                static_cast<float>(step) / SAMPLES_PER_PIECE);
            // Length() is still the total up to the previous sample, so this must run before that
            // sample is replaced as the last.
            _distances.push_back(Length() + glm::distance(_samples.back(), sample));
            _samples.push_back(sample);
        }
    }
}

} // namespace engine
