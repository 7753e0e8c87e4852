#pragma once

#include "engine/Core.h"

namespace engine {

/// A smooth curve through some points, in its node's own space. Places on it are fractions of its length.
class Spline final : public Component {
public:
    static void Describe(Fields<Spline>& fields);

    /// Needs two points or more. A closed curve returns to its first.
    void SetPoints(std::vector<Vec2> points, bool closed = false);
    bool IsClosed() const { return _closed; }
    float Length() const { return _distances.back(); }

    /// The fraction is clamped to [0, 1].
    Vec2 PointAt(float fraction) const;
    /// The fraction that lies a signed distance further along. It stops at the ends, also on a closed curve.
    float Walk(float fraction, float distance) const;

private:
    void Measure();

    std::vector<Vec2> _points;
    bool _closed = false;
    /// The curve as short straight steps, and how far along each lies.
    std::vector<Vec2> _samples{Vec2{}};
    std::vector<float> _distances{0};
};

} // namespace engine
