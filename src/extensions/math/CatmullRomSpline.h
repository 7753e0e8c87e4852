#pragma once

#include <functional>
#include <vector>

namespace extensions {

/// The index that stands in for a neighbour up to one step before a list or two steps past it.
int CatmullRomClampListPos(int pos, int length, bool loop);

/// The point of a uniform Catmull-Rom spline between p1 (t = 0) and p2 (t = 1).
template <class Point>
Point CalculateCatmullRomPoint(float t, Point p0, Point p1, Point p2, Point p3) {
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

/// The point of the piece that starts at element `index`. The elements are points, or anything that
/// `positionOf` turns into one: `&Node::Position` runs the spline through nodes as they stand now.
template <class Element, class Projection = std::identity>
auto CalculateCatmullRomPoint(float t, int index, const std::vector<Element>& controlPoints, bool loop,
                              Projection positionOf = {}) {
    const auto start = std::invoke(positionOf, controlPoints.at(index));
    const auto neighbour = [&](int offset) {
        const int length = static_cast<int>(controlPoints.size());
        return std::invoke(positionOf,
                           controlPoints.at(CatmullRomClampListPos(index + offset, length, loop)));
    };
    return CalculateCatmullRomPoint(t, neighbour(-1), start, neighbour(1), neighbour(2));
}

} // namespace extensions
